#include "analysis/analysis_result.h"

#include <algorithm>
#include <cmath>

namespace kolvar::analysis {

namespace {

// The order in which a point's values are compared: shear first, deflection on its own.
constexpr DiagramKind kTwoSidedKinds[] = {DiagramKind::Q, DiagramKind::M, DiagramKind::U,
                                          DiagramKind::N, DiagramKind::K, DiagramKind::S};

void Consider(TPointValue& max, TPointValue& min, int x, long double value)
{
    if (value > max.Value)
        max = {x, value};
    if (value < min.Value)
        min = {x, value};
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
    for (const DiagramKind kind : kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        e.MaxValue[k] = e.MinValue[k] = {0, DiagramAt(kind, atZero, factors).Left * sign(kind)};
    }
    e.MaxRelProgib = {-1, -1};

    const int p = static_cast<int>(DiagramKind::P);
    for (const PointSums& point : points) {
        const int x = point.X;
        for (const DiagramKind kind : kTwoSidedKinds) {
            const int k = static_cast<int>(kind);
            const TDiagValue value = DiagramAt(kind, point, factors);
            Consider(e.MaxValue[k], e.MinValue[k], x, value.Left * sign(kind));
            Consider(e.MaxValue[k], e.MinValue[k], x, value.Right * sign(kind));
        }
        const long double deflection = DiagramAt(DiagramKind::P, point, factors).Left;
        Consider(e.MaxValue[p], e.MinValue[p], x, deflection * FSgn);
        const long double relative = std::fabs(deflection * FSgn / spans.SpanAt(x));
        if (relative > e.MaxRelProgib.Value)
            e.MaxRelProgib = {x, relative};
    }
    return e;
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
    return SweepPoints(*this, xs);
}

bool AnalysisResult::FindExtremes(const model::TS& section)
{
    const std::vector<PointSums> sums = SwitchPointSums();
    // The values at x = 0 start the search; the list begins there as a rule.
    const PointSums atZero = !sums.empty() && sums.front().X == 0
                                 ? sums.front()
                                 : SweepPoints(*this, std::vector<int>{0}).front();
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
