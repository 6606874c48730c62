#pragma once

#include "analysis/calc_epur.h"
#include "graphics/canvas.h"
#include "model/units.h"

#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

namespace kolvar::graphics {

// A 45° slash through P from (P.x − 4, P.y + 4) to (P.x + 4, P.y − 4); the pen stays at P.
void DrawTick(Canvas& canvas, QPoint P);

// Two head strokes from Head, 6 px back towards Tail's side, then the shaft from Head to
// Tail. A tail at or above the head gives an arrow pointing down.
void DrawArrow(Canvas& canvas, QPoint Tail, QPoint Head);

// What must fit into a diagram's height: a plotted value (positive above the axis) and the
// leftmost column it and its value labels take (the corners lie at the left). A labelled
// value needs room for its text (15 px above an ordinate above the axis, 5 px and a text
// height below one below); any other value keeps 15 px from the edge.
struct EpurReach {
    int Left = 0; // px
    long double Value = 0;
    bool Labelled = false;
};

// The corners that the labels of the extremes take: columns [0, Right) of rows [0, TopEnd)
// and of rows [BottomStart, height); Right = 0 where there are none.
struct EpurCorners {
    int Right = 0;
    int TopEnd = 0;
    int BottomStart = 0;
};

// Pixels per unit of a diagram's value with the axis at H / 2: the largest that keeps every
// reach, labels included, inside the height and out of the corners whose columns it shares.
// 1 when no value exceeds 1e-9; at least a pixel of room per side however small H is.
long double FitEpurScaleY(int H, int textHeight, const std::vector<EpurReach>& reaches, const EpurCorners& corners);

// The round caption: a circle of diameter 52 centred on (30, Origin.y) with the current pen
// and brush, and Text centred in it (in a smaller font when it would not fit).
void DrawEpurCaption(Canvas& canvas, QPoint Origin, const std::string& Text);

// The no-results sign: a red ring with a slash across the middle of Rect.
void DrawNoEpur(Canvas& canvas, const QRect& Rect);

// The labels of a diagram's maximum (top-left corner) or minimum (bottom-left corner) with
// a red dashed leader from the extremum's abscissa X (mm) to the labels.
void DrawEpurExtremum(bool IsMax, Canvas& canvas, const QRect& Rect, QPoint Origin,
                      long double Scale, int X, const std::string& Text,
                      const model::DisplayUnits& units);

} // namespace kolvar::graphics
