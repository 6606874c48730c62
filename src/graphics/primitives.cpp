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

long double FitEpurScaleY(int H, int textHeight, const std::vector<EpurReach>& reaches, const EpurCorners& corners)
{
    const int axis = H / 2;
    long double scale = 0;
    bool any = false;
    for (const EpurReach& reach : reaches) {
        const long double size = std::fabs(reach.Value);
        if (!(size > model::Eps) || !std::isfinite(size))
            continue;
        const bool cornered = reach.Left < corners.Right;
        const int room = reach.Value > 0
                             ? axis - (cornered ? corners.TopEnd : 0) - 15
                             : (cornered ? corners.BottomStart : H) - axis - (reach.Labelled ? 5 + textHeight : 15);
        const long double fits = std::max(room, 1) / size;
        scale = any ? std::min(scale, fits) : fits;
        any = true;
    }
    return any && std::isfinite(scale) && scale > 0 ? scale : 1;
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
