// Whether a girder can move is decided on its geometry alone; checked against the rank of its
// rigid-body constraints in exact rational arithmetic.
#include "analysis/mechanism.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kolvar::analysis {
namespace {

constexpr int kFreeEnd = 0, kHingedEnd = 1, kFixedEnd = 3;

struct Geometry {
    const char* name;
    int L, left, right;
    std::vector<int> supports, hinges;
    bool mechanism;
};

class Mechanism : public ::testing::TestWithParam<Geometry> {};

TEST_P(Mechanism, IsDecidedExactly)
{
    const Geometry& g = GetParam();
    EXPECT_EQ(IsMechanism(g.L, g.left, g.right, g.supports, g.hinges), g.mechanism);
}

INSTANTIATE_TEST_SUITE_P(
    Girders, Mechanism,
    ::testing::Values(
        Geometry{"SimpleSpan", 6000, kHingedEnd, kHingedEnd, {}, {}, false},
        Geometry{"Cantilever", 6000, kFixedEnd, kFreeEnd, {}, {}, false},
        Geometry{"FreeBothEndsOneSupport", 6000, kFreeEnd, kFreeEnd, {3000}, {}, true},
        Geometry{"FreeBothEndsTwoSupports", 6000, kFreeEnd, kFreeEnd, {1000, 4000}, {}, false},
        Geometry{"CantileverWithAHinge", 6000, kFixedEnd, kFreeEnd, {}, {3000}, true},
        Geometry{"HingeBetweenTwoHeldParts", 6000, kHingedEnd, kHingedEnd, {2000}, {3000}, false},
        Geometry{"HingeOnTheSupport", 6000, kHingedEnd, kHingedEnd, {3000}, {3000}, false},
        Geometry{"HingeOnTheSupportOfAFreeEnd", 6000, kFreeEnd, kHingedEnd, {3000}, {3000}, true},
        Geometry{"TwoHingesAtOnePoint", 6000, kFixedEnd, kFixedEnd, {}, {3000, 3000}, true},
        Geometry{"GerberChain", 12000, kHingedEnd, kHingedEnd, {4000, 8000}, {5000}, false},
        Geometry{"TwoHingesInOneSpanOfAClampedGirder", 12000, kFixedEnd, kFixedEnd, {}, {4000, 8000}, false},
        Geometry{"ThreeHingesInOneSpan", 12000, kFixedEnd, kFixedEnd, {}, {3000, 6000, 9000}, true},
        Geometry{"OneHingeInAClampedGirder", 12000, kFixedEnd, kFixedEnd, {}, {4000}, false},
        // 1 + 3 + 1 − 3 = 2: the count passes, the parts between 3 332 and 4 206 hang free
        Geometry{"HingesBetweenRigidParts", 10000, kHingedEnd, kFixedEnd, {2000}, {3332, 4206, 8000}, true},
        Geometry{"OneMillimetreSpansBesideTenKilometres", 10000001, kHingedEnd, kHingedEnd, {1, 10000000}, {}, false},
        Geometry{"SupportsOneMillimetreApart", 10000000, kFreeEnd, kFreeEnd, {5000000, 5000001}, {}, false},
        Geometry{"HingeOneMillimetreFromASupport", 10000000, kHingedEnd, kFixedEnd, {1}, {2}, false},
        Geometry{"FreeEndsAndAHingeAtTheOnlyTwoSupports", 20, kFreeEnd, kFreeEnd, {5, 15}, {10}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The rank of the constraints in exact arithmetic. The unknowns: the deflection v₀ and the
// rotation θ₀ at x = 0 and the rotation jump at each hinge, v(x) = v₀ + θ₀·x + Σ jump·(x − h)
// over the hinges h < x. A support holds v at its x, a hinged or clamped end holds v there,
// a clamp also the rotation (at the right end: θ₀ + Σ jumps).
bool MechanismByRank(int L, int left, int right, const std::vector<int>& supports,
                     const std::vector<int>& hinges)
{
    const std::size_t n = 2 + hinges.size();
    std::vector<std::vector<mpq_class>> rows;
    const auto deflection = [&](int x) {
        std::vector<mpq_class> row(n, 0);
        row[0] = 1;
        row[1] = x;
        for (std::size_t k = 0; k < hinges.size(); ++k)
            if (hinges[k] < x)
                row[2 + k] = x - hinges[k];
        rows.push_back(row);
    };
    if (left != kFreeEnd)
        deflection(0);
    if (left == kFixedEnd) {
        rows.emplace_back(n, 0);
        rows.back()[1] = 1;
    }
    for (const int x : supports)
        deflection(x);
    if (right != kFreeEnd)
        deflection(L);
    if (right == kFixedEnd) {
        rows.emplace_back(n, 1);
        rows.back()[0] = 0;
    }
    std::size_t rank = 0;
    for (std::size_t c = 0; c < n && rank < rows.size(); ++c) {
        std::size_t pivot = rank;
        while (pivot < rows.size() && rows[pivot][c] == 0)
            ++pivot;
        if (pivot == rows.size())
            continue;
        std::swap(rows[pivot], rows[rank]);
        for (std::size_t i = rank + 1; i < rows.size(); ++i) {
            const mpq_class f = rows[i][c] / rows[rank][c];
            for (std::size_t j = c; j < n; ++j)
                rows[i][j] -= f * rows[rank][j];
        }
        ++rank;
    }
    return rank < n;
}

TEST(Mechanism, AgreesWithTheExactRankOnManySmallGirders)
{
    std::mt19937 engine(25);
    const auto draw = [&](int lo, int hi) { return lo + static_cast<int>(engine() % static_cast<unsigned>(hi - lo + 1)); };
    const int fixings[] = {kFreeEnd, kHingedEnd, kFixedEnd};
    int mechanisms = 0;
    const int rounds = 20000;
    for (int round = 0; round < rounds; ++round) {
        const int L = draw(2, 12);
        const int left = fixings[draw(0, 2)], right = fixings[draw(0, 2)];
        // Coordinates inside the girder, a few of them shared by a support and a hinge.
        std::vector<int> supports, hinges;
        for (int i = draw(0, 4); i > 0; --i)
            supports.push_back(draw(1, L - 1));
        for (int i = draw(0, 4); i > 0; --i)
            hinges.push_back(draw(1, L - 1));
        std::sort(supports.begin(), supports.end());
        supports.erase(std::unique(supports.begin(), supports.end()), supports.end());
        const bool expected = MechanismByRank(L, left, right, supports, hinges);
        mechanisms += expected ? 1 : 0;
        ASSERT_EQ(IsMechanism(L, left, right, supports, hinges), expected)
            << "round " << round << " L " << L << " ends " << left << " " << right;
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(mechanisms, rounds / 10);
    EXPECT_LT(mechanisms, rounds * 9 / 10);
}

} // namespace
} // namespace kolvar::analysis
