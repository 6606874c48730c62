#include "ui/look.h"

#include "model/color.h"

#include <QWidget>

#include <cstdint>

namespace kolvar::ui {

void DarkenBackground(QWidget* widget, int percent)
{
    const QColor base = widget->palette().color(QPalette::Window);
    const model::Rgb darker = model::DarkenColor({static_cast<std::uint8_t>(base.red()),
                                                  static_cast<std::uint8_t>(base.green()),
                                                  static_cast<std::uint8_t>(base.blue())},
                                                 percent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(darker.red, darker.green, darker.blue));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(hint.section('|', 0, 0));
    widget->setStatusTip(hint.section('|', -1));
}

} // namespace kolvar::ui
