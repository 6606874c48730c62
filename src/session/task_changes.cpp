/*
 * Funnels every edit of the task through one path: a change's rule runs on a copy of the task
 * state, and only an accepted copy that differs is installed into the session, recorded in the
 * undo history and followed by a run of the analysis and report. Settings changes follow the same
 * copy, compare and install path on the program options, without touching the history. Undo and
 * redo install a state taken from the history and always refresh. RefreshResults either hands the
 * run to a later one or runs it now, then tells every view what changed.
 */
#include "session/task_changes.h"

#include "session/result_runs.h"
#include "session/results.h"
#include "model/error.h"

namespace kolvar::session {

namespace {

// The state is moved in, so the titles must be read from session.Document and not from the
// moved-from state.
void Install(Session& session, TaskState state)
{
    session.Document = std::move(state.Document);
    session.SortamentIndex = state.SortamentIndex;
    session.SortamentRow = state.SortamentRow;
    session.Steel.SteelIndex = state.SteelIndex;
    session.Steel.UserRy = state.UserRy;
    // The report prints the titles of the task it was given.
    session.State.ProjectName = session.Document.KolvarProject;
    session.State.ObjectName = session.Document.KolvarObject;
    session.State.StructureName = session.Document.KolvarStructure;
}

// An empty text means acceptance, so an exception with an empty what() becomes "?" and still
// counts as a refusal; exceptions not derived from std::exception are not caught.
std::string RunRule(const std::function<std::string()>& rule)
{
    try {
        return rule();
    } catch (const std::exception& error) {
        const std::string text = error.what();
        return text.empty() ? std::string("?") : text;
    }
}

} // namespace

TaskState CurrentTaskState(const Session& session)
{
    return {session.Document, session.SortamentIndex, session.SortamentRow, session.Steel.SteelIndex,
            session.Steel.UserRy};
}

ChangeOutcome ApplyChange(Session& session, const TaskChange& change, state::Messages& messages)
{
    // `before` is kept for the history while the rule edits only `after`, so a refusal returns
    // before anything in the session is touched.
    TaskState before = CurrentTaskState(session);
    TaskState after = before;
    // A change without a rule is accepted and leaves the state equal.
    const std::string error = RunRule([&] { return change.Apply ? change.Apply(after) : std::string(); });
    if (!error.empty())
        return {false, false, error};

    // A new task or opened file skips the equality test, so it always clears the history and is
    // installed even when identical.
    const bool replacesTask = change.Kind == ChangeKind::NewTask || change.Kind == ChangeKind::OpenFile;
    if (!replacesTask && after == before)
        return {true, false, {}};
    if (change.Kind != ChangeKind::Selection)
        session.Trail.reset();
    if (replacesTask)
        session.History.Clear();
    else
        session.History.Record(change.Kind, std::move(before));
    Install(session, std::move(after));
    // Without Rebuild nothing runs, but the changed mark still follows the history and the views
    // are told.
    if (change.Rebuild) {
        RefreshResults(session, messages, TouchedBy(change.Kind), ReportOnly(change.Kind));
    } else {
        session.State.IsDataChanged = !session.History.AtSavedState();
        const ChangeSet what = TouchedBy(change.Kind);
        session.ForEachView([what](SessionView& view) { view.TaskChanged(what); });
    }
    return {true, true, {}};
}

ChangeOutcome ApplySettingsChange(Session& session,
                                  const std::function<std::string(state::ProgramOptions&)>& rule,
                                  state::Messages& messages, bool reportOnly)
{
    state::ProgramOptions options = session.Options;
    const std::string error = RunRule([&] { return rule(options); });
    if (!error.empty())
        return {false, false, error};
    if (options == session.Options)
        return {true, false, {}};
    session.Options = std::move(options);
    RefreshResults(session, messages, Touched::Settings, reportOnly);
    return {true, true, {}};
}

namespace {

// One step back or forward through the history: the state it names is installed and run.
bool Step(Session& session, state::Messages& messages,
          std::optional<ChangeHistory::Entry> (ChangeHistory::*take)(TaskState))
{
    // The history receives the current state in exchange for the one to return to; an empty result
    // means there is nothing to step to, and the session stays as it was.
    std::optional<ChangeHistory::Entry> entry = (session.History.*take)(CurrentTaskState(session));
    if (!entry)
        return false;
    Install(session, std::move(entry->State));
    session.Trail.reset();
    RefreshResults(session, messages, TouchedBy(entry->Kind) | Touched::History);
    return true;
}

} // namespace

bool Undo(Session& session, state::Messages& messages) { return Step(session, messages, &ChangeHistory::TakeUndo); }

bool Redo(Session& session, state::Messages& messages) { return Step(session, messages, &ChangeHistory::TakeRedo); }

void RefreshResults(Session& session, state::Messages& messages, ChangeSet what, bool reportOnly)
{
    // The changed mark follows the history's saved point, so undoing back to the saved state
    // clears it.
    session.State.IsDataChanged = !session.History.AtSavedState();
    if (RunsLater(session)) {
        RequestLaterRun(session, messages, what, reportOnly);
        return;
    }
    // A run at once after a large task's pending one: the shown analysis is not the task's.
    if (session.ResultPending())
        reportOnly = false;
    // Cancelled later runs add what they would have touched, so the views hear about it now.
    what |= DropLaterRuns(session);
    RunResults(session, messages, reportOnly);
    what |= Touched::Results;
    session.ForEachView([what](SessionView& view) { view.TaskChanged(what); });
}

ChangeOutcome StartTask(Session& session, TaskState state, state::Messages& messages, bool run)
{
    // The state is captured by reference and moved in by the rule, which ApplyChange runs before
    // returning; `run` becomes Rebuild, so false only installs and tells the views.
    return ApplyChange(session,
                       {ChangeKind::NewTask,
                        [&state](TaskState& first) {
                            first = std::move(state);
                            return std::string();
                        },
                        run},
                       messages);
}

void MarkTaskSaved(Session& session)
{
    session.History.MarkSaved();
    session.State.IsDataChanged = false;
}

void StartNewHistory(Session& session)
{
    session.History.Clear();
    session.State.IsDataChanged = false;
}

} // namespace kolvar::session
