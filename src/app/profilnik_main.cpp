#include "catalog_editor/main_form.h"
#include "model/decimal_separator.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Grid numbers are typed and shown with the user's own decimal mark.
    const QString separator = QLocale::system().decimalPoint();
    kolvar::model::SetDecimalSeparator(separator == "," ? ',' : '.');

    kolvar::profilnik::TMainForm form(
        std::filesystem::path(QApplication::applicationDirPath().toStdString()));
    form.show();
    return QApplication::exec();
}
