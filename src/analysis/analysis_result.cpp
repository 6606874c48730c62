#include "analysis/analysis_result.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kolvar::analysis {

namespace {

// The order in which a point's values are compared: shear first, deflection on its own.
constexpr DiagramKind kTwoSidedKinds[] = {DiagramKind::Q, DiagramKind::M, DiagramKind::U,
                                          DiagramKind::N, DiagramKind::K, DiagramKind::S};

// Values compared on a grid of 2^-40 of the diagram's largest magnitude: what is equal by
// statics (a stretch of constant shear, the mirrored extremes of a symmetric girder) differs
// only in round-off far below that, so the first point keeps the extreme, whichever way the
// sums were taken.
struct Grid {
    // Adding and taking away 1,5·2^63 steps rounds to a whole step (64-bit significands).
    long double shift = 0;
    explicit Grid(long double largest)
        : shift(largest > 0 ? std::ldexp(1.5L, std::ilogb(largest) - 40 + 63) : 0)
    {
    }
    long double operator()(long double value) const { return shift > 0 ? (value + shift) - shift : value; }
};

struct Extreme {
    TPointValue& max;
    TPointValue& min;
    long double maxOnGrid, minOnGrid;
};

void Consider(Extreme& e, const Grid& grid, int x, long double value)
{
    const long double onGrid = grid(value);
    if (onGrid > e.maxOnGrid) {
        e.max = {x, value};
        e.maxOnGrid = onGrid;
    }
    if (onGrid < e.minOnGrid) {
        e.min = {x, value};
        e.minOnGrid = onGrid;
    }
}

} // namespace

bool DiagramExtrema::DeflectionWithinBound() const
{
    const int p = static_cast<int>(DiagramKind::P);
    return std::fabs(MinValue[p].Value) <= 1e15L && std::fabs(MaxValue[p].Value) <= 1e15L;
}

DiagramExtrema ExtremaOver(std::span<const PointSums> points, const PointSums& atZero,
                           const SectionFactors& factors, int FSgn, const AnalysisResult& spans)
{
    const auto sign = [FSgn](DiagramKind kind) -> long double {
        return kind == DiagramKind::S ? 1 : FSgn;
    };
    DiagramExtrema e;
    // Each diagram's largest magnitude for its grid, from those of the sums it is made of
    // (S from N and K: a bound, which is all a grid needs).
    std::array<long double, 4> sums = LargestMagnitudes(points);
    const std::array<long double, 4> atStart = LargestMagnitudes(std::span<const PointSums>(&atZero, 1));
    for (std::size_t k = 0; k < sums.size(); ++k)
        sums[k] = std::fmax(sums[k], atStart[k]);
    const PointSums extreme{0, sums[3], sums[2], sums[2], sums[1], sums[1], sums[0], sums[0]};
    std::array<long double, kDiagramKindCount> largest{};
    for (const DiagramKind kind : kAllDiagramKinds)
        largest[static_cast<std::size_t>(kind)] = std::fabs(DiagramAt(kind, extreme, factors).Left);

    std::vector<Extreme> extremes;
    std::vector<Grid> grids;
    extremes.reserve(kDiagramKindCount);
    grids.reserve(kDiagramKindCount);
    for (const DiagramKind kind : kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        const long double start = DiagramAt(kind, atZero, factors).Left * sign(kind);
        e.MaxValue[k] = e.MinValue[k] = {0, start};
        grids.emplace_back(largest[static_cast<std::size_t>(k)]);
        extremes.push_back({e.MaxValue[k], e.MinValue[k], grids.back()(start), grids.back()(start)});
    }
    e.MaxRelProgib = {-1, -1};
    // The relative deflection on a grid of its own, from the largest deflection over the
    // shortest span.
    long double shortest = spans.L;
    int previous = 0;
    for (const int x : spans.SupportX) {
        if (x > previous)
            shortest = std::fmin(shortest, x - previous);
        previous = x;
    }
    if (spans.L > previous)
        shortest = std::fmin(shortest, spans.L - previous);
    const Grid relativeGrid(shortest > 0 ? largest[static_cast<std::size_t>(DiagramKind::P)] / shortest : 0);
    long double relativeOnGrid = -1;

    const int p = static_cast<int>(DiagramKind::P);
    for (const PointSums& point : points) {
        const int x = point.X;
        for (const DiagramKind kind : kTwoSidedKinds) {
            const std::size_t k = static_cast<std::size_t>(kind);
            const TDiagValue value = DiagramAt(kind, point, factors);
            Consider(extremes[k], grids[k], x, value.Left * sign(kind));
            Consider(extremes[k], grids[k], x, value.Right * sign(kind));
        }
        const long double deflection = DiagramAt(DiagramKind::P, point, factors).Left;
        Consider(extremes[static_cast<std::size_t>(p)], grids[static_cast<std::size_t>(p)], x, deflection * FSgn);
        const long double relative = std::fabs(deflection * FSgn / spans.SpanAt(x));
        if (relativeGrid(relative) > relativeOnGrid) {
            e.MaxRelProgib = {x, relative};
            relativeOnGrid = relativeGrid(relative);
        }
    }
    return e;
}

