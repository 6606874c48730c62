#include "catalog_editor/command_line.h"
#include "catalog_editor/main_form.h"
#include "model/decimal_separator.h"
#include "qt_shared/qt_translation.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // --help and --version answer without a display.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = "profilnik";
    if (const auto answer = kolvar::profilnik::AnswerWithoutWindow(args, program, std::cout, std::cerr);
        answer.Done)
        return answer.ExitCode;

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QGuiApplication::setDesktopFileName(QStringLiteral("profilnik"));
    // The editor speaks Russian; so do its file dialogs and the buttons of its questions.
    kolvar::qt_shared::InstallQtTranslation(kolvar::profilnik::kInterfaceLanguage);
    // What is left after the toolkit took its own options: at most one catalog file.
    const QStringList files = QApplication::arguments().mid(1);
    if (files.size() > 1) {
        std::cerr << program << ": можно указать только один файл\n\n"
                  << kolvar::profilnik::UsageText(program);
        return kolvar::profilnik::kExitUsage;
    }
    // Grid numbers are typed and shown with the user's own decimal mark.
    const QString separator = QLocale::system().decimalPoint();
    kolvar::model::SetDecimalSeparator(separator == "," ? ',' : '.');

    // applicationDirPath resolves links, so an installed program finds its real folder.
    kolvar::profilnik::TMainForm form(
        std::filesystem::path(QApplication::applicationDirPath().toStdString()));
    form.show();
    if (!files.isEmpty())
        form.OpenCatalog(files.front());
    return QApplication::exec();
}
