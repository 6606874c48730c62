/*
 * Tests CalcEpur, which evaluates the shear Q, moment M, rotation U, deflection P and stresses N,
 * K, S at a coordinate in millimetres and returns a TDiagValue holding the value just left and
 * just right of that point. Each test fills a CalcEpur's load lists and InitParams directly and
 * reads the diagrams through Epur or the per-kind methods. The parameterised Jumps suite places
 * one item at x = 2000 and checks the step it causes there. The plain tests check distributed-load
 * integration, the inclusion flag of SumForces, the stress formulas and MaxAbs.
 */
#include "analysis/calc_epur.h"
#include "girder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvar::analysis {
namespace {

using testing::kTestEI;
using testing::TestSection;

// Discontinuity at a point: a force of 7 at 2000 gives Q Left 0 and Right 7, so a jump of 7.
long double Jump(const TDiagValue& v) { return v.Right - v.Left; }

// A girder state with no initial parameters of its own, so each test sees one contribution.
CalcEpur ZeroStart()
{
    CalcEpur c;
    c.InitParams = {0, 0, 0, 0};
    return c;
}

struct JumpCase {
    const char* name;
    // Only one of the load lists is filled, so the measured jump comes from that item alone.
    void (*place)(CalcEpur&); // puts one item at x = 2000
    DiagramKind kind;
    // Expected Right − Left; a hinge's jump of 5 shows in U as 5 / EI in degrees, and P stays
    // continuous.
    long double jump;
};

const JumpCase kJumps[] = {
    {"ForceJumpsShear", [](CalcEpur& c) { c.FLoads = {{2000, 7}}; }, DiagramKind::Q, 7},
    {"ForceLeavesMomentContinuous", [](CalcEpur& c) { c.FLoads = {{2000, 7}}; }, DiagramKind::M, 0},
    {"MomentJumpsMoment", [](CalcEpur& c) { c.MLoads = {{2000, 3}}; }, DiagramKind::M, 3},
    {"ReactionJumpsShear", [](CalcEpur& c) { c.SupportReactions = {{2000, 4}}; }, DiagramKind::Q, 4},
    {"HingeJumpsRotation", [](CalcEpur& c) { c.HingeJumps = {{2000, 5}}; }, DiagramKind::U,
     RadToDeg(5 / kTestEI)},
    {"HingeLeavesDeflectionContinuous", [](CalcEpur& c) { c.HingeJumps = {{2000, 5}}; },
     DiagramKind::P, 0},
    {"UniformLoadHasNoJumpAtItsStart",
     [](CalcEpur& c) { c.QLoads = {{2000, 3000, 2, 2, 0}}; }, DiagramKind::Q, 0},
};

class Jumps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jumps, AtTheItemsPoint)
{
    CalcEpur c = ZeroStart();
    GetParam().place(c);
    const TDiagValue at = c.Epur(GetParam().kind, 2000, TestSection());
    // Compared as double because EXPECT_NEAR takes doubles.
    EXPECT_NEAR(static_cast<double>(Jump(at)), static_cast<double>(GetParam().jump), 1e-12);
    // Just before the point nothing of the item shows yet.
    if (GetParam().kind == DiagramKind::Q || GetParam().kind == DiagramKind::M) {
        // Only the Q and M cases are checked here.
        EXPECT_EQ(c.Epur(GetParam().kind, 1999, TestSection()).Right, 0);
    }
}

// gtest builds each test name from the case name, so names must be distinct identifiers.
INSTANTIATE_TEST_SUITE_P(Items, Jumps, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcEpur, DistributedLoadsIntegrateInsideAndPastTheirEnd)
{
    CalcEpur c = ZeroStart();
    const model::TS s = TestSection();
    c.QLoads = {{1000, 3000, 2, 2, 0}};
    // QLoads run from 1000 to 3000 mm; coordinates are millimetres and the results use metres, so
    // 1000 mm is 1 m.
    EXPECT_NEAR(static_cast<double>(c.EpurQ(2000, s).Left), 2.0, 1e-15);   // q·1 m
    EXPECT_NEAR(static_cast<double>(c.EpurQ(4000, s).Left), 4.0, 1e-15);   // q·2 m
    EXPECT_NEAR(static_cast<double>(c.EpurM(4000, s).Left), 4.0 * 2, 1e-14); // resultant × lever 2 m
    // At the load's end the shear only stops growing, so it has no jump.
    EXPECT_EQ(Jump(c.EpurQ(3000, s)), 0);

    // Triangle 0 → 4 kN/m over 2 m: resultant 4 kN two thirds along.
    c.QLoads = {{1000, 3000, 0, 4, 2}};
    EXPECT_NEAR(static_cast<double>(c.EpurQ(3000, s).Left), 4.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(c.EpurQ(5000, s).Left), 4.0, 1e-15);
    // Resultant at 1000 + (2/3)·2000 ≈ 2333 mm; its lever to 5000 is 2 + 2/3 m.
    EXPECT_NEAR(static_cast<double>(c.EpurM(5000, s).Left), 4.0 * (2 + 2.0 / 3), 1e-14);
    // By 2000 the intensity has risen to 2, so the area is 1 m · 2 / 2 = 1.
    EXPECT_NEAR(static_cast<double>(c.EpurQ(2000, s).Left), 1.0, 1e-15); // 0 → 2 over 1 m
}

