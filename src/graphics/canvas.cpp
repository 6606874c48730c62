#include "graphics/canvas.h"

#include <algorithm>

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

Canvas::~Canvas()
{
    for (const TopText& text : onTop_)
        Paint(text.Box, text.Text, text.Colour);
    painter_.restore();
}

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

QRect Canvas::Place(int x, int y, const QString& text) const
{
    // A label near an edge moves inwards rather than being cut off.
    const int w = metrics_.horizontalAdvance(text), h = metrics_.height();
    x = std::max(area_.left(), std::min(x, area_.left() + area_.width() - w));
    y = std::max(area_.top(), std::min(y, area_.top() + area_.height() - h));
    return {x, y, w, h};
}

bool Canvas::Covered(int x, int y) const
{
    if (taken_.empty() || !area_.contains(x, y))
        return false;
    const int column = (x - area_.left()) / kCell, row = (y - area_.top()) / kCell;
    return taken_[static_cast<std::size_t>(row * columns_ + column)] != 0;
}

bool Canvas::TextOut(int x, int y, const QString& text)
{
    return TextOutApart(x, y, text, 0);
}

bool Canvas::TextOutApart(int x, int y, const QString& text, int apart)
{
    // Wherever the box ends up, it holds the point just inside its top-left corner: no need
    // to measure the text when that point is taken.
    if (text.isEmpty() || Covered(x + 1, y + 1))
        return false;
    const QRect box = Place(x, y, text);
    x = box.left();
    y = box.top();
    // Labels one above the other may share the rows under the digits (the descent).
    if (!Claim(QRect(x - apart, y, box.width() + 2 * apart, metrics_.ascent() + 1)))
        return false;
    Paint(box, text, fontColor_);
    return true;
}

void Canvas::TextOutCentred(QPoint centre, int maxWidth, const QString& text)
{
    const int width = metrics_.horizontalAdvance(text);
    if (width <= maxWidth || width <= 0) {
        TextOut(centre.x() - width / 2, centre.y() - metrics_.height() / 2, text);
        return;
    }
    QFont font = painter_.font();
    const qreal scale = static_cast<qreal>(maxWidth) / width;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(6, static_cast<int>(font.pixelSize() * scale)));
    else
        font.setPointSizeF(std::max(5.0, font.pointSizeF() * scale));
    const QFontMetrics small(font);
    const QRect box(centre.x() - small.horizontalAdvance(text) / 2, centre.y() - small.height() / 2,
                    small.horizontalAdvance(text), small.height());
    if (!Claim(box))
        return;
    const QFont old = painter_.font();
    painter_.setFont(font);
    painter_.setPen(fontColor_);
    penDirty_ = true;
    painter_.drawText(QPoint(box.left(), box.top() + small.ascent()), text);
    painter_.setFont(old);
}

bool Canvas::TextOutOnTop(int x, int y, const std::string& text)
{
    const QString q = QString::fromStdString(text);
    if (q.isEmpty())
        return false;
    const QRect box = Place(x, y, q);
    x = box.left();
    y = box.top();
    if (!Claim(QRect(x, y, box.width(), metrics_.ascent() + 1)))
        return false;
    onTop_.push_back({box, q, fontColor_});
    return true;
}

void Canvas::Paint(const QRect& box, const QString& text, QColor colour)
{
    if (brush_.style() != Qt::NoBrush)
        painter_.fillRect(box, brush_);
    painter_.setPen(colour);
    penDirty_ = true;
    painter_.drawText(QPoint(box.left(), box.top() + metrics_.ascent()), text);
}

} // namespace kolvar::graphics
