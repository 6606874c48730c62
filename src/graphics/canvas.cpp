#include "graphics/canvas.h"

namespace kolvar::graphics {

Canvas::Canvas(QPainter& painter) : Canvas(painter, painter.window()) {}

Canvas::Canvas(QPainter& painter, const QRect& area)
    : painter_(painter), metrics_(painter.font()), pen_(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setBrush(Qt::white);
    area_ = area;
    columns_ = area_.width() / kCell + 1;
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

bool Canvas::IsFree(int x, int y) const
{
    if (taken_.empty() || !area_.contains(x, y))
        return true;
    const int column = (x - area_.left()) / kCell, row = (y - area_.top()) / kCell;
    return taken_[static_cast<std::size_t>(row * columns_ + column)] == 0;
}

bool Canvas::Claim(const QRect& box)
{
    // Touching boxes may share their edge cells.
    const QRect inner = box.adjusted(1, 1, -1, -1).intersected(area_);
    if (inner.isEmpty())
        return true;
    if (taken_.empty())
        taken_.assign(static_cast<std::size_t>(columns_ * (area_.height() / kCell + 1)), 0);
    const int c0 = (inner.left() - area_.left()) / kCell, c1 = (inner.right() - area_.left()) / kCell;
    const int r0 = (inner.top() - area_.top()) / kCell, r1 = (inner.bottom() - area_.top()) / kCell;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (taken_[static_cast<std::size_t>(r * columns_ + c)])
                return false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            taken_[static_cast<std::size_t>(r * columns_ + c)] = 1;
    return true;
}

bool Canvas::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return false;
    const QRect box(x, y, metrics_.horizontalAdvance(text), metrics_.height());
    if (!Claim(box))
        return false;
    if (brush_.style() != Qt::NoBrush)
        painter_.fillRect(box, brush_);
    painter_.setPen(fontColor_);
    penDirty_ = true;
    painter_.drawText(QPoint(x, y + metrics_.ascent()), text);
    return true;
}

} // namespace kolvar::graphics
