#pragma once

#include "analysis/analysis_result.h"
#include "analysis/diagram_sweep.h"
#include "analysis/span_layout.h"
#include "model/task_document.h"

#include <optional>
#include <vector>

namespace kolvar::analysis {

// What trying one profile gives: the extrema of its diagrams and the sums at the points they
// were taken over (M and Q at each side), for checks that need values of the same point.
struct SectionTrial {
    DiagramExtrema Extrema;
    std::vector<PointSums> Points;
    SpanLayout Spans;
};

// The automatic selection tries many profiles on one girder. The solution for the girder's
// own loads does not depend on the profile, and the self weight enters linearly with the
// profile's mass: both are solved once, and trying a profile then costs one pass over the
// points instead of a whole analysis run.
class SectionTrials {
public:
    // Solves the girder of `document` for its own loads and, when it carries its self weight,
    // for a unit self weight. None when the girder has no regular solution of its own (a load
    // row that does not read, a mechanism, a failed solution): then every profile needs the
    // whole run.
    static std::optional<SectionTrials> Prepare(const model::TaskDocument& document);

    // The extrema that RunExecute would find with `section` as the current section (doubled
    // already when the section is), or none when that run would not end normally (a
    // deflection beyond the bound, an interpolated zero out of range).
    std::optional<SectionTrial> Try(const model::TS& section) const;

    // The girder's own loads as solved, without the self weight, which it carries apart.
    const AnalysisResult& OwnLoads() const { return loads_; }
    bool CarriesSelfWeight() const { return weightSelf_; }

private:
    SectionTrials() = default;

    AnalysisResult loads_;      // the girder's own loads, solved
    AnalysisResult unitWeight_; // a unit self weight (1 kN/m over the girder), solved
    bool weightSelf_ = false;
    std::vector<int> xs_;             // the node and division points, ascending
    std::vector<PointSums> loadSums_; // at xs_
    std::vector<PointSums> unitSums_; // at xs_, with the self weight only
};

} // namespace kolvar::analysis
