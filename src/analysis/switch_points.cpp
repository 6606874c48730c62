#include "analysis/switch_points.h"

#include <algorithm>
#include <iterator>

namespace kolvar::analysis {

namespace {

std::uint8_t Flag(int value) { return value != 0 ? 1 : 0; }

void OrFlags(TSwitchPoint& into, const TSwitchPoint& from)
{
    into.Node |= from.Node;
    into.QZero |= from.QZero;
    into.MZero |= from.MZero;
    into.UZero |= from.UZero;
}

bool PointsByX(const TSwitchPoint& a, const TSwitchPoint& b) { return a.X < b.X; }

} // namespace

void AddSwitchPoint(SwitchPointList& points, int X, int node, int qZero, int mZero, int uZero,
                    bool insert)
{
    const TSwitchPoint point{X, Flag(node), Flag(qZero), Flag(mZero), Flag(uZero)};
    if (insert) {
        const auto at = std::lower_bound(points.begin(), points.end(), point, PointsByX);
        if (at != points.end() && at->X == X)
            OrFlags(*at, point);
        else
            points.insert(at, point);
        return;
    }
    const auto existing =
        std::find_if(points.begin(), points.end(), [X](const TSwitchPoint& p) { return p.X == X; });
    if (existing != points.end())
        OrFlags(*existing, point);
    else
        points.push_back(point);
}

void SortSwitchPoints(SwitchPointList& points)
{
    // Every X occurs once, so any correct sort gives the one ascending order.
    std::sort(points.begin(), points.end(), PointsByX);
}

void MergeSwitchPoints(SwitchPointList& points, std::vector<TSwitchPoint> added)
{
    std::stable_sort(added.begin(), added.end(), PointsByX);
    SwitchPointList merged;
    merged.reserve(points.size() + added.size());
    std::merge(points.begin(), points.end(), added.begin(), added.end(), std::back_inserter(merged), PointsByX);
    // Equal X now stand side by side: keep the first and OR the others into it.
    SwitchPointList unique;
    unique.reserve(merged.size());
    for (const TSwitchPoint& point : merged) {
        if (!unique.empty() && unique.back().X == point.X)
            OrFlags(unique.back(), point);
        else
            unique.push_back(point);
    }
    points = std::move(unique);
}

} // namespace kolvar::analysis
