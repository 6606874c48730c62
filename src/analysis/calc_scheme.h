#pragma once

#include "analysis/analysis_result.h"
#include "model/scheme.h"

#include <string>

namespace kolvar::analysis {

// Equal parts into which the girder is divided for sampling.
inline constexpr int Divisions = 500;

// Solves the girder held in `result` (its load arrays, SupportX, HingeX, L and the node
// points already in SwitchPoints) for the end restraints `left` and `right` (3, 1, 0).
// Publishes InitParams, the reactions, the hinge jumps and EndReactions, adds the division
// points and marks the sign changes of shear, moment and rotation. Returns the error text,
// empty on success.
std::string CalcScheme(AnalysisResult& result, int left, int right, const model::TS& section);

} // namespace kolvar::analysis