TEST(CalcEpur, InclusionFlagDecidesOnlyForThePowerZero)
{
    CalcEpur c = ZeroStart();
    c.FLoads = {{2000, 7}, {1000, 1}};
    // With power 0 the flag decides whether a force exactly at x counts: false leaves only the 1
    // at 1000, true gives 7 + 1.
    EXPECT_EQ(c.SumForces(2000, 0, 1, false), 1);
    EXPECT_EQ(c.SumForces(2000, 0, 1, true), 8);
    // For power 1 or more, a force at x has zero distance, so the flag changes nothing.
    EXPECT_EQ(c.SumForces(2000, 1, 1, false), c.SumForces(2000, 1, 1, true));
    // Distances to 3000 are 1 m and 2 m, squared and halved: 7·0.5 + 1·4/2.
    EXPECT_EQ(c.SumForces(3000, 2, 2, false), 7 * 0.5L + 1 * 4 / 2.0L);
}

TEST(CalcEpur, WithoutInitialParametersEveryDiagramIsZero)
{
    CalcEpur c;
    c.FLoads = {{1000, 5}};
    c.QLoads = {{0, 3000, -2, -2, 0}};
    for (const DiagramKind kind : kAllDiagramKinds) {
        const TDiagValue v = c.Epur(kind, 2000, TestSection());
        EXPECT_EQ(v.Left, 0);
        EXPECT_EQ(v.Right, 0);
        // X echoes the queried coordinate even when the values are zero.
        EXPECT_EQ(v.X, 2000);
    }
}

TEST(CalcEpur, StressesFollowFromMomentAndShear)
{
    CalcEpur c;
    // At 1000 mm, M = −18 on both sides; Q is 12 to the left and 12 − 20 = −8 to the right.
    c.InitParams = {0, 0, -30, 12}; // M = −30 + 12·s
    c.FLoads = {{1000, -20}};
    const model::TS s = TestSection();
    const TDiagValue N = c.EpurN(1000, s);
    const TDiagValue K = c.EpurK(1000, s);
    const TDiagValue S = c.EpurS(1000, s);
    // N depends on M and K on Q, so N is continuous while K changes sign across the force.
    EXPECT_NEAR(static_cast<double>(N.Left), -18.0 * 1000 / 184, 1e-12);
    EXPECT_NEAR(static_cast<double>(K.Left), 12.0 * 104 * 100 / (1840 * 5.2), 1e-12);
    EXPECT_NEAR(static_cast<double>(K.Right), -8.0 * 104 * 100 / (1840 * 5.2), 1e-12);
    // S combines them as √(N² + 3K²).
    EXPECT_NEAR(static_cast<double>(S.Right),
                std::sqrt(static_cast<double>(N.Right * N.Right + 3 * K.Right * K.Right)), 1e-12);
    EXPECT_GE(S.Left, 0);
    EXPECT_GE(c.EpurS(6000, s).Left, 0);
}

TEST(CalcEpur, MaxAbsTakesTheLargerMagnitude)
{
    // The larger magnitude of the second components is returned without its sign; a tie (−2 vs 2)
    // gives 2.
    EXPECT_EQ(MaxAbs({1, -5}, {2, 3}), 5);
    EXPECT_EQ(MaxAbs({1, 2}, {2, -3}), 3);
    EXPECT_EQ(MaxAbs({1, -2}, {2, 2}), 2);
}

} // namespace
} // namespace kolvar::analysis
