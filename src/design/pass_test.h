#pragma once

#include "analysis/analysis_result.h"

namespace kolvar::design {

// The selection's own conditions: the reduced stress is held to Ry·γc, without the 1,15
// that the report allows; `ratio` is the girder's DeflectionRatio, `progib` its limit.
bool PassesSelection(const analysis::DiagramExtrema& extrema, int Ry, long double gC, long long ratio,
                     int progib);

} // namespace kolvar::design
