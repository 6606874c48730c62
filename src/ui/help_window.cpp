#include "ui/help_window.h"

#include "model/texts.h"
#include "model/format.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kolvar::ui {

HelpWindow::HelpWindow(QWidget* parent, std::filesystem::path folder)
    : QDialog(parent), folder_(std::move(folder)), browser_(new QTextBrowser(this))
{
    setObjectName("HelpWindow");
    setWindowTitle("Справка");
    resize(720, 560);
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QString::fromStdString((folder_ / "html").string())});
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton("Содержание");
    contents->setObjectName("btContents");
    auto* back = new QPushButton("Назад");
    back->setObjectName("btBack");
    connect(contents, &QPushButton::clicked, this, [this] { Show("contents"); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

void HelpWindow::Show(const std::string& topic)
{
    // A topic may come as "html\name" or "html/name"; only the page name counts.
    std::string name = topic;
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.empty())
        name = "contents";
    const std::filesystem::path page = folder_ / "html" / (name + ".html");
    std::error_code ec;
    if (std::filesystem::is_regular_file(page, ec))
        browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    else
        browser_->setHtml("<h2>" + QString::fromStdString(model::Txt(65665)).toHtmlEscaped() + "</h2><p>" +
                          QString::fromStdString(model::Format(model::Txt(65666), {name, folder_.string()}))
                              .toHtmlEscaped() +
                          "</p>");
    show();
    raise();
    activateWindow();
}

void HelpWindow::ShowTopic(QWidget* parent, const std::filesystem::path& folder, const std::string& topic)
{
    auto* window = parent->findChild<HelpWindow*>("HelpWindow", Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(parent, folder);
    window->Show(topic);
}

} // namespace kolvar::ui
