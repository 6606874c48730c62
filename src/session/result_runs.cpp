/*
 * Schedules analysis and report runs on the session's runner. Each request advances a counter, and
 * each run works on a detached copy of the session with recording panes of its own. At most one
 * run is in flight at a time. When it finishes, its results are installed only if it belongs to
 * the latest request; otherwise a waiting request starts a fresh run. Recorded console lines are
 * replayed into the live console, and the views are told what changed plus Results.
 */
#include "session/result_runs.h"

#include "session/results.h"

#include <memory>
#include <utility>

namespace kolvar::session {

namespace {

// One run on the runner: a copy of the session with panes of its own.
struct LaterRun {
    // The number is taken when the run is built, so any later request or drop makes the run stale.
    // Lines written to the report pane are never read.
    LaterRun(const Session& live, const state::Messages& liveMessages, bool reportOnly)
        : Copy(DetachedCopy(live)), Messages(liveMessages.WithPanes(Console, UnusedReport)),
          Number(live.Runs.Latest), ReportOnly(reportOnly)
    {
    }
    Session Copy;
    state::RecordingPane Console;
    state::RecordingPane UnusedReport;
    state::Messages Messages;
    std::uint64_t Number;
    bool ReportOnly;
};

void StartLaterRun(Session& session);

void FinishLaterRun(Session& session, LaterRun& run)
{
    ResultRuns& runs = session.Runs;
    runs.InFlight = false;
    if (!runs.Pending || run.Number != runs.Latest) {
        // Superseded: a newer request waits for the runner, or a run at once came after.
        if (runs.Pending)
            StartLaterRun(session);
        return;
    }
    // Only these results and the section flag move from the copy; the rest of the copy goes with
    // the run.
    session.Result = std::move(run.Copy.Result);
    session.Design = std::move(run.Copy.Design);
    session.Report = std::move(run.Copy.Report);
    session.RyStatusText = std::move(run.Copy.RyStatusText);
    session.State.IsSectionOk = run.Copy.State.IsSectionOk;
    // Console points to the messages of the last request, so the recorded lines go to whichever
    // console asked last.
    if (runs.Console)
        for (const state::RecordingPane::Line& line : run.Console.Lines())
            runs.Console->ConsolePane().AddLine(line.Text, line.Style, line.Color);
    const ChangeSet what = runs.What | Touched::Results;
    // The request state is cleared before the views are told, so a request made from TaskChanged
    // starts afresh.
    runs.Pending = false;
    runs.What = {};
    runs.ReportOnly = false;
    session.ForEachView([what](SessionView& view) { view.TaskChanged(what); });
}

void StartLaterRun(Session& session)
{
    ResultRuns& runs = session.Runs;
    // The run is shared so that both callbacks keep the copy alive until the finish has run; the
    // finish holds the session by reference, so the session must outlive the runner's work.
    auto run = std::make_shared<LaterRun>(session, *runs.Console, runs.ReportOnly);
    runs.InFlight = true;
    session.Runner->Run([run] { RunResults(run->Copy, run->Messages, run->ReportOnly); },
                        [&session, run] { FinishLaterRun(session, *run); });
}

} // namespace

bool RunsLater(const Session& session)
{
    if (!session.Runner)
        return false;
    const model::TaskDocument& doc = session.Document;
    // Counts load rows, supports and hinges: with RunsLaterFrom at 50, a task of 40 loads, 8
    // supports and 2 hinges (50 in all) goes to the runner.
    return doc.LoadRows.size() + doc.Supports.Count() + doc.Hinges.Count() >= session.RunsLaterFrom;
}

void RequestLaterRun(Session& session, state::Messages& messages, ChangeSet what, bool reportOnly)
{
    ResultRuns& runs = session.Runs;
    // A report alone suffices only while the shown analysis is the task's.
    runs.ReportOnly = runs.Pending ? runs.ReportOnly && reportOnly : reportOnly;
    runs.Pending = true;
    // Each request advances Latest, so a run already in flight, which has an older number, cannot
    // install its results.
    ++runs.Latest;
    runs.What |= what;
    runs.Console = &messages;
    session.ForEachView([what](SessionView& view) { view.TaskChanged(what); });
    // With a run in flight, the request only waits; FinishLaterRun starts it.
    if (!runs.InFlight)
        StartLaterRun(session);
}

ChangeSet DropLaterRuns(Session& session)
{
    ResultRuns& runs = session.Runs;
    const ChangeSet what = runs.What;
    // Advancing Latest makes the run in flight stale, and with Pending false its finish neither
    // installs results nor starts another run.
    ++runs.Latest;
    runs.Pending = false;
    runs.What = {};
    runs.ReportOnly = false;
    return what;
}

} // namespace kolvar::session
