#include "ui/application.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>

namespace kolvar::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report("Unknown error");
    }
    return false;
}

void Application::Report(const std::string& text)
{
    if (report_) {
        report_(text);
        return;
    }
    // Not from inside the event that failed: its handler may be half-way through.
    QTimer::singleShot(0, this, [text] {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                              QString::fromStdString(text));
    });
}

} // namespace kolvar::ui
