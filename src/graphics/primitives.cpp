#include "graphics/primitives.h"

#include "graphics/view_mapping.h"
#include "model/texts.h"

#include <algorithm>
#include <cmath>

namespace kolvar::graphics {

using model::Txt;

void DrawTick(Canvas& canvas, QPoint P)
{
    canvas.Line(P.x() - 4, P.y() + 4, P.x() + 4, P.y() - 4);
    canvas.MoveTo(P);
}

void DrawArrow(Canvas& canvas, QPoint Tail, QPoint Head)
{
    const int d = Tail.y() <= Head.y() ? 6 : -6;
    canvas.Line(Head.x(), Head.y(), Head.x() - d, Head.y() - d);
    canvas.Line(Head.x(), Head.y(), Head.x() + d, Head.y() - d);
    canvas.Line(Head.x(), Head.y(), Tail.x(), Tail.y());
}

long double GetEpurScaleY(const QRect& Rect, const analysis::TPointValue& Max,
                          const analysis::TPointValue& Min)
{
    const long double a = std::max(std::fabs(Max.Value), std::fabs(Min.Value));
    if (!(a > model::Eps) || !std::isfinite(a))
        return 1;
    const long double scale = (Rect.height() - 30) / (2 * a);
    return std::isfinite(scale) ? scale : 1;
}

void DrawEpurCaption(Canvas& canvas, QPoint Origin, const std::string& Text)
{
    canvas.Ellipse(4, Origin.y() - 26, 56, Origin.y() + 26, true);
    // A caption wider than the circle ("U, град-2") gets a smaller font rather than
    // running into the diagram.
    canvas.TextOutCentred({30, Origin.y()}, 48, QString::fromStdString(Text));
}

void DrawNoEpur(Canvas& canvas, const QRect& Rect)
{
    canvas.SetPenColor(QColor(255, 0, 0));
    canvas.SetPenWidth(20);
    canvas.SetBrush(Qt::NoBrush);
    const int r = std::min(Rect.width() / 3, Rect.height() / 3);
    const QPoint c(Rect.width() / 2, Rect.height() / 2);
    canvas.Ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r, true);
    canvas.SetPenWidth(10);
    const int d = RoundPx(r * 0.707106781L);
    canvas.Painter().setRenderHint(QPainter::Antialiasing, true);
    canvas.Line(c.x() - d, c.y() + d, c.x() + d, c.y() - d);
    canvas.Painter().setRenderHint(QPainter::Antialiasing, false);
    canvas.SetPenColor(Qt::black);
    canvas.SetPenWidth(1);
}

void DrawEpurExtremum(bool IsMax, Canvas& canvas, const QRect& Rect, QPoint Origin,
                      long double Scale, int X, const std::string& Text,
                      const model::DisplayUnits& units)
{
    const int H = Rect.height();
    const int h = canvas.TextHeight();
    canvas.SetPenColor(Qt::black);
    canvas.SetPenStyle(Qt::SolidLine);
    const std::string where = Txt(65185) + model::MMToStr(X, units) + units.LengthUnit.Name;
    const std::string value = Txt(65186) + Text;
    // Over the diagram, which may run up the left edge through them.
    if (IsMax) {
        canvas.TextOutOnTop(2, 2, Txt(65215));
        canvas.TextOutOnTop(2, h + 2, where);
        canvas.TextOutOnTop(2, 2 * h + 2, value);
    } else {
        canvas.TextOutOnTop(2, H - 15 - 2 * h, value);
        canvas.TextOutOnTop(2, H - 15 - h, where);
        canvas.TextOutOnTop(2, H - 15, Txt(65184));
    }
    canvas.SetPenColor(QColor(255, 0, 0));
    canvas.SetPenStyle(Qt::DashLine);
    const int p = Origin.x() + RoundPx(X * Scale);
    if (IsMax) {
        canvas.Line(p, Origin.y() - H / 4, p, 10);
        canvas.LineTo(70, 10);
    } else {
        canvas.Line(p, Origin.y() + H / 4, p, H - 10);
        canvas.LineTo(70, H - 10);
    }
    canvas.SetPenColor(Qt::black);
    canvas.SetPenStyle(Qt::SolidLine);
}

} // namespace kolvar::graphics
