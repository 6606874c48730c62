#include "analysis/switch_points.h"

#include <algorithm>

namespace kolvar::analysis {

namespace {

std::uint8_t Flag(int value) { return value != 0 ? 1 : 0; }

} // namespace

void AddSwitchPoint(SwitchPointList& points, int X, int node, int qZero, int mZero, int uZero,
                    bool insert)
{
    const auto existing =
        std::find_if(points.begin(), points.end(), [X](const TSwitchPoint& p) { return p.X == X; });
    if (existing != points.end()) {
        existing->Node |= Flag(node);
        existing->QZero |= Flag(qZero);
        existing->MZero |= Flag(mZero);
        existing->UZero |= Flag(uZero);
        return;
    }
    const TSwitchPoint point{X, Flag(node), Flag(qZero), Flag(mZero), Flag(uZero)};
    if (!insert) {
        points.push_back(point);
        return;
    }
    const auto before =
        std::find_if(points.begin(), points.end(), [X](const TSwitchPoint& p) { return p.X >= X; });
    points.insert(before, point);
}

void SortSwitchPoints(SwitchPointList& points)
{
    // Every X occurs once, so any correct sort gives the one ascending order.
    std::sort(points.begin(), points.end(),
              [](const TSwitchPoint& a, const TSwitchPoint& b) { return a.X < b.X; });
}

} // namespace kolvar::analysis
