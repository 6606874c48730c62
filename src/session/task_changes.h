#pragma once

#include "session/change_history.h"
#include "session/change_kinds.h"
#include "session/session.h"
#include "state/messages.h"

#include <functional>
#include <string>

// The one change point of the task. Every change (editing commands, dialogs, option changes
// that rewrite texts, a new task, an opened file, the Oy turn, a drag) is handed in as a
// value; an accepted one is recorded for undo, marks the task as changed, runs the analysis
// and the report once and tells every registered view what it touched. A refused change
// leaves the session exactly as it was.
namespace kolvar::session {

// A change of the task: its kind and its rule. The rule edits the state it is given and
// returns the refusal, or an empty text to accept; a kolvar::Error (or any std::exception)
// thrown by it is a refusal with its text.
struct TaskChange {
    ChangeKind Kind{};
    std::function<std::string(TaskState&)> Apply;
    // False for the few choices whose rule leaves the report as it stands until a later
    // step (the user's own steel grade before its Ry is confirmed): recorded and told, not run.
    bool Rebuild = true;
};

struct [[nodiscard]] ChangeOutcome {
    bool Accepted = false; // the rule accepted the change
    bool Changed = false;  // and the task differs from before: recorded and run
    std::string Error;     // the refusal
};

// The part of the session that a change edits.
TaskState CurrentTaskState(const Session& session);

// Applies the change. A change that leaves the task as it was is accepted without being
// recorded or run, unless it replaces the task (new task, opened file), which always starts
// a new history and counts as unchanged.
ChangeOutcome ApplyChange(Session& session, const TaskChange& change, state::Messages& messages);

// Program options outside the task (picture settings, step, fibre side, report mode):
// applied, run (only the report when `reportOnly`) and told with Touched::Settings, never
// recorded and never marking the task.
ChangeOutcome ApplySettingsChange(Session& session,
                                  const std::function<std::string(state::ProgramOptions&)>& rule,
                                  state::Messages& messages, bool reportOnly = false);

// Back to the state before the last recorded change, or forward again; each runs the
// analysis and the report and tells the views. False when there is nothing to undo or redo.
bool Undo(Session& session, state::Messages& messages);
bool Redo(Session& session, state::Messages& messages);

// Runs the analysis (unless `reportOnly`) and the report and tells the views, recording
// nothing: start-up, a language switch, a catalog or steel list relabelled.
void RefreshResults(Session& session, state::Messages& messages, ChangeSet what,
                    bool reportOnly = false);

// Starts a new history whose first state is `state` (start-up and the batch mode build
// their starting task as a value): a new task through the change point, counted as saved,
// run (unless `run` is false: a task replaced at once, as a batch run's) and told to the views.
ChangeOutcome StartTask(Session& session, TaskState state, state::Messages& messages, bool run = true);

// The task was written to its file: the current state counts as saved.
void MarkTaskSaved(Session& session);
// Forgets the history and counts the current state as saved (start-up of a window or batch).
void StartNewHistory(Session& session);

} // namespace kolvar::session
