#include "graphics/canvas.h"

namespace kolvar::graphics {

Canvas::Canvas(QPainter& painter)
    : painter_(painter), metrics_(painter.font()), pen_(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setBrush(Qt::white);
}

Canvas::~Canvas() { painter_.restore(); }

void Canvas::SetPenWidth(int width)
{
    pen_.setWidth(width);
    // Thick lines end round, as the girder and the no-results sign want.
    pen_.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    penDirty_ = true;
}

void Canvas::ApplyPen()
{
    if (penDirty_) {
        painter_.setPen(pen_);
        penDirty_ = false;
    }
}

void Canvas::LineTo(int x, int y)
{
    ApplyPen();
    const QPoint to(x, y);
    if (to != pos_)
        painter_.drawLine(pos_, to);
    pos_ = to;
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2, bool antialiased)
{
    ApplyPen();
    painter_.setRenderHint(QPainter::Antialiasing, antialiased);
    painter_.drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    if (brush_.style() != Qt::NoBrush)
        painter_.fillRect(QRect(x, y, metrics_.horizontalAdvance(text), metrics_.height()), brush_);
    painter_.setPen(fontColor_);
    penDirty_ = true;
    painter_.drawText(QPoint(x, y + metrics_.ascent()), text);
}

} // namespace kolvar::graphics
