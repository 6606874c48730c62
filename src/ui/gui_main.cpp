#include "ui/gui_main.h"

#include "model/decimal_separator.h"
#include "model/version.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/splash.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTimer>

namespace kolvar::ui {

int RunWindowedProgram(int& argc, char** argv, const std::filesystem::path& programFile,
                       const std::vector<std::string>& arguments)
{
    Application app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The desktop matches the window with its entry (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kolvar"));
    const QString separator = QLocale::system().decimalPoint();
    model::SetDecimalSeparator(separator == "," ? ',' : '.');

    TSplashForm splash(QString::fromStdString(model::GetVersionString("ProductName")),
                       QString::fromStdString(model::GetVersionString("FileVersion")), 1);
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    TMainForm mainForm({programFile, arguments, nullptr, {}, {}, {}, {}});
    try {
        if (!mainForm.FormCreate())
            return 1;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QString::fromStdString(model::GetVersionString("ProductName")), QString::fromStdString(error.what()));
        return 1;
    }
    splash.Step("MainForm");
    splash.close();

    mainForm.show();
    QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.FormActivate(); });
    return QApplication::exec();
}

} // namespace kolvar::ui
