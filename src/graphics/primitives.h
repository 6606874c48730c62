#pragma once

#include "analysis/calc_epur.h"
#include "graphics/canvas.h"
#include "model/units.h"

#include <QPoint>
#include <QRect>

#include <string>

namespace kolvar::graphics {

// A 45° slash through P from (P.x − 4, P.y + 4) to (P.x + 4, P.y − 4); the pen stays at P.
void DrawTick(Canvas& canvas, QPoint P);

// Two head strokes from Head, 6 px back towards Tail's side, then the shaft from Head to
// Tail. A tail at or above the head gives an arrow pointing down.
void DrawArrow(Canvas& canvas, QPoint Tail, QPoint Head);

// Pixels per unit of a diagram's value: the larger of |Max| and |Min| reaches 15 px short of
// the top or bottom edge; 1 when both are zero (within 1e-9).
long double GetEpurScaleY(const QRect& Rect, const analysis::TPointValue& Max,
                          const analysis::TPointValue& Min);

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
