#include "analysis/analysis_result.h"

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

bool AnalysisResult::FindExtremes(const model::TS& section)
{
    const auto sign = [this](DiagramKind kind) -> long double {
        return kind == DiagramKind::S ? 1 : FSgn;
    };
    for (const DiagramKind kind : kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        MaxValue[k] = MinValue[k] = {0, Epur(kind, 0, section).Left * sign(kind)};
    }
    MaxRelProgib = {-1, -1};

    for (const TSwitchPoint& point : SwitchPoints) {
        const int x = point.X;
        for (const DiagramKind kind : kTwoSidedKinds) {
            const int k = static_cast<int>(kind);
            const TDiagValue value = Epur(kind, x, section);
            Consider(MaxValue[k], MinValue[k], x, value.Left * sign(kind));
            Consider(MaxValue[k], MinValue[k], x, value.Right * sign(kind));
        }
        const int p = static_cast<int>(DiagramKind::P);
        const long double deflection = EpurP(x, section).Left;
        Consider(MaxValue[p], MinValue[p], x, deflection * FSgn);
        const long double relative = std::fabs(deflection * FSgn / SpanAt(x));
        if (relative > MaxRelProgib.Value)
            MaxRelProgib = {x, relative};
    }

    const int p = static_cast<int>(DiagramKind::P);
    return std::fabs(MinValue[p].Value) <= 1e15L && std::fabs(MaxValue[p].Value) <= 1e15L;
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
    for (std::size_t i = 0; i + 1 < SupportX.size(); ++i)
        if (SupportX[i] < x && x <= SupportX[i + 1])
            return SupportX[i + 1] - SupportX[i];
    return -1;
}

} // namespace kolvar::analysis
