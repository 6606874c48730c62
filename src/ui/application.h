#pragma once

#include <QApplication>

#include <functional>
#include <string>

namespace kolvar::ui {

// The program's application object. An error that escapes an event handler (a command that
// did not catch it: loading a file, building a report) is the program's general error
// report: it is shown as a message and the program goes on, instead of ending it.
class Application final : public QApplication {
public:
    // How an escaped error is shown; by default a message box, opened once the failed event
    // has been left.
    using ErrorReport = std::function<void(const std::string& text)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    void SetErrorReport(ErrorReport report) { report_ = std::move(report); }

private:
    void Report(const std::string& text);

    ErrorReport report_;
};

} // namespace kolvar::ui
