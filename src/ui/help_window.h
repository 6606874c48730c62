#pragma once

#include <QDialog>

#include <filesystem>
#include <string>

class QTextBrowser;

namespace kolvar::ui {

// The page of topic `name` in the help folder for a language: help/en/html/name.html for
// English where that page exists, else the Russian help/html/name.html.
std::filesystem::path HelpPage(const std::filesystem::path& folder, const std::string& name, int languageId);

// The help: pages in the folder "help" beside the program; topic "name" is the page
// help/html/name.html (or its English one, see HelpPage, while the interface is English),
// "contents" the table of contents.
class HelpWindow final : public QDialog {
public:
    HelpWindow(QWidget* parent, std::filesystem::path folder);
    void Show(const std::string& topic);
    // The one help window of `parent`, created on first use.
    static void ShowTopic(QWidget* parent, const std::filesystem::path& folder, const std::string& topic);
    QTextBrowser* Browser() const { return browser_; }

private:
    std::filesystem::path folder_;
    QTextBrowser* browser_;
};

} // namespace kolvar::ui
