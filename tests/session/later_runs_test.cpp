// Runs handed to the session's runner: the change point returns before the run, the views get
// the result when it is installed, and a newer change supersedes an older run. The runner here
// is a queue the test empties by hand, so every interleaving is exact.
#include "session/task_changes.h"

#include "analysis/calc_epur.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace kolvar::session {
namespace {

using testing::Girder;
using testing::Hg;

struct QueueRunner final : ResultRunner {
    struct Job {
        std::function<void()> work, done;
    };
    void Run(std::function<void()> work, std::function<void()> done) override
    {
        jobs.push_back({std::move(work), std::move(done)});
    }
    // The oldest work and then its done, as the window's thread would see them.
    void FinishOne()
    {
        ASSERT_FALSE(jobs.empty());
        Job job = std::move(jobs.front());
        jobs.pop_front();
        job.work();
        job.done();
    }
    std::deque<Job> jobs;
};

struct RecordingView final : SessionView {
    void TaskChanged(ChangeSet what) override { told.push_back(what); }
    std::vector<ChangeSet> told;
};

// A simply supported span of 6 m with one force F at a: |M|max = |F|·a·(L − a) / L.
model::TaskDocument SimpleSpan(int a, long double F) { return Girder(6000, Hg, Hg).Force(a, F).Doc(); }
long double ClosedFormMoment(int a, long double F) { return std::abs(F) * a / 1000.0L * (6000 - a) / 1000.0L / 6; }

long double LargestMoment(const Session& session)
{
    return analysis::MaxAbs(session.Result.MaxOf(analysis::DiagramKind::M),
                            session.Result.MinOf(analysis::DiagramKind::M));
}

struct LaterRuns : ::testing::Test {
    LaterRuns()
    {
        session.Document = SimpleSpan(1500, -10);
        session.State.AppName = "Kolvar";
        session.DateTimeNow = [] { return std::string("13.12.2026 10:00:00"); };
        RefreshResults(session, messages, Touched::Task);
        StartNewHistory(session);
        // Every task counts as large from here on.
        session.Runner = &runner;
        session.RunsLaterFrom = 0;
        session.AddView(&view);
    }

    ChangeOutcome MoveForce(int a, long double F)
    {
        return ApplyChange(session,
                           {ChangeKind::EditLoad,
                            [=](TaskState& state) {
                                state.Document = SimpleSpan(a, F);
                                return std::string();
                            }},
                           messages);
    }

    model::ScopedDecimalSeparator comma{','};
    Session session;
    QueueRunner runner;
    RecordingView view;
    state::RecordingPane console, unused;
    state::Messages messages{console, unused, [] { return std::string("12:00:00"); }};
};

TEST_F(LaterRuns, AChangeReturnsBeforeItsRunAndTheViewsGetTheResultWhenItIsInstalled)
{
    const std::string reportBefore = session.Report.Text();
    ASSERT_NEAR(LargestMoment(session), ClosedFormMoment(1500, -10), 1e-9);

    ASSERT_TRUE(MoveForce(3000, -20).Changed);
    // The task, the history and the unsaved flag follow at once; the result does not.
    EXPECT_TRUE(session.ResultPending());
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_EQ(session.History.UndoKind(), ChangeKind::EditLoad);
    ASSERT_EQ(view.told.size(), 1u);
    EXPECT_TRUE(view.told[0].Has(Touched::Loads));
    EXPECT_FALSE(view.told[0].Has(Touched::Results));
    EXPECT_EQ(session.Report.Text(), reportBefore);
    ASSERT_EQ(runner.jobs.size(), 1u);

    runner.FinishOne();
    EXPECT_FALSE(session.ResultPending());
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(3000, -20), 1e-9);
    EXPECT_NE(session.Report.Text(), reportBefore);
    ASSERT_EQ(view.told.size(), 2u);
    EXPECT_TRUE(view.told[1].Has(Touched::Results));
    EXPECT_TRUE(view.told[1].Has(Touched::Loads));
    EXPECT_TRUE(runner.jobs.empty());
}

