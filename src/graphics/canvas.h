#pragma once

#include "graphics/artwork.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <string>

namespace kolvar::graphics {

// The pen-and-font drawing model the scheme and the diagrams are described in, over a
// QPainter: a pen with a current position (MoveTo, LineTo), a font whose colour is set apart
// from the pen's, texts placed by their top-left corner. Lines are not antialiased, so a
// one-pixel line stays one pixel (two on a screen with a device pixel ratio of 2).
class Canvas {
public:
    explicit Canvas(QPainter& painter);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void SetPenColor(QColor color) { pen_.setColor(color); penDirty_ = true; }
    void SetPenWidth(int width);
    void SetPenStyle(Qt::PenStyle style) { pen_.setStyle(style); penDirty_ = true; }
    QColor PenColor() const { return pen_.color(); }
    Qt::PenStyle PenStyle() const { return pen_.style(); }
    void SetFontColor(QColor color) { fontColor_ = color; }
    // The fill of ellipses and of the box behind a text; Qt::NoBrush for none.
    void SetBrush(const QBrush& brush)
    {
        brush_ = brush;
        painter_.setBrush(brush);
    }

    void MoveTo(int x, int y) { pos_ = {x, y}; }
    void MoveTo(QPoint p) { pos_ = p; }
    void LineTo(int x, int y);
    void LineTo(QPoint p) { LineTo(p.x(), p.y()); }
    QPoint PenPos() const { return pos_; }
    void Line(int x1, int y1, int x2, int y2)
    {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    // The ellipse inside the box from (x1, y1) to (x2, y2), with the pen and the brush.
    void Ellipse(int x1, int y1, int x2, int y2, bool antialiased = false);

    // A text with its top-left corner at (x, y), in the font colour, on a box of the brush
    // (none while the brush is Qt::NoBrush), so that a label stays readable over lines.
    void TextOut(int x, int y, const QString& text);
    void TextOut(int x, int y, const std::string& text) { TextOut(x, y, QString::fromStdString(text)); }
    int TextWidth(const QString& text) const { return metrics_.horizontalAdvance(text); }
    int TextWidth(const std::string& text) const { return TextWidth(QString::fromStdString(text)); }
    int TextHeight() const { return metrics_.height(); }

    void Draw(const Artwork& art, Art picture, int x, int y) { art.Draw(painter_, picture, {x, y}); }

    QPainter& Painter() { return painter_; }

private:
    void ApplyPen();

    QPainter& painter_;
    QFontMetrics metrics_;
    QPen pen_;
    bool penDirty_ = true;
    QColor fontColor_ = Qt::black;
    QBrush brush_ = Qt::white;
    QPoint pos_;
};

} // namespace kolvar::graphics
