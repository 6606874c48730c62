// The code of the task as a change of the task, and the deflection limit by span on solved
// girders against their closed forms.
#include "session/design_code_commands.h"
#include "session/selection.h"
#include "session/task_changes.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace kolvar::session {
namespace {

using model::DesignCode;
using model::DeflectionLimitRule;
using testing::Fr;
using testing::Fx;
using testing::Hg;

struct DesignCodeChange : ::testing::Test {
    explicit DesignCodeChange(const testing::Girder& girder = testing::Girder(6000, Hg, Hg).Force(3000, -10))
        : session(testing::ReportSession(girder))
    {
        session.State.IsFirstLangApply = false;
        RunExecuteOutResult(session, messages);
    }
    const design::Check& Deflection() const { return *session.Design.Find("deflection"); }

    Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

// The code is one undoable change; the grade goes over by name, a grade the new list lacks
// is told and the first grade taken.
TEST_F(DesignCodeChange, TheCodeIsAnUndoableChangeThatTakesTheGradeByName)
{
    session.Steel.SteelIndex = 6; // C345; the section's tf is unknown: Ry by the 5,2 mm web
    RunExecuteOutResult(session, messages);
    EXPECT_EQ(session.RyStatusText, "Ry = 335 МПа");
    ChangeDesignCode(session, DesignCode::Sp16, messages);
    EXPECT_EQ(session.Document.Code, DesignCode::Sp16);
    EXPECT_EQ(session.Steel.SteelIndex, 3) << "C345 of the SP 16 list";
    EXPECT_EQ(session.RyStatusText, "Ry = 340 МПа");
    EXPECT_EQ(session.Design.Find("bending")->Clause, "8.2.1 (41)");
    EXPECT_TRUE(session.State.IsDataChanged);

    ASSERT_TRUE(Undo(session, messages));
    EXPECT_EQ(session.Document.Code, DesignCode::Snip);
    EXPECT_EQ(session.Steel.SteelIndex, 6);
    EXPECT_EQ(session.Design.Find("bending")->Clause, "5.12 (28)");
    EXPECT_FALSE(session.State.IsDataChanged);

    session.Steel.SteelIndex = 1; // C235
    ChangeDesignCode(session, DesignCode::Sp16, messages);
    EXPECT_EQ(session.Steel.SteelIndex, 1);
    EXPECT_NE(console.Text().find("Марки \"C235\" нет в списке марок СП 16.13330.2017: выбрана \"C245\""),
              std::string::npos)
        << console.Text();
}

// The plastic option and the deflection rule are changes of the task too.
TEST_F(DesignCodeChange, PlasticAndDeflectionRuleAreChangesOfTheTask)
{
    ChangePlastic(session, true, messages);
    EXPECT_TRUE(session.Document.Plastic);
    ChangeDeflectionRule(session, DeflectionLimitRule::BySpan, messages);
    EXPECT_EQ(session.Document.DeflectionRule, DeflectionLimitRule::BySpan);
    EXPECT_TRUE(Deflection().Span);
    ASSERT_TRUE(Undo(session, messages));
    ASSERT_TRUE(Undo(session, messages));
    EXPECT_FALSE(session.Document.Plastic);
    EXPECT_FALSE(Deflection().Span);
    EXPECT_FALSE(session.State.IsDataChanged);
}

// A simple beam of 6 m under 10 kN/m: f = 5qL⁴/(384EI) = 5·10·6⁴/(384·3790,4) = 44,520 mm
// against fu(6 m) = 30 mm of the table.
struct UniformBeam : DesignCodeChange {
    UniformBeam() : DesignCodeChange(testing::Girder(6000, Hg, Hg).Uniform(0, 6000, -10)) {}
};
TEST_F(UniformBeam, DeflectionBySpanOfASimpleBeam)
{
    ChangeDeflectionRule(session, DeflectionLimitRule::BySpan, messages);
    const design::Check& check = Deflection();
    ASSERT_EQ(check.Status, design::CheckStatus::Evaluated);
    ASSERT_TRUE(check.Span);
    EXPECT_NEAR(check.Span->Deflection, 5 * 10 * 1296 / (384 * testing::kTestEI) * 1000, 1e-6);
    EXPECT_NEAR(check.Span->Limit, 30, 1e-12);
    EXPECT_EQ(check.X, 3000);
    EXPECT_FALSE(check.Passes());
    EXPECT_FALSE(check.Span->Part.Cantilever);
    // The report names the span.
    const std::string text = session.Report.Text();
    const std::size_t named = text.find("(пролёт 0...6");
    ASSERT_NE(named, std::string::npos) << text;
    EXPECT_NE(text.find("fu = 30", named), std::string::npos) << text;
}

// A cantilever of 3 m under 10 kN at its end: f = PL³/(3EI) = 10·27/(3·3790,4) = 23,744 mm,
// judged against fu of twice its reach (6 m: 30 mm), not of its reach (3 m: 20 mm).
struct Cantilever : DesignCodeChange {
    Cantilever() : DesignCodeChange(testing::Girder(3000, Fx, Fr).Force(3000, -10)) {}
};
TEST_F(Cantilever, DeflectionBySpanTakesTwiceTheReach)
{
    ChangeDeflectionRule(session, DeflectionLimitRule::BySpan, messages);
    const design::Check& check = Deflection();
    ASSERT_TRUE(check.Span);
    EXPECT_TRUE(check.Span->Part.Cantilever);
    EXPECT_NEAR(check.Span->Deflection, 10 * 27 / (3 * testing::kTestEI) * 1000, 1e-6);
    EXPECT_NEAR(check.Span->Limit, 30, 1e-12);
    EXPECT_EQ(check.X, 3000);
    EXPECT_TRUE(check.Passes());
    EXPECT_NEAR(check.Demand, check.Span->Deflection / 6000, 1e-15);
}

// The selection judges each profile by the code of the task, with that code's Ry. A 6 m beam
// under 16,9333 kN at mid-span: M = 25,4 kN·m, σ = 254 MPa in a profile of Wx = 100 cm³.
// C345 at a 10,2 mm flange: Ry·γc = 315·0,8 = 252 by SNiP (fails), 320·0,8 = 256 by SP 16
// (passes); the heavier second profile passes both.
TEST(DesignCodeSelection, TheSelectionFollowsTheCode)
{
    const auto profile = [](const char* name, double q, double Wx) {
        model::TS s = testing::Profile(name, q, Wx * 10, Wx, Wx * 0.57, 5);
        s.Geometry[model::GeometryColumn::H] = model::Fixed::FromReal(200);
        s.Geometry[model::GeometryColumn::B] = model::Fixed::FromReal(100);
        s.Geometry[model::GeometryColumn::Tf] = model::Fixed::FromReal(10.2L);
        return s;
    };
    for (const DesignCode code : {DesignCode::Snip, DesignCode::Sp16}) {
        Session session = testing::ReportSession(testing::Girder(6000, Hg, Hg).Force(3000, -16.9333333333L));
        session.AllSort = {{"Двутавры", {profile("A", 20, 100), profile("B", 30, 110)}}};
        session.Document.Progib = 100; // the deflection does not decide here
        session.Document.Code = code;
        session.Steel.SteelIndex = *design::GradeIndexIn(session.Steel, "C345", code);
        state::RecordingPane console, report;
        state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
        state::ScriptedMessageBox box;
        const SelectionOutcome outcome = btNeedProfilClick(session, messages, box);
        ASSERT_TRUE(outcome.ChosenIndex) << model::DesignCodeWord(code);
        EXPECT_EQ(*outcome.ChosenIndex, code == DesignCode::Sp16 ? 0 : 1) << model::DesignCodeWord(code);
        EXPECT_EQ(session.RyStatusText, code == DesignCode::Sp16 ? "Ry = 320 МПа" : "Ry = 315 МПа");
    }
}

} // namespace
} // namespace kolvar::session