// Changes made while a run is on the runner wait for it; its result is never installed,
// and one run of the newest state follows, however many changes came meanwhile.
TEST_F(LaterRuns, NewerChangesSupersedeTheRunInFlight)
{
    ASSERT_TRUE(MoveForce(3000, -20).Changed);
    ASSERT_TRUE(MoveForce(2000, -30).Changed);
    ASSERT_TRUE(MoveForce(1000, -40).Changed);
    EXPECT_EQ(runner.jobs.size(), 1u);

    runner.FinishOne(); // the first change's run: dropped
    EXPECT_TRUE(session.ResultPending());
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(1500, -10), 1e-9);
    EXPECT_EQ(view.told.size(), 3u);
    ASSERT_EQ(runner.jobs.size(), 1u);

    runner.FinishOne();
    EXPECT_FALSE(session.ResultPending());
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(1000, -40), 1e-9);
    ASSERT_EQ(view.told.size(), 4u);
    EXPECT_TRUE(view.told[3].Has(Touched::Results));
    EXPECT_TRUE(runner.jobs.empty());
}

TEST_F(LaterRuns, UndoAndRedoWhileARunIsPendingEndOnTheirOwnState)
{
    ASSERT_TRUE(MoveForce(3000, -20).Changed);
    ASSERT_TRUE(Undo(session, messages));
    EXPECT_FALSE(session.State.IsDataChanged);
    runner.FinishOne();
    runner.FinishOne();
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(1500, -10), 1e-9);

    ASSERT_TRUE(Redo(session, messages));
    EXPECT_TRUE(session.State.IsDataChanged);
    runner.FinishOne();
    EXPECT_FALSE(session.ResultPending());
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(3000, -20), 1e-9);
}

// A task that became small is run at once; the large state's late run must not overwrite it.
TEST_F(LaterRuns, ARunAtOnceIsNeverOverwrittenByALateRun)
{
    ASSERT_TRUE(MoveForce(3000, -20).Changed);
    session.RunsLaterFrom = 1000;
    ASSERT_TRUE(MoveForce(2000, -30).Changed);
    EXPECT_FALSE(session.ResultPending());
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(2000, -30), 1e-9);
    // The views are told everything the pending change touched, with the result.
    ASSERT_EQ(view.told.size(), 2u);
    EXPECT_TRUE(view.told[1].Has(Touched::Results));
    EXPECT_TRUE(view.told[1].Has(Touched::Loads));

    runner.FinishOne();
    EXPECT_NEAR(LargestMoment(session), ClosedFormMoment(2000, -30), 1e-9);
    EXPECT_EQ(view.told.size(), 2u);
    EXPECT_TRUE(runner.jobs.empty());
}

// The console lines of a run reach the console with its result, and a dropped run's never.
TEST_F(LaterRuns, ConsoleLinesComeWithTheInstalledResultOnly)
{
    const auto mechanism = [this](int a) {
        return ApplyChange(session,
                           {ChangeKind::ClearSupports,
                            [=](TaskState& state) {
                                // Free at both ends with no support: a mechanism.
                                state.Document = Girder(6000 + a, model::FixingKind::Free, model::FixingKind::Free)
                                                     .Force(a, -10)
                                                     .Doc();
                                return std::string();
                            }},
                           messages);
    };
    const std::size_t before = console.Lines().size();
    ASSERT_TRUE(mechanism(1000).Changed);
    ASSERT_TRUE(mechanism(2000).Changed);
    EXPECT_EQ(console.Lines().size(), before);
    runner.FinishOne();
    EXPECT_EQ(console.Lines().size(), before);
    runner.FinishOne();
    EXPECT_GT(console.Lines().size(), before);
    EXPECT_FALSE(session.Result.Calculated);
}

} // namespace
} // namespace kolvar::session
