#pragma once

#include "graphics/artwork.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kolvar::graphics {

// The pen-and-font drawing model the scheme and the diagrams are described in, over a
// QPainter: a pen with a current position (MoveTo, LineTo), a font whose colour is set apart
// from the pen's, texts placed by their top-left corner. Lines are not antialiased, so a
// one-pixel line stays one pixel (two on a screen with a device pixel ratio of 2).
class Canvas {
public:
    // Texts are kept apart within `area` (the drawing's rectangle; the painter's window
    // when not given).
    explicit Canvas(QPainter& painter);
    Canvas(QPainter& painter, const QRect& area);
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
    // A text that would cover one already written is left out (false): overlapping labels
    // are unreadable, and zooming in brings them apart. One that would reach past an edge
    // of the area moves inwards.
    bool TextOut(int x, int y, const QString& text);
    bool TextOut(int x, int y, const std::string& text) { return TextOut(x, y, QString::fromStdString(text)); }
    // The same for a label of a row of numbers, which would read as one number where two
    // touched ("10.5" and "11" as "10.511"): it also keeps `apart` px free on either side.
    bool TextOutApart(int x, int y, const QString& text, int apart);
    // True when a text already covers (x, y): a label whose box would hold that point need
    // not even be made.
    bool Covered(int x, int y) const;
    // A text centred on `centre`, in a smaller font when it is wider than `maxWidth`.
    void TextOutCentred(QPoint centre, int maxWidth, const QString& text);
    // A text placed now (other labels keep clear of it) but painted over everything drawn
    // until the canvas ends, so no later line runs through it.
    bool TextOutOnTop(int x, int y, const std::string& text);
    int TextWidth(const QString& text) const { return metrics_.horizontalAdvance(text); }
    int TextWidth(const std::string& text) const { return TextWidth(QString::fromStdString(text)); }
    int TextHeight() const { return metrics_.height(); }

    void Draw(const Artwork& art, Art picture, int x, int y) { art.Draw(painter_, picture, {x, y}); }

    QPainter& Painter() { return painter_; }

private:
    void ApplyPen();
    bool Claim(const QRect& box);
    QRect Place(int x, int y, const QString& text) const;
    void Paint(const QRect& box, const QString& text, QColor colour);

    QPainter& painter_;
    QFontMetrics metrics_;
    QPen pen_;
    bool penDirty_ = true;
    QColor fontColor_ = Qt::black;
    QBrush brush_ = Qt::white;
    QPoint pos_;
    // Cells of kCell × kCell px covered by a text, over the painter's window.
    static constexpr int kCell = 4;
    QRect area_;
    int columns_ = 0;
    std::vector<std::uint8_t> taken_;
    struct TopText {
        QRect Box;
        QString Text;
        QColor Colour;
    };
    std::vector<TopText> onTop_;
};

} // namespace kolvar::graphics
