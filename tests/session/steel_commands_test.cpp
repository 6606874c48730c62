/*
 * Tests the session's steel-choice commands: picking a steel index or entering a user Ry value,
 * and whether each rebuilds the report, updates the status text or logs an error. The fixture
 * builds a 6000-long hinged girder with one force, clears the first-language-apply flag and runs
 * the analysis, so commands act on computed results.
 */
#include "session/steel_commands.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace kolvar::session {
namespace {

struct SteelCommands : ::testing::Test {
    SteelCommands()
    {
        session = testing::ReportSession(
            testing::Girder(6000, model::FixingKind::Hinged, model::FixingKind::Hinged).Force(3000, -10));
        // Cleared so steel changes may rebuild the report; the second test sets it again to show
        // the rebuild is skipped.
        session.State.IsFirstLangApply = false;
        analysis::RunExecute(session.Result, session.Document, messages);
    }
    Session session;
    state::RecordingPane console, report;
    // A fixed clock makes the console's timestamp prefix exact for text comparison.
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

TEST_F(SteelCommands, ChoosingTheUserValueDoesNotRebuildTheReport)
{
    EXPECT_TRUE(cbSteelChange(session, design::kUserSteelIndex, messages).UserValueEnabled);
    EXPECT_EQ(session.Steel.SteelIndex, design::kUserSteelIndex);
    // Choosing the user index only enables entry; the report stays empty until a value is set.
    EXPECT_TRUE(session.Report.Lines().empty());
    EXPECT_TRUE(session.State.IsDataChanged);

    cbSteelChange(session, 6, messages);
    EXPECT_EQ(session.RyStatusText, "Ry = 335 МПа");
    EXPECT_FALSE(session.Report.Lines().empty());
}

TEST_F(SteelCommands, NoReportWhileTheFirstLanguageApplyIsPending)
{
    session.State.IsFirstLangApply = true;
    cbSteelChange(session, 2, messages);
    EXPECT_EQ(session.Steel.SteelIndex, 2);
    EXPECT_TRUE(session.Report.Lines().empty());
}

TEST_F(SteelCommands, AnUnacceptableUserValueIsReportedAndChangesNothing)
{
    cbSteelChange(session, design::kUserSteelIndex, messages);
    // 1000.6 is rejected for not being below 1000, and the report stays empty.
    EXPECT_FALSE(btSetRyClick(session, 1000.6L, messages));
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].Text, "[12:00:00] - Ошибка! Ry должен быть < 1000 МПа!");
    EXPECT_EQ(console.Lines()[0].Style, state::TextStyle::Bold);
    EXPECT_EQ(console.Lines()[0].Color, state::clRed);
    EXPECT_TRUE(session.Report.Lines().empty());

    EXPECT_TRUE(btSetRyClick(session, 300.4L, messages));
    // 300.4 is accepted and shown as the whole number 300.
    EXPECT_EQ(session.RyStatusText, "Ry = 300 МПа");
}

} // namespace
} // namespace kolvar::session
