#pragma once

#include "analysis/analysis_result.h"

#include <vector>

namespace kolvar::design {

// Where the girder is held and where its loads stand: what the stability check needs beyond
// the sums (its segments run between the restraints, its table rows follow the loads).
struct GirderLayout {
    int L = 0;       // mm
    int FSgn = 1;    // +1 Oy up, −1 Oy down
    bool LeftHeld = false;  // the end is clamped or hinged: it holds both flanges
    bool RightHeld = false;
    std::vector<int> SupportX; // ascending, mm
    std::vector<int> ForceX;   // point forces, mm
    std::vector<int> MomentX;  // point moments, mm
    std::vector<analysis::TDistLoad> Distributed; // with the self weight
};

// The layout of a run; `selfWeightApart` adds the self weight over the whole girder where the
// run holds it apart (the selection's trials).
GirderLayout LayoutOfRun(const analysis::AnalysisResult& run, bool selfWeightApart = false);

} // namespace kolvar::design
