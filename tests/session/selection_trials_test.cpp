// The selection solves the girder once and tries the profiles on that solution. It must come
// to what trying every profile with a whole analysis run comes to.
#include "analysis/section_trials.h"
#include "design/report.h"
#include "design/ry_by_flange.h"
#include "session/selection.h"
#include "report_fixture.h"

#include "girder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

namespace kolvar::session {
namespace {

using analysis::DiagramKind;
using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;
using testing::Profile;

// Channels and I-beams by ascending mass, webs from 4,5 to 8 mm.
design::TSort Profiles()
{
    design::TSort profiles = testing::SmallIBeams();
    for (const model::TS& heavier :
         {Profile("27", 31.5, 5010, 371, 210, 6), Profile("30", 36.5, 7080, 472, 268, 6.5),
          Profile("33", 42.2, 9840, 597, 339, 7), Profile("36", 48.6, 13380, 743, 423, 7.5),
          Profile("40", 57, 19062, 953, 545, 8)})
        profiles.push_back(heavier);
    return profiles;
}

struct TrialCase {
    const char* name;
    Girder girder;
    int progib;
};

Girder Scaled(Girder girder, bool selfWeight, bool paired)
{
    if (selfWeight)
        girder.SelfWeight();
    girder.Doc().DoubleSection = paired;
    return girder;
}

const TrialCase kCases[] = {
    {"SimpleSpanWithAForce", Girder(6000, Hg, Hg).Force(3000, -25), 250},
    {"ThreeContinuousSpans",
     Girder(18000, Hg, Hg).Support(6000).Support(12000).Uniform(0, 18000, -12).Trapezoid(12000, 15000, -4, -8), 200},
    {"GerberCantilever",
     Girder(12000, Fx, Fr).Support(8000).Hinge(5000).Moment(5000, -3).Force(12000, -6).Uniform(0, 12000, -3), 150},
    {"FixedEndsWithForces", Girder(9000, Fx, Fx).Force(2000, -30).Force(6500, -40).Moment(4500, 12), 400},
    {"LongOverhangsOyDown",
     Girder(14000, Fr, Fr).Support(3000).Support(11000).Uniform(0, 14000, 8).Force(0, 5).OyDown(), 300},
};

// What the selection did before it reused the solution: a whole run per profile.
std::optional<int> ChoiceByWholeRuns(Session session)
{
    state::RecordingPane console, report;
    state::Messages messages(console, report);
    const design::TSort& profiles = session.AllSort.at(static_cast<std::size_t>(session.SortamentIndex)).Sort;
    model::TaskDocument& doc = session.Document;
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        doc.Section = model::ApplyDoubleSection(profiles[k], doc.DoubleSection);
        RunExecuteOutResult(session, messages);
        // The verdict of the whole run's report: the selection must judge as the report does.
        if (session.State.IsSectionOk)
            return static_cast<int>(k);
    }
    return std::nullopt;
}

Session SessionFor(const TrialCase& c, bool selfWeight, bool paired)
{
    Session session = testing::ReportSession(Scaled(c.girder, selfWeight, paired));
    session.AllSort = {{"Двутавры", Profiles()}};
    session.Document.Progib = c.progib;
    session.State.AppName = "Kolvar";
    return session;
}

TEST(SelectionTrials, GiveTheExtremaOfAWholeRun)
{
    for (const TrialCase& c : kCases)
        for (const bool selfWeight : {false, true}) {
            const Session session = SessionFor(c, selfWeight, false);
            const auto trials = analysis::SectionTrials::Prepare(session.Document);
            ASSERT_TRUE(trials) << c.name;
            for (const bool paired : {false, true})
                for (const model::TS& profile : Profiles()) {
                    model::TaskDocument doc = session.Document;
                    doc.Section = model::ApplyDoubleSection(profile, paired);
                    const testing::Analysed run(doc);
                    ASSERT_TRUE(run.result.Calculated) << c.name;
                    const std::optional<analysis::SectionTrial> trial = trials->Try(doc.Section);
                    ASSERT_TRUE(trial) << c.name;
                    const analysis::DiagramExtrema* tried = &trial->Extrema;
                    const std::string where = std::string(c.name) + " " + doc.Section.Name +
                                              (selfWeight ? " with self weight" : "");
                    for (const DiagramKind kind : analysis::kAllDiagramKinds) {
                        const auto& whole = run.result;
                        const long double scale = std::max<long double>(
                            1e-9L, analysis::MaxAbs(whole.MaxOf(kind), whole.MinOf(kind)));
                        const long double sign = kind == DiagramKind::S ? 1 : whole.FSgn;
                        // Equal values may stand at several points (a symmetric girder, zero
                        // at both supports): there round-off decides which comes first, so
                        // the whole run must show the same value where the trial found it.
                        const auto sameExtremum = [&](const analysis::TPointValue& trial,
                                                      const analysis::TPointValue& reference) {
                            const analysis::TDiagValue there = whole.Epur(kind, trial.X, doc.Section);
                            const long double tolerance = 1e-10L * scale;
                            return std::fabs(trial.Value - reference.Value) <= tolerance &&
                                   (trial.X == reference.X ||
                                    std::fabs(there.Left * sign - reference.Value) <= tolerance ||
                                    std::fabs(there.Right * sign - reference.Value) <= tolerance);
                        };
                        EXPECT_TRUE(sameExtremum(tried->MaxOf(kind), whole.MaxOf(kind)))
                            << where << " kind " << static_cast<int>(kind) << ": max at " << tried->MaxOf(kind).X
                            << " instead of " << whole.MaxOf(kind).X;
                        EXPECT_TRUE(sameExtremum(tried->MinOf(kind), whole.MinOf(kind)))
                            << where << " kind " << static_cast<int>(kind) << ": min at " << tried->MinOf(kind).X
                            << " instead of " << whole.MinOf(kind).X;
                    }
                    EXPECT_EQ(tried->MaxRelProgib.X, run.result.MaxRelProgib.X) << where;
                    EXPECT_NEAR(static_cast<double>(tried->MaxRelProgib.Value),
                                static_cast<double>(run.result.MaxRelProgib.Value),
                                static_cast<double>(1e-10L * run.result.MaxRelProgib.Value))
                        << where;
                }
        }
}

TEST(SelectionTrials, ChooseAsWholeRunsDoAndLeaveTheSameReport)
{
    std::set<int> chosen;
    for (const TrialCase& c : kCases)
        for (const bool selfWeight : {false, true})
            for (const bool paired : {false, true}) {
                const std::string where = std::string(c.name) + (selfWeight ? " self weight" : "") +
                                          (paired ? " paired" : "");
                const model::ScopedDecimalSeparator comma(',');
                Session session = SessionFor(c, selfWeight, paired);
                const std::optional<int> expected = ChoiceByWholeRuns(session);

                state::RecordingPane console, report;
                state::Messages messages(console, report, [] { return std::string("12:00:00"); });
                state::ScriptedMessageBox messageBox;
                const SelectionOutcome outcome = btNeedProfilClick(session, messages, messageBox);
                EXPECT_EQ(outcome.ChosenIndex, expected) << where;
                EXPECT_EQ(outcome.Error, "") << where;
                EXPECT_EQ(console.Text(), "") << where;
                chosen.insert(expected.value_or(-1));

                // The report the selection leaves is the report of its profile chosen by hand.
                Session byHand = SessionFor(c, selfWeight, paired);
                state::RecordingPane handConsole, handReport;
                state::Messages handMessages(handConsole, handReport);
                sgSortamentClick(byHand, expected ? *expected + 1 : static_cast<int>(Profiles().size()),
                                 handMessages);
                EXPECT_EQ(session.Report.Lines(), byHand.Report.Lines()) << where;
                EXPECT_EQ(session.State.IsSectionOk, byHand.State.IsSectionOk) << where;
            }
    // The table is only worth something if the choices differ.
    EXPECT_GE(chosen.size(), 4u);
}

TEST(SelectionTrials, AGirderWithoutARegularSolutionGetsWholeRuns)
{
    // A mechanism: every profile is run in full, each run telling so on the console, as
    // before; with no result nothing is checked, so no profile passes.
    Session session = testing::ReportSession(Girder(6000, Hg, Hg).Hinge(3000).Force(1000, -1));
    session.AllSort = {{"Двутавры", Profiles()}};
    EXPECT_FALSE(analysis::SectionTrials::Prepare(session.Document));
    EXPECT_FALSE(ChoiceByWholeRuns(session));
    state::RecordingPane console, report;
    state::Messages messages(console, report);
    state::ScriptedMessageBox messageBox;
    const SelectionOutcome outcome = btNeedProfilClick(session, messages, messageBox);
    EXPECT_FALSE(outcome.ChosenIndex);
    EXPECT_EQ(messageBox.Asked().size(), 1u);
    // One line per profile run and one for the run of the last profile at the end.
    EXPECT_EQ(console.Lines().size(), Profiles().size() + 1);
}

} // namespace
} // namespace kolvar::session
