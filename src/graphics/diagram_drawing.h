#pragma once

#include "analysis/calc_epur.h"
#include "graphics/view_options.h"

#include <QRect>

#include <string_view>
#include <vector>

class QPainter;

namespace kolvar::graphics {

// Draws one of the seven diagrams, chosen by its paint box name ("pbM", …; see
// DiagramKindByName), into Rect (left = top = 0) of the painter: the axis from x = 60 to
// W − 50 at H / 2, the round caption, the diagram with its jumps, hatching, marks and value
// labels at the characteristic points, and with ShowExtremes the labels of the maximum and
// the minimum. Without results it shows the no-results sign. Keeps nothing between calls.
// `values`, when given, are the diagram's values at the switch points of the result (see
// DiagramValues); a view keeps them while the result stays, so that a repaint evaluates
// nothing. Without them (or when they do not fit the result) each point is evaluated.
void DoPaintEpur(QPainter& painter, const QRect& Rect, bool ShowExtremes, std::string_view Name,
                 const DrawingContext& context, const std::vector<analysis::TDiagValue>* values = nullptr);

// The response function of a diagram at every switch point of the result, in their order,
// for the document's section.
std::vector<analysis::TDiagValue> DiagramValues(analysis::DiagramKind kind, const DrawingContext& context);

} // namespace kolvar::graphics
