#include "ui/paint_boxes.h"

#include <QMouseEvent>
#include <QPainter>

namespace kolvar::ui {

PaintBox::PaintBox(const char* name, Paint paint, std::function<void()> doubleClick, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)), doubleClick_(std::move(doubleClick))
{
    setObjectName(name);
    // The drawing paints every pixel itself: paper first, then black ink, so a dark
    // palette never shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), Qt::white);
    painter.setFont(font());
    if (paint_)
        paint_(*this, painter);
    if (cursorLine_) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(QRect(*cursorLine_, 0, 1, height()), Qt::black);
        painter.restore();
    }
}

void PaintBox::SetCursorLine(std::optional<int> x)
{
    if (x == cursorLine_)
        return;
    if (cursorLine_)
        update(QRect(*cursorLine_, 0, 1, height()));
    cursorLine_ = x;
    if (cursorLine_)
        update(QRect(*cursorLine_, 0, 1, height()));
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && doubleClick_)
        doubleClick_();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace kolvar::ui
