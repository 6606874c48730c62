#pragma once

#include "graphics/view_options.h"

#include <QRect>

#include <string_view>

class QPainter;

namespace kolvar::graphics {

// Draws one of the seven diagrams, chosen by its paint box name ("pbM", …; see
// DiagramKindByName), into Rect (left = top = 0) of the painter: the axis from x = 60 to
// W − 50 at H / 2, the round caption, the diagram with its jumps, hatching, marks and value
// labels at the characteristic points, and with ShowExtremes the labels of the maximum and
// the minimum. Without results it shows the no-results sign. Keeps nothing between calls.
void DoPaintEpur(QPainter& painter, const QRect& Rect, bool ShowExtremes, std::string_view Name,
                 const DrawingContext& context);

} // namespace kolvar::graphics
