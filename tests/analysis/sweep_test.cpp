// The one-pass evaluation of the diagrams must give what the Epur functions give point by
// point, and the run must keep using it consistently.
#include "analysis/diagram_sweep.h"
#include "analysis/switch_points.h"
#include "girder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kolvar::analysis {
namespace {

using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;

struct SweepCase {
    const char* name;
    Girder girder;
};

// A trapezoid whose end lies before its start: the editor refuses it, a file may not.
Girder Backwards(Girder girder)
{
    girder.Doc().AppendLoadRow({static_cast<int>(model::LoadKind::QTR), "-3 : 5", {"4", "2,5"}});
    return girder;
}

class SweepAgrees : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepAgrees, WithTheEpurFunctionsOnBothSides)
{
    const testing::Analysed run(GetParam().girder.Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated) << run.console.Text();
    const model::TS section = testing::TestSection();

    // The run's points in reverse order, with repeats and abscissae off the girder.
    std::vector<int> xs;
    for (const TSwitchPoint& p : r.SwitchPoints)
        xs.push_back(p.X);
    std::reverse(xs.begin(), xs.end());
    xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2), {xs.front(), -700, r.L + 900, 0});
    const std::vector<PointSums> sums = SweepPoints(r, xs);
    ASSERT_EQ(sums.size(), xs.size());
    const SectionFactors factors(r.E, section);
    // Every entry in one expansion (the envelope's way): the same within round-off.
    std::vector<int> ascending = xs;
    std::sort(ascending.begin(), ascending.end());
    std::vector<PointSums> together;
    SweepPointsTogether(r, ascending, together);
    ASSERT_EQ(together.size(), ascending.size());

    for (const DiagramKind kind : kAllDiagramKinds) {
        long double scale = 1;
        for (const int x : xs) {
            const TDiagValue direct = r.Epur(kind, x, section);
            scale = std::max({scale, std::fabs(direct.Left), std::fabs(direct.Right)});
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const TDiagValue direct = r.Epur(kind, xs[i], section);
            const TDiagValue swept = DiagramAt(kind, sums[i], factors);
            ASSERT_EQ(swept.X, xs[i]);
            EXPECT_NEAR(static_cast<double>(swept.Left), static_cast<double>(direct.Left),
                        static_cast<double>(1e-12L * scale))
                << "kind " << static_cast<int>(kind) << " at " << xs[i];
            EXPECT_NEAR(static_cast<double>(swept.Right), static_cast<double>(direct.Right),
                        static_cast<double>(1e-12L * scale))
                << "kind " << static_cast<int>(kind) << " at " << xs[i];
            const TDiagValue inOne = DiagramAt(kind, together[i], factors);
            const TDiagValue atSame = r.Epur(kind, ascending[i], section);
            EXPECT_NEAR(static_cast<double>(inOne.Left), static_cast<double>(atSame.Left),
                        static_cast<double>(1e-12L * scale))
                << "together: kind " << static_cast<int>(kind) << " at " << ascending[i];
            EXPECT_NEAR(static_cast<double>(inOne.Right), static_cast<double>(atSame.Right),
                        static_cast<double>(1e-12L * scale))
                << "together: kind " << static_cast<int>(kind) << " at " << ascending[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Girders, SweepAgrees,
    ::testing::Values(
        SweepCase{"MixedLoadsOnThreeSpans",
                  Girder(18000, Hg, Hg).Support(6000).Support(12000).Force(3000, -10).Moment(6000, 4)
                      .Uniform(0, 18000, -2).Trapezoid(7000, 11000, -1, -6).Force(12000, 7)},
        SweepCase{"GerberCantileverWithAMomentAtItsHinge",
                  Girder(12000, Fx, Fr).Support(8000).Hinge(5000).Moment(5000, -3).Force(12000, -4)
                      .Trapezoid(0, 12000, 2, -2)},
        SweepCase{"LoadsStartingAtTheEndsAndAtASupport",
                  Girder(9000, Fx, Fx).Support(4500).Force(0, -1).Force(9000, -1).Uniform(4500, 9000, -3)
                      .Moment(0, 2).Moment(9000, -2)},
        SweepCase{"TrapezoidEndingBeforeItsStart", Backwards(Girder(8000, Hg, Hg).Force(4000, -2))},
        SweepCase{"SelfWeightWithOyDown",
                  Girder(15000, Hg, Fx).Support(5000).Hinge(7000).Support(10000).SelfWeight().OyDown()
                      .Uniform(1000, 14000, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepPoints, WithoutASolutionEverySumIsZero)
{
    AnalysisResult r;
    r.FLoads = {{100, 5}};
    const std::vector<PointSums> sums = SweepPoints(r, std::vector<int>{0, 100, 200});
    ASSERT_EQ(sums.size(), 3u);
    for (const PointSums& s : sums)
        EXPECT_TRUE(s.EIv == 0 && s.MLeft == 0 && s.MRight == 0 && s.QLeft == 0 && s.QRight == 0 &&
                    s.EIThetaLeft == 0 && s.EIThetaRight == 0);
    EXPECT_EQ(sums[2].X, 200);
}

TEST(SweepPoints, JumpsStandBetweenTheTwoSides)
{
    // Q₀ = 5 and a force of −10 at 3 m, a moment of 2 and a hinge jump of 7 at 4 m.
    AnalysisResult r;
    r.InitParams = {0, 0, 0, 5};
    r.FLoads = {{3000, -10}};
    r.MLoads = {{4000, 2}};
    r.HingeJumps = {{4000, 7}};
    const std::vector<PointSums> sums = SweepPoints(r, std::vector<int>{3000, 4000});
    EXPECT_EQ(sums[0].QLeft, 5);
    EXPECT_EQ(sums[0].QRight, -5);
    EXPECT_NEAR(static_cast<double>(sums[1].MRight - sums[1].MLeft), 2, 1e-15);
    EXPECT_NEAR(static_cast<double>(sums[1].EIThetaRight - sums[1].EIThetaLeft), 7, 1e-15);
    // M = 5·s − 10·(s − 3) at 4 m.
    EXPECT_NEAR(static_cast<double>(sums[1].MLeft), 10, 1e-15);
}

TEST(FindExtremes, TheKeptPointValuesAndAFreshPassAgree)
{
    testing::Analysed run(Girder(12000, Hg, Hg).Support(5000).Uniform(0, 12000, -4).Force(9000, -8).Doc());
    AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated);
    ASSERT_EQ(r.PointValues.size(), r.SwitchPoints.size());
    const DiagramExtrema kept = r;
    r.PointValues.clear();
    ASSERT_TRUE(r.FindExtremes(testing::TestSection()));
    for (const DiagramKind kind : kAllDiagramKinds) {
        EXPECT_EQ(r.MaxOf(kind), kept.MaxOf(kind)) << static_cast<int>(kind);
        EXPECT_EQ(r.MinOf(kind), kept.MinOf(kind)) << static_cast<int>(kind);
    }
    EXPECT_EQ(r.MaxRelProgib, kept.MaxRelProgib);
}

TEST(SwitchPoints, MergingIsAddingOneByOne)
{
    SwitchPointList oneByOne = {{0, 1, 0, 0, 0}, {300, 0, 0, 0, 0}, {600, 1, 0, 0, 0}};
    SwitchPointList merged = oneByOne;
    const std::vector<TSwitchPoint> added = {
        {450, 0, 1, 0, 0}, {300, 0, 0, 1, 0}, {-5, 0, 0, 0, 1}, {450, 0, 0, 1, 0}, {700, 0, 1, 0, 0}};
    for (const TSwitchPoint& p : added)
        AddSwitchPoint(oneByOne, p.X, p.Node, p.QZero, p.MZero, p.UZero, true);
    MergeSwitchPoints(merged, added);
    EXPECT_EQ(merged, oneByOne);
    EXPECT_EQ(merged, (SwitchPointList{{-5, 0, 0, 0, 1},
                                       {0, 1, 0, 0, 0},
                                       {300, 0, 0, 1, 0},
                                       {450, 0, 1, 1, 0},
                                       {600, 1, 0, 0, 0},
                                       {700, 0, 1, 0, 0}}));
}

} // namespace
} // namespace kolvar::analysis
