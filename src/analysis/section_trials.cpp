#include "analysis/section_trials.h"

#include "analysis/calc_scheme.h"
#include "analysis/run_execute.h"
#include "model/load_groups.h"
#include "state/recording.h"

#include <algorithm>
#include <iterator>

namespace kolvar::analysis {

std::optional<SectionTrials> SectionTrials::Prepare(const model::TaskDocument& document)
{
    // Load groups: each profile needs its envelope, which the whole run builds.
    if (model::HasLoadGroups(document))
        return std::nullopt;
    SectionTrials trials;
    model::TaskDocument ownLoads = document;
    ownLoads.WeightSelf = false;
    state::RecordingPane quiet;
    state::Messages messages(quiet, quiet);
    RunExecute(trials.loads_, ownLoads, messages);
    const AnalysisResult& loads = trials.loads_;
    if (!loads.Calculated)
        return std::nullopt;

    // The points every run of this girder starts its scans from: the nodes (the self weight
    // adds none, its ends being the girder's) and the division points.
    SwitchPointList points;
    for (const TSwitchPoint& point : loads.SwitchPoints)
        if (point.Node)
            points.push_back({point.X, 1, 0, 0, 0});
    AddDivisionPoints(points, loads.L);
    for (const TSwitchPoint& point : points)
        trials.xs_.push_back(point.X);
    trials.loadSums_ = SweepPoints(loads, trials.xs_);

    trials.weightSelf_ = document.WeightSelf;
    if (trials.weightSelf_) {
        AnalysisResult& unit = trials.unitWeight_;
        unit.L = loads.L;
        unit.FSgn = loads.FSgn;
        unit.E = loads.E;
        unit.SupportX = loads.SupportX;
        unit.HingeX = loads.HingeX;
        unit.QLoads = {{0, loads.L, 1, 1, 0}};
        try {
            SolveScheme(unit, model::Restraint(document.LeftFixing()),
                        model::Restraint(document.RightFixing()), document.Section);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        trials.unitSums_ = SweepPoints(unit, trials.xs_);
    }
    return trials;
}

std::optional<SectionTrial> SectionTrials::Try(const model::TS& section) const
{
    const long double weight = weightSelf_ ? SelfWeightIntensity(section, loads_.FSgn) : 0;
    const auto sumsAt = [&](const std::vector<int>& xs) {
        std::vector<PointSums> sums = SweepPoints(loads_, xs);
        if (weightSelf_) {
            const std::vector<PointSums> unit = SweepPoints(unitWeight_, xs);
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] = Combine(sums[i], weight, unit[i]);
        }
        return sums;
    };

    std::vector<PointSums> points = loadSums_;
    if (weightSelf_)
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = Combine(loadSums_[i], weight, unitSums_[i]);
    const PointSums atZero = !points.empty() && points.front().X == 0 ? points.front()
                                                                      : sumsAt({0}).front();
    const SectionFactors factors(loads_.E, section);

    try {
        // The three scans of a run, each over the points the scans before it left.
        for (const DiagramKind kind : {DiagramKind::Q, DiagramKind::M, DiagramKind::U}) {
            std::vector<int> xs;
            std::vector<TDiagValue> values;
            xs.reserve(points.size());
            values.reserve(points.size());
            for (const PointSums& point : points) {
                xs.push_back(point.X);
                values.push_back(DiagramAt(kind, point, factors));
            }
            std::vector<int> marks, added;
            SignChangeMarks(xs, DiagramAt(kind, atZero, factors), values, loads_.L, marks);
            for (const int x : marks)
                if (!std::binary_search(xs.begin(), xs.end(), x) && (added.empty() || added.back() != x))
                    added.push_back(x);
            if (added.empty())
                continue;
            const std::vector<PointSums> addedSums = sumsAt(added);
            std::vector<PointSums> merged;
            merged.reserve(points.size() + addedSums.size());
            std::merge(points.begin(), points.end(), addedSums.begin(), addedSums.end(),
                       std::back_inserter(merged), SumsByX);
            points = std::move(merged);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }

    DiagramExtrema extrema = ExtremaOver(points, atZero, factors, loads_.FSgn, loads_);
    if (!extrema.DeflectionWithinBound())
        return std::nullopt;
    return SectionTrial{std::move(extrema), std::move(points), SpanLayoutOf(loads_)};
}

} // namespace kolvar::analysis
