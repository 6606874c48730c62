#include "analysis/calc_scheme.h"
#include "analysis/run_execute.h"
#include "girder.h"
#include "model/texts.h"
#include "model/limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace kolvar::analysis {
namespace {

using model::FixingKind;
using testing::Fr;
using testing::Fx;
using testing::Hg;
using state::clRed;
using state::TextStyle;
using testing::Girder;
using testing::Analysed;


std::set<int> Flagged(const AnalysisResult& r, std::uint8_t TSwitchPoint::*flag)
{
    std::set<int> xs;
    for (const TSwitchPoint& p : r.SwitchPoints)
        if (p.*flag)
            xs.insert(p.X);
    return xs;
}

TEST(RunExecute, SixMetreGirderWithOneForce)
{
    const Analysed run(Girder(6000, Hg, Hg).Force(3000, -10).Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated);
    ASSERT_EQ(r.InitParams.size(), 4u);
    EXPECT_EQ(r.InitParams[0], 0);
    EXPECT_NEAR(static_cast<double>(r.InitParams[1]), -22.5, 1e-12);
    EXPECT_EQ(r.InitParams[2], 0);
    EXPECT_NEAR(static_cast<double>(r.InitParams[3]), 5, 1e-12);
    EXPECT_EQ(r.EndReactions[1].X, 6000);

    // Ends, the force and the 499 division points (3000 is one of them): 501 points.
    ASSERT_EQ(r.SwitchPoints.size(), 501u);
    for (std::size_t i = 1; i < r.SwitchPoints.size(); ++i)
        EXPECT_LT(r.SwitchPoints[i - 1].X, r.SwitchPoints[i].X);
    EXPECT_EQ(Flagged(r, &TSwitchPoint::Node), (std::set<int>{0, 3000, 6000}));
    EXPECT_EQ(Flagged(r, &TSwitchPoint::QZero), std::set<int>{3000});
    EXPECT_EQ(Flagged(r, &TSwitchPoint::UZero), std::set<int>{3000});
    // The moment leaves zero at the left end: Sign(0) differs from the sign that follows.
    EXPECT_EQ(Flagged(r, &TSwitchPoint::MZero), std::set<int>{0});

    // Extrema with Oy up: the moment peaks at mid-span, the deflection sags there.
    EXPECT_EQ(r.MaxOf(DiagramKind::M).X, 3000);
    EXPECT_NEAR(static_cast<double>(r.MaxOf(DiagramKind::M).Value), 15, 1e-12);
    EXPECT_EQ(r.MinOf(DiagramKind::P).X, 3000);
    EXPECT_EQ(r.MaxOf(DiagramKind::Q).X, 0);  // +5 first seen at the left end
    EXPECT_EQ(r.MinOf(DiagramKind::Q).X, 3000); // −5 first seen right of the force
    EXPECT_EQ(r.MaxRelProgib.X, 3000);
    EXPECT_NEAR(static_cast<double>(r.MaxRelProgib.Value),
                static_cast<double>(testing::DeflectionMM(45) / 6000), 1e-15);
}

TEST(RunExecute, ShearZeroBetweenDivisionPointsIsInsertedByInterpolation)
{
    // A propped cantilever: Q = 37,5 − 10·s vanishes at 3,75 m, between division points
    // 3744 and 3756; the moment changes sign twice inside the span.
    const Analysed run(Girder(6000, Fx, Hg).Uniform(0, 6000, -10).Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated);
    EXPECT_EQ(Flagged(r, &TSwitchPoint::QZero), std::set<int>{3750});
    // M = −45 + 37,5·s − 5·s² is zero at s = 1,5 and s = 6 (the hinged end, where it stays 0).
    EXPECT_EQ(Flagged(r, &TSwitchPoint::MZero), std::set<int>{1500});
    const auto it = std::find_if(r.SwitchPoints.begin(), r.SwitchPoints.end(),
                                 [](const TSwitchPoint& p) { return p.X == 3750; });
    ASSERT_NE(it, r.SwitchPoints.end());
    EXPECT_EQ(it->Node, 0);
    EXPECT_EQ(r.MaxOf(DiagramKind::M).X, 3750);
}

TEST(RunExecute, AGirderWithoutLoadsHasNothingMarked)
{
    const Analysed run(Girder(5000, Hg, Hg).Support(2500).Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated);
    EXPECT_EQ(r.InitParams, (TVector{0, 0, 0, 0}));
    EXPECT_EQ(r.SupportReactions.size(), 1u);
    EXPECT_EQ(r.SupportReactions[0].Value, 0);
    EXPECT_TRUE(Flagged(r, &TSwitchPoint::QZero).empty());
    EXPECT_TRUE(Flagged(r, &TSwitchPoint::MZero).empty());
    EXPECT_TRUE(Flagged(r, &TSwitchPoint::UZero).empty());
}

class CountingObserver final : public RunObserver {
public:
    void RunStarted() override { ++started; }
    void DiagramsChanged() override { ++repainted; }
    void RunFinished() override { ++finished; }
    int started = 0, repainted = 0, finished = 0;
};

struct MechanismCase {
    const char* name;
    Girder girder;
    const char* console; // empty when the scheme solves
};

const std::string kMechanism = "[12:00:00] - Изменяемая расчётная схема!Необходимо либо "
                               "установить дополнительную опору, либо исключить шарнир.";

class Mechanisms : public ::testing::TestWithParam<MechanismCase> {};

TEST_P(Mechanisms, CountAndSolution)
{
    const Analysed run(GetParam().girder.Doc());
    EXPECT_EQ(run.console.Text(), GetParam().console);
    const bool solved = std::string(GetParam().console).empty();
    EXPECT_EQ(run.result.Calculated, solved);
    EXPECT_EQ(run.result.EndReactions.empty(), !solved);
    if (!solved) {
        for (const auto& line : run.console.Lines()) {
            EXPECT_EQ(line.Style, TextStyle::Bold);
            EXPECT_EQ(line.Color, clRed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Girders, Mechanisms,
    ::testing::Values(
        // 1 + 1 + 0 − 1 = 1
        MechanismCase{"HingedHingedWithAHinge", Girder(6000, Hg, Hg).Hinge(3000).Force(1000, -1),
                      kMechanism.c_str()},
        // 0 + 0 + 1 − 0 = 1
        MechanismCase{"FreeFreeWithOneSupport", Girder(6000, Fr, Fr).Support(3000),
                      kMechanism.c_str()},
        // 0 + 0 + 2 − 0 = 2
        MechanismCase{"FreeFreeWithTwoSupports",
                      Girder(6000, Fr, Fr).Support(1000).Support(4000).Force(6000, -3), ""},
        // 3 + 0 + 0 − 0 = 3
        MechanismCase{"Cantilever", Girder(6000, Fx, Fr).Force(6000, -3), ""},
        // 3 + 0 + 0 − 1 = 2 passes the count but is still a mechanism
        MechanismCase{"CantileverWithAHinge", Girder(6000, Fx, Fr).Hinge(3000).Force(6000, -3),
                      kMechanism.c_str()},
        // Spans of 1 mm beside one of 10 km: an ill-conditioned system, but no mechanism
        MechanismCase{"OneMillimetreSpansBesideTenKilometres",
                      Girder(10000001, Hg, Hg).Support(1).Support(10000000).Uniform(0, 10000001, -1), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Hinged–fixed with a support at 2 m and hinges at 3,332, 4,206 and 8 m: 1 + 3 + 1 − 3 = 2
// passes the count, but the hinges at 3,332 and 4,206 hang between two rigid parts. In
// floating point the system is singular but for round-off; it must not be solved on that noise.
Girder SingularButForRoundOff() { return Girder(10000, Hg, Fx).Support(2000).Hinge(3332).Hinge(4206).Hinge(8000); }

struct RoundOffCase {
    const char* name;
    Girder girder;
};

class RoundOffMechanisms : public ::testing::TestWithParam<RoundOffCase> {};

TEST_P(RoundOffMechanisms, AreRefusedAsMechanisms)
{
    CountingObserver observer;
    const Analysed run(GetParam().girder.Doc(), &observer);
    EXPECT_EQ(run.console.Text(), kMechanism);
    EXPECT_FALSE(run.result.Calculated);
    EXPECT_TRUE(run.result.EndReactions.empty());
    EXPECT_TRUE(run.result.InitParams.empty()); // the diagrams show nothing
    EXPECT_FALSE(run.result.FLoads.empty() && run.result.MLoads.empty() && run.result.QLoads.empty());
    EXPECT_EQ(observer.repainted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Girders, RoundOffMechanisms,
    ::testing::Values(RoundOffCase{"ForceLeftOfTheSupport", SingularButForRoundOff().Force(1000, -10)},
                      RoundOffCase{"ForceAtTheFirstHinge", SingularButForRoundOff().Force(3332, -10)},
                      RoundOffCase{"MomentNearTheFixedEnd", SingularButForRoundOff().Moment(9000, 5)},
                      RoundOffCase{"UniformOnTheFirstSpan", SingularButForRoundOff().Uniform(0, 2000, -10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunExecute, FreeFreeReactionsBalanceTheLoad)
{
    const Analysed run(Girder(6000, Fr, Fr).Support(1000).Support(4000).Force(6000, -3).Force(2500, -9).Doc());
    ASSERT_TRUE(run.result.Calculated);
    long double sum = 0;
    for (const TPointValue& r : run.result.SupportReactions)
        sum += r.Value;
    EXPECT_NEAR(static_cast<double>(sum), 12, 1e-12);
}

TEST(SpanAt, SupportsDivideTheGirder)
{
    const Analysed hinged(Girder(6000, Hg, Hg).Support(2000).Uniform(0, 6000, -1).Doc());
    const AnalysisResult& h = hinged.result;
    EXPECT_EQ(h.SpanAt(0), 2000);
    EXPECT_EQ(h.SpanAt(2000), 2000); // a support belongs to the span on its left
    EXPECT_EQ(h.SpanAt(2001), 4000);
    EXPECT_EQ(h.SpanAt(6000), 4000);
    EXPECT_EQ(h.SpanAt(-1), -1);
    EXPECT_EQ(h.SpanAt(6001), -1);

    const Analysed overhangs(Girder(6000, Fr, Fr).Support(2000).Support(5000).Uniform(0, 6000, -1).Doc());
    const AnalysisResult& o = overhangs.result;
    EXPECT_EQ(o.SpanAt(1000), 2000); // the left overhang counts from x = 0
    EXPECT_EQ(o.SpanAt(3000), 3000);
    EXPECT_EQ(o.SpanAt(5500), 1000);

    const Analysed failed(Girder(6000, Fr, Fr).Support(3000).Doc());
    EXPECT_EQ(failed.result.SpanAt(1000), -1);
}

TEST(SpanAt, CantileverHasOneSpanAndTheTipGoverns)
{
    const Analysed run(Girder(6000, Fx, Fr).Force(6000, -10).Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated);
    for (const int x : {0, 1, 3000, 6000})
        EXPECT_EQ(r.SpanAt(x), 6000);
    EXPECT_EQ(r.MaxRelProgib.X, 6000);
    const long double tip = r.EpurP(6000, testing::TestSection()).Left;
    EXPECT_EQ(r.MaxRelProgib.Value, std::fabs(tip / 6000));
}

TEST(RunExecute, SelfWeightActsDownWhicheverWayOyPoints)
{
    const Analysed up(Girder(6000, Hg, Hg).SelfWeight().Doc());
    const Analysed down(Girder(6000, Hg, Hg).SelfWeight().OyDown().Doc());
    ASSERT_TRUE(up.result.Calculated);
    ASSERT_TRUE(down.result.Calculated);
    const long double q = 21.0L / 101.9716212978L;
    ASSERT_EQ(up.result.QLoads.size(), 1u);
    EXPECT_EQ(up.result.QLoads[0].Q1, -q);
    EXPECT_EQ(down.result.QLoads[0].Q1, q);
    EXPECT_NEAR(static_cast<double>(up.result.MaxOf(DiagramKind::M).Value),
                static_cast<double>(q * 36 / 8), 1e-12);
    for (const DiagramKind kind : kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        EXPECT_EQ(up.result.MaxValue[k].X, down.result.MaxValue[k].X) << k;
        EXPECT_NEAR(static_cast<double>(up.result.MaxValue[k].Value),
                    static_cast<double>(down.result.MaxValue[k].Value), 1e-12) << k;
        EXPECT_NEAR(static_cast<double>(up.result.MinValue[k].Value),
                    static_cast<double>(down.result.MinValue[k].Value), 1e-12) << k;
    }
}

TEST(RunExecute, SelfWeightUsesTheDoubledMassOfAPairedSection)
{
    Girder girder(6000, Hg, Hg);
    girder.SelfWeight().Doc().Section = model::DoubleSectionOn(testing::TestSection());
    const Analysed run(girder.Doc());
    EXPECT_EQ(run.result.QLoads.at(0).Q1, -42.0L / 101.9716212978L);
}

TEST(RunExecute, TrapezoidCaptionWithoutSeparatorReadsAsZero)
{
    Girder girder(6000, Hg, Hg);
    girder.Doc().AppendLoadRow({3, "5", {"1", "4"}});
    const Analysed run(girder.Doc());
    EXPECT_TRUE(run.result.Calculated);
    EXPECT_EQ(run.console.Text(), "");
    ASSERT_EQ(run.result.QLoads.size(), 1u);
    EXPECT_EQ(run.result.QLoads[0].Q1, 0);
    EXPECT_EQ(run.result.QLoads[0].Q2, 0);
    EXPECT_EQ(run.result.EndReactions[0].Q, 0);
}

TEST(RunExecute, ReadsTheListTextsInTheDisplayUnits)
{
    // Force in t, lengths in cm: 1 t ≈ 9,80665 kN at 300 cm; support at 150 cm.
    Girder girder(6000, Hg, Hg);
    model::TaskDocument& doc = girder.Doc();
    doc.Units.ForceUnit = model::ForceUnitNamed("t");
    doc.Units.LengthUnit = model::LengthUnitNamed("cm");
    doc.AppendLoadRow({0, "-1", {"300", "-"}});
    doc.AppendLoadRow({1, "2.5", {"450.5", "-"}});
    doc.AppendLoadRow({2, "-0,01", {"0", "600"}});
    doc.Supports.Add("150");
    const Analysed run(doc);
    ASSERT_TRUE(run.result.Calculated) << run.console.Text();
    const long double tf = model::ForceFactor("t");
    EXPECT_EQ(run.result.FLoads.at(0).X, 3000);
    EXPECT_EQ(run.result.FLoads.at(0).Value, -1 / tf);
    EXPECT_EQ(run.result.MLoads.at(0).X, 4505);
    EXPECT_EQ(run.result.MLoads.at(0).Value, model::MomentToKNm(2.5L, doc.Units));
    EXPECT_NEAR(static_cast<double>(run.result.MLoads.at(0).Value), static_cast<double>(2.5L / tf / 100), 1e-15);
    EXPECT_NEAR(static_cast<double>(run.result.QLoads.at(0).Q1), static_cast<double>(-0.01L * 100 / tf), 1e-15);
    EXPECT_EQ(run.result.SupportX, std::vector<int>{1500});
}

struct BadRowCase {
    const char* name;
    model::LoadRow row;
    const char* message;
};

class BadRows : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadRows, EndTheRunWithTheLoadMessage)
{
    Girder girder(6000, Hg, Hg);
    girder.Force(1000, -5);
    girder.Doc().AppendLoadRow(GetParam().row);
    girder.Force(2000, -5);
    CountingObserver observer;
    const Analysed run(girder.Doc(), &observer);
    ASSERT_EQ(run.console.Lines().size(), 1u);
    EXPECT_EQ(run.console.Lines()[0].Text,
              std::string("[12:00:00] - Ошибка заполнения массива нагрузок! ") + GetParam().message);
    EXPECT_EQ(run.console.Lines()[0].Style, TextStyle::Bold);
    EXPECT_EQ(run.console.Lines()[0].Color, clRed);
    EXPECT_FALSE(run.result.Calculated);
    EXPECT_TRUE(run.result.EndReactions.empty());
    EXPECT_EQ(run.result.FLoads.size(), 1u); // filled as far as the bad row
    EXPECT_EQ(observer.started, 1);
    EXPECT_EQ(observer.repainted, 0); // nothing repainted
    EXPECT_EQ(observer.finished, 1);  // but the cursor comes back
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRows,
    ::testing::Values(
        BadRowCase{"ValueNotANumber", {0, "abc", {"1", "-"}}, "\"abc\" не является правильным числом"},
        BadRowCase{"CoordinateNotANumber", {2, "-1", {"1", "x2"}}, "\"x2\" не является правильным числом"},
        BadRowCase{"ZeroLengthTrapezoid", {3, "1 : 2", {"2", "2"}},
                   "Деление на ноль: трапециевидная нагрузка нулевой длины"},
        BadRowCase{"UnknownKind", {7, "1", {"1", "-"}}, "Неизвестный вид нагрузки: 7"},
        BadRowCase{"MissingCoordinate", {2, "1", {"1"}}, "Нет координаты нагрузки \"1\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunExecute, ADeflectionBeyondTheBoundIsAnError)
{
    // A 10 km overhang on a section of almost no stiffness: the tip moves by more than
    // 1e15 mm, the guard against nearly singular systems.
    Girder girder(10000000, Fr, Fr);
    girder.Support(1).Support(2).Force(10000000, -1e6L);
    girder.Doc().Section.Jx = model::Fixed::FromRaw(1);
    const Analysed run(girder.Doc());
    EXPECT_EQ(run.console.Text(), "[12:00:00] - Ошибка! \r\nСлишком большой прогиб! ");
    EXPECT_FALSE(run.result.Calculated);
    EXPECT_TRUE(run.result.EndReactions.empty());
}

// Girders at and just past the limits of the analysis.
Girder WithSupports(int count)
{
    Girder girder((count + 1) * 1000, Hg, Hg);
    for (int i = 1; i <= count; ++i)
        girder.Support(i * 1000);
    return girder.Uniform(0, (count + 1) * 1000, -1);
}

Girder WithForces(int count)
{
    Girder girder(20000, Hg, Hg);
    for (int i = 0; i < count; ++i)
        girder.Force(1 + i % 19999, -0.5L);
    return girder;
}

struct SizeCase {
    const char* name;
    Girder girder;
    bool solved;
};

class SizeLimits : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeLimits, HoldAtTheLimitAndRefuseBeyond)
{
    CountingObserver observer;
    const Analysed run(GetParam().girder.Doc(), &observer);
    EXPECT_EQ(run.result.Calculated, GetParam().solved) << run.console.Text();
    if (GetParam().solved) {
        EXPECT_EQ(run.console.Text(), "");
        return;
    }
    const model::TaskDocument& doc = GetParam().girder.Doc();
    ASSERT_EQ(run.console.Lines().size(), 1u);
    EXPECT_EQ(run.console.Lines()[0].Text,
              "[12:00:00] - " + model::Format(model::Txt(65402),
                                              {static_cast<int>(doc.Supports.Count() + doc.Hinges.Count()),
                                               static_cast<int>(doc.LoadRows.size()),
                                               model::kMaxSupportsAndHinges, model::kMaxLoads}));
    EXPECT_EQ(run.console.Lines()[0].Color, clRed);
    EXPECT_TRUE(run.result.FLoads.empty() && run.result.SwitchPoints.empty());
    EXPECT_EQ(observer.repainted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Girders, SizeLimits,
    ::testing::Values(SizeCase{"ThousandSupports", WithSupports(model::kMaxSupportsAndHinges), true},
                      SizeCase{"OneSupportTooMany", WithSupports(model::kMaxSupportsAndHinges + 1), false},
                      SizeCase{"SupportsAndHingesTogether",
                               WithSupports(model::kMaxSupportsAndHinges).Hinge(500), false},
                      SizeCase{"TenThousandLoads", WithForces(model::kMaxLoads), true},
                      SizeCase{"OneLoadTooMany", WithForces(model::kMaxLoads + 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunExecute, AThousandSupportGirderBalancesItsLoad)
{
    const Analysed run(WithSupports(model::kMaxSupportsAndHinges).Doc());
    ASSERT_TRUE(run.result.Calculated);
    long double sum = run.result.EndReactions[0].Q + run.result.EndReactions[1].Q;
    for (const TPointValue& r : run.result.SupportReactions)
        sum += r.Value;
    EXPECT_NEAR(static_cast<double>(sum), 1001.0, 1e-9);
    // Equal spans of 1 m under 1 kN/m: the first inner support takes 8/7 ≈ 1,14 kN, the
    // others close to 1 kN.
    for (const TPointValue& r : run.result.SupportReactions)
        EXPECT_TRUE(r.Value > 0.9L && r.Value < 1.2L) << r.X << " " << static_cast<double>(r.Value);
}

TEST(RunExecuteOutResult, RunsTheReportStepAfterTheAnalysis)
{
    testing::Girder girder(6000, Hg, Hg);
    girder.Force(3000, -10);
    state::RecordingPane console, report;
    state::Messages messages(console, report);
    AnalysisResult result;
    bool calculatedWhenReported = false;
    RunExecuteOutResult(result, girder.Doc(), messages,
                        [&] { calculatedWhenReported = result.Calculated; });
    EXPECT_TRUE(calculatedWhenReported);
}

} // namespace
} // namespace kolvar::analysis