std::vector<PointSums> AnalysisResult::PointSumsAt(std::span<const int> xs) const
{
    std::vector<PointSums> sums = EvaluatePoints(*this, xs);
    SetExactValues(sums);
    return sums;
}

void AnalysisResult::SetExactValues(std::vector<PointSums>& sums) const
{
    if (InitParams.size() < 4)
        return;
    const auto holds = [](const std::vector<int>& sorted, int x) {
        return std::binary_search(sorted.begin(), sorted.end(), x);
    };
    for (PointSums& s : sums) {
        if (holds(SupportX, s.X) || (s.X == 0 && LeftRestraint != 0) || (s.X == L && RightRestraint != 0))
            s.EIv = 0;
        if (holds(HingeX, s.X) || (s.X == L && RightRestraint <= 1))
            s.MRight = 0;
        if (s.X == L && RightRestraint == 0)
            s.QRight = 0;
        if (s.X == L && RightRestraint >= 3)
            s.EIThetaRight = 0;
        const auto clean = [](long double& value, long double floor) {
            if (std::fabs(value) <= floor)
                value = 0;
        };
        clean(s.QLeft, RoundOffFloor[0]);
        clean(s.QRight, RoundOffFloor[0]);
        clean(s.MLeft, RoundOffFloor[1]);
        clean(s.MRight, RoundOffFloor[1]);
        clean(s.EIThetaLeft, RoundOffFloor[2]);
        clean(s.EIThetaRight, RoundOffFloor[2]);
        clean(s.EIv, RoundOffFloor[3]);
    }
}

std::vector<PointSums> AnalysisResult::SwitchPointSums() const
{
    const bool current =
        PointValues.size() == SwitchPoints.size() &&
        std::equal(SwitchPoints.begin(), SwitchPoints.end(), PointValues.begin(),
                   [](const TSwitchPoint& point, const PointSums& sums) { return point.X == sums.X; });
    if (current)
        return PointValues;
    std::vector<int> xs;
    xs.reserve(SwitchPoints.size());
    for (const TSwitchPoint& point : SwitchPoints)
        xs.push_back(point.X);
    return PointSumsAt(xs);
}

bool AnalysisResult::FindExtremes(const model::TS& section)
{
    const std::vector<PointSums> sums = SwitchPointSums();
    // The values at x = 0 start the search; the list begins there as a rule.
    const PointSums atZero = !sums.empty() && sums.front().X == 0
                                 ? sums.front()
                                 : PointSumsAt(std::vector<int>{0}).front();
    static_cast<DiagramExtrema&>(*this) = ExtremaOver(sums, atZero, SectionFactors(E, section), FSgn, *this);
    return DeflectionWithinBound();
}

int AnalysisResult::SpanAt(int x) const
{
    if (x < 0 || x > L || EndReactions.size() < 2)
        return -1;
    if (SupportX.empty())
        return L;
    if (x <= SupportX.front())
        return SupportX.front() - EndReactions[0].X;
    if (x > SupportX.back())
        return EndReactions[1].X - SupportX.back();
    // The span sᵢ < x ≤ sᵢ₊₁; SupportX is ascending.
    const auto upper = std::lower_bound(SupportX.begin(), SupportX.end(), x);
    return *upper - *(upper - 1);
}

} // namespace kolvar::analysis
