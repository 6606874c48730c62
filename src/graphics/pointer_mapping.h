#pragma once

#include "analysis/analysis_result.h"
#include "analysis/calc_epur.h"
#include "graphics/scheme_drawing.h"
#include "graphics/view_mapping.h"
#include "model/scheme.h"
#include "model/task_document.h"
#include "model/units.h"

#include <string>

// Pointer columns of a view to girder coordinates and the texts of the floating hint: the
// inverse of the drawings' mapping (girder from x = 60 to x = W − 50).
namespace kolvar::graphics {

// Girder coordinate (mm) of pointer column X in a view W px wide, not clamped; 0 when the
// view is too narrow to hold a girder.
int PointerToMm(int X, int W, int L);
// x held to 0 … L.
int ClampToGirder(int x, int L);
// The value hint's coordinate: rounded to multiples of `step` mm, then held to 0 … L.
int HintMm(int X, int W, int L, int step);
// The coordinate a dragged picture whose left edge (in the scheme view) is `left` stands
// for: its centre rounded to multiples of `step`, held to 0 … L.
int DragMm(int left, int halfWidth, const ViewMapping& mapping, int step, int L);
// Half the width of an element's bitmap: 8 for supports and hinges, 16 for loads.
int PictureHalfWidth(TImg img);
// Column of the cursor line at cursorMm in a view whose width relates to the scheme view's
// by `widthRatio` (1 for the main window's own views).
int CursorLineX(int cursorMm, long double pxPerMm, long double widthRatio);

// The eight lines of the value hint at x (CR LF between lines). The values are those of
// the diagrams as computed, without any sign of the Oy turn or the fibre side.
std::string ValueHintText(const analysis::CalcEpur& result, int x, const model::TS& section,
                          const model::DisplayUnits& units);
// With load groups, the lines the value hint adds at x: the envelope of M and of Q of the
// design set, each extreme with the arrangement that gives it there; empty without groups.
std::string EnvelopeHintText(const analysis::AnalysisResult& result, const model::TaskDocument& document, int x);
// The drag hint: kind and unit, the new coordinate and its distance from the present one.
std::string DragHintText(TImg img, int x, int coord, const model::DisplayUnits& units);

} // namespace kolvar::graphics
