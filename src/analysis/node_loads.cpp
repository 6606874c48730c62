#include "analysis/node_loads.h"

#include "analysis/wide_real.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace kolvar::analysis {

namespace {

// Levels −2 (slope of a distributed load) … 3 (EI·v).
constexpr int kLowest = -2;
constexpr std::size_t kLevels = 6;
using Levels = std::array<WideReal, kLevels>;

// 1/i as a wide real.
WideReal Inverse(long double i)
{
    const long double hi = 1 / i;
    const WideReal p = TwoProduct(i, hi);
    return {hi, ((1 - p.hi) - p.lo) / i};
}

// h^i / i! for i = 0 … count − 1, h in metres from a distance in whole mm: each step
// multiplies by the exact distance and by 1/(1000·i).
std::array<WideReal, kLevels> Powers(long double mm, std::size_t count)
{
    static const std::array<WideReal, kLevels> steps = {1, Inverse(1000), Inverse(2000), Inverse(3000),
                                                        Inverse(4000), Inverse(5000)};
    std::array<WideReal, kLevels> terms{};
    terms[0] = 1;
    for (std::size_t i = 1; i < count; ++i)
        terms[i] = (terms[i - 1] * mm) * steps[i];
    return terms;
}

} // namespace

std::vector<LevelImpulse> LoadImpulses(const CalcEpur& epur)
{
    std::vector<LevelImpulse> impulses;
    impulses.reserve(epur.FLoads.size() + epur.MLoads.size() + 4 * epur.QLoads.size());
    for (const TPointValue& force : epur.FLoads)
        impulses.push_back({force.X, force.X, 0, force.Value, false});
    for (const TPointValue& moment : epur.MLoads)
        impulses.push_back({moment.X, moment.X, 1, moment.Value, false});
    for (const TDistLoad& load : epur.QLoads) {
        // Past its end the load is cancelled by an equal load of the opposite sign, once it
        // has started at all.
        const int end = std::max(load.X1, load.X2);
        impulses.push_back({load.X1, load.X1, -1, load.Q1, true});
        impulses.push_back({load.X1, load.X1, -2, load.K, true});
        impulses.push_back({end, load.X2, -1, -load.Q2, true});
        impulses.push_back({end, load.X2, -2, -load.K, true});
    }
    return impulses;
}

std::vector<WideLevels> LevelsAt(std::vector<LevelImpulse> impulses, std::span<const int> xs)
{
    std::vector<LevelImpulse> points, distributed;
    for (const LevelImpulse& impulse : impulses)
        (impulse.distributed ? distributed : points).push_back(impulse);
    const auto byStart = [](const LevelImpulse& a, const LevelImpulse& b) { return a.start < b.start; };
    std::stable_sort(points.begin(), points.end(), byStart);
    std::stable_sort(distributed.begin(), distributed.end(), byStart);

    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });

    // All entries together as one expansion around the last abscissa: the physical sums, which
    // stay small where the terms of each load do not.
    Levels sums{};
    bool started = false;
    int anchor = 0;
    std::size_t nextPoint = 0, nextDistributed = 0;
    const auto add = [&](const LevelImpulse& impulse, int x) {
        const std::size_t from = static_cast<std::size_t>(impulse.level - kLowest);
        if (x == impulse.origin) {
            sums[from] += impulse.value;
            return;
        }
        const auto terms = Powers(static_cast<long double>(x) - impulse.origin, kLevels - from);
        for (std::size_t k = from; k < kLevels; ++k)
            sums[k] += terms[k - from] * impulse.value;
    };
    std::vector<WideLevels> result(xs.size());
    for (const std::size_t i : order) {
        const int x = xs[i];
        if (started && x != anchor) {
            const auto terms = Powers(static_cast<long double>(x) - anchor, kLevels);
            for (std::size_t k = kLevels; k-- > 0;) {
                WideReal shifted = sums[k];
                for (std::size_t j = 0; j < k; ++j)
                    shifted += sums[j] * terms[k - j];
                sums[k] = shifted;
            }
        }
        started = true;
        anchor = x;
        for (; nextPoint < points.size() && points[nextPoint].start <= x; ++nextPoint)
            add(points[nextPoint], x);
        for (; nextDistributed < distributed.size() && distributed[nextDistributed].start < x; ++nextDistributed)
            add(distributed[nextDistributed], x);
        for (std::size_t level = 0; level < 4; ++level)
            result[i][level] = sums[level + static_cast<std::size_t>(-kLowest)];
    }
    return result;
}

} // namespace kolvar::analysis
