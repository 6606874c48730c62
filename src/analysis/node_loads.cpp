#include "analysis/node_loads.h"

#include "analysis/wide_real.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// A step of `mm` millimetres: its Taylor terms (Powers) and their halves for the products.
struct TaylorStep {
    long double mm = -1;
    std::array<WideReal, kLevels> terms{};
    std::array<WideReal, kLevels> termHalves{};
};

// The expansion moved on by a step: level k becomes Σ level j × term k − j over j ≤ k (the
// levels above k first, so each uses the ones below as they were). Each sum is a compensated
// dot product (Ogita, Rump and Oishi): the products exact, their rounding errors and those of
// the additions gathered and added once, as accurate as the sums of wide reals and cheaper.
void ShiftExpansion(Levels& sums, const TaylorStep& step)
{
    const std::array<WideReal, kLevels>& terms = step.terms;
    const std::array<WideReal, kLevels>& termHalves = step.termHalves;
    std::array<WideReal, kLevels> sumHalves;
    for (std::size_t i = 0; i < kLevels; ++i)
        sumHalves[i] = Halves(sums[i].hi);
    for (std::size_t k = kLevels; k-- > 0;) {
        long double sum = sums[k].hi;
        long double error = sums[k].lo;
        for (std::size_t j = 0; j < k; ++j) {
            const WideReal& term = terms[k - j];
            const WideReal product = TwoProduct(sums[j].hi, sumHalves[j], term.hi, termHalves[k - j]);
            const WideReal added = TwoSum(sum, product.hi);
            sum = added.hi;
            error += added.lo + product.lo + (sums[j].hi * term.lo + sums[j].lo * term.hi);
        }
        sums[k] = Normalised(sum, error);
    }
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

void SidesAt(std::span<const LevelImpulse> impulses, const WideLevels& atZero, std::span<const int> xs,
             const SidesVisitor& visit)
{
    // The point entries and the distributed ones, each in the order of their starts and, at
    // one start, in the order given: sorted as keys (start, place).
    std::vector<std::uint64_t> points, distributed;
    points.reserve(impulses.size());
    for (std::size_t i = 0; i < impulses.size(); ++i) {
        const std::uint64_t start = static_cast<std::uint32_t>(impulses[i].start) ^ 0x80000000u;
        (impulses[i].distributed ? distributed : points).push_back(start << 32 | i);
    }
    std::sort(points.begin(), points.end());
    std::sort(distributed.begin(), distributed.end());
    const auto at = [&impulses](std::uint64_t key) -> const LevelImpulse& {
        return impulses[static_cast<std::size_t>(key & 0xffffffffu)];
    };

    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (!std::is_sorted(xs.begin(), xs.end()))
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });

    // The polynomial holds on the whole axis: the expansion starts from it at 0.
    Levels sums{};
    for (std::size_t level = 0; level < atZero.size(); ++level)
        sums[level + static_cast<std::size_t>(-kLowest)] = atZero[level];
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
    const auto physical = [&sums](WideLevels& levels) {
        for (std::size_t level = 0; level < levels.size(); ++level)
            levels[level] = sums[level + static_cast<std::size_t>(-kLowest)];
    };
    WideLevels left{}, right{};
    bool visited = false;
    TaylorStep step;
    for (const std::size_t i : order) {
        const int x = xs[i];
        if (visited && x == anchor) {
            visit(i, left, right); // its point entries are in the sums now
            continue;
        }
        visited = true;
        if (x != anchor) {
            // Points come at equal steps as a rule (the divisions): the terms of the last
            // step are kept.
            const long double mm = static_cast<long double>(x) - anchor;
            if (mm != step.mm) {
                step.mm = mm;
                step.terms = Powers(mm, kLevels);
                for (std::size_t i = 0; i < kLevels; ++i)
                    step.termHalves[i] = Halves(step.terms[i].hi);
            }
            ShiftExpansion(sums, step);
            anchor = x;
        }
        // A distributed load counts once the pass is past its start, on both sides.
        for (; nextPoint < points.size() && at(points[nextPoint]).start < x; ++nextPoint)
            add(at(points[nextPoint]), x);
        for (; nextDistributed < distributed.size() && at(distributed[nextDistributed]).start < x; ++nextDistributed)
            add(at(distributed[nextDistributed]), x);
        physical(left);
        for (; nextPoint < points.size() && at(points[nextPoint]).start == x; ++nextPoint)
            add(at(points[nextPoint]), x);
        physical(right);
        visit(i, left, right);
    }
}

std::vector<WideLevels> LevelsAt(std::span<const LevelImpulse> impulses, std::span<const int> xs)
{
    std::vector<WideLevels> result(xs.size());
    SidesAt(impulses, WideLevels{}, xs,
            [&result](std::size_t i, const WideLevels&, const WideLevels& right) { result[i] = right; });
    return result;
}

} // namespace kolvar::analysis
