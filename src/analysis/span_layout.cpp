#include "analysis/span_layout.h"

#include "analysis/analysis_result.h"

namespace kolvar::analysis {

SpanLayout SpanLayoutOf(const AnalysisResult& result)
{
    SpanLayout layout;
    if (result.EndReactions.size() < 2)
        return layout;
    layout.L = result.L;
    layout.SupportX = result.SupportX;
    layout.LeftEndFree = result.LeftRestraint == 0;
    layout.RightEndFree = result.RightRestraint == 0;
    layout.E = result.E;
    layout.LeftEndClamped = result.LeftRestraint == 3;
    layout.RightEndClamped = result.RightRestraint == 3;
    return layout;
}

std::vector<SpanPart> SpanParts(const SpanLayout& layout)
{
    std::vector<SpanPart> parts;
    if (layout.L <= 0)
        return parts;
    std::vector<int> edges{0};
    for (const int x : layout.SupportX)
        if (x > edges.back() && x < layout.L)
            edges.push_back(x);
    edges.push_back(layout.L);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const bool first = i == 0, last = i + 2 == edges.size();
        // A part between a free end and a support (or the other, held end) is a cantilever;
        // a girder free at both ends with no support in between stands on nothing.
        const bool cantilever = (first && layout.LeftEndFree) != (last && layout.RightEndFree);
        parts.push_back({edges[i], edges[i + 1], cantilever});
    }
    return parts;
}

bool SimplySupported(const SpanLayout& layout)
{
    const std::vector<SpanPart> parts = SpanParts(layout);
    // A free end counts as held only where a support stands at it.
    const bool leftHeld = !layout.LeftEndFree || (!layout.SupportX.empty() && layout.SupportX.front() <= 0);
    const bool rightHeld = !layout.RightEndFree || (!layout.SupportX.empty() && layout.SupportX.back() >= layout.L);
    return parts.size() == 1 && !parts.front().Cantilever && leftHeld && rightHeld && !layout.LeftEndClamped &&
           !layout.RightEndClamped;
}

} // namespace kolvar::analysis
