#pragma once

#include "analysis/analysis_result.h"
#include "analysis/run_execute.h"
#include "design/all_sort.h"
#include "design/checks.h"
#include "design/selection_trail.h"
#include "session/change_history.h"
#include "session/change_kinds.h"
#include "design/steel.h"
#include "model/task_document.h"
#include "state/program_options.h"
#include "state/program_state.h"
#include "state/recording.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kolvar::session {

// An observer of the session: told once after every change of the task (through the change
// point, an undo or redo, or a refresh) with what it touched. Every hook may stay a no-op
// (batch runs, tests).
class SessionView : public analysis::RunObserver {
public:
    // The task, the analysis or the report changed; `what` says which parts.
    virtual void TaskChanged(ChangeSet /*what*/) {}
    // The selection's progress bar: created with its maximum, moved, removed.
    virtual void SelectionStarted(int /*maximum*/) {}
    virtual void SelectionProgress(int /*position*/) {}
    virtual void SelectionFinished() {}
    // The current row of the catalog grid was set by the program.
    virtual void CatalogRowChanged(int /*row*/) {}
};

// Runs the analysis and the report of a large task off the session's thread, so a window goes
// on answering input meanwhile. Without one (batch runs, most tests) every run is done before
// the change point returns.
class ResultRunner {
public:
    virtual ~ResultRunner() = default;
    // Runs `work` on another thread, then `done` on the session's thread from its event loop.
    // The session starts no second work before the first one's `done`.
    virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
};

// A task with at least this many load rows, supports and hinges together is run by the
// session's ResultRunner; a smaller one is run at once (a few milliseconds, no flicker).
inline constexpr std::size_t kRunsLaterFrom = 2000;

// What the session knows of the runs handed to its ResultRunner.
struct ResultRuns {
    std::uint64_t Latest = 0;  // number of the newest request; a run of an older one is dropped
    bool Pending = false;      // the shown result is older than the task
    bool InFlight = false;     // a work is on the runner
    bool ReportOnly = false;   // the pending request needs no new analysis
    ChangeSet What;            // what the changes since the last shown result touched
    state::Messages* Console = nullptr; // where the pending run's console lines go
};

// The local date and time as the report's first line shows it.
std::string LocalDateTimeText();

// Everything the central chain reads and writes: the task, the last analysis, the loaded
// catalogs with the grid position, the steel, the report mode and the program-wide state.
// The main window owns one; a batch run owns its own.
struct Session {
    model::TaskDocument Document;
    analysis::AnalysisResult Result;
    design::aTAllSort AllSort;
    int SortamentIndex = 0; // item of the catalog list
    int SortamentRow = 1;   // current row of the catalog grid (row 1 is the first profile)
    design::SteelSettings Steel;
    // False in a run that never shows the report (the batch mode's JSON): every run of the
    // change point then stops after the analysis and leaves the report empty.
    bool BuildsReport = true;
    // The three fixing item texts, as the fixing lists show them.
    std::vector<std::string> FixingItems;
    state::ProgramState State;
    state::ProgramOptions Options;
    // The checks of the current section on the last analysis; every view, the report and
    // the batch mode read them from here.
    design::DesignResult Design;
    // Every profile the last selection tried; dropped by the next change of the task, since
    // it no longer describes the task then.
    std::optional<design::SelectionTrail> Trail;
    // Text of status bar panel 6, written by the report.
    std::string RyStatusText;
    std::function<std::string()> DateTimeNow = LocalDateTimeText;
    // The last report as styled lines: the report pane shows them, the batch mode and the
    // exports read them from here.
    state::RecordingPane Report;
    ChangeHistory History;
    // The observers, in the order they registered; the session does not own them.
    std::vector<SessionView*> Views;
    // Reads the catalogs on their first need, for a batch run that may need none (a task file
    // that carries its section's geometry); none: they are read already.
    std::function<void(Session&, state::Messages&)> ReadCatalogs;
    // Where a large task's runs go (none: every run at once), and from what size.
    ResultRunner* Runner = nullptr;
    std::size_t RunsLaterFrom = kRunsLaterFrom;
    ResultRuns Runs;

    // True while a run of a newer state of the task is still to come: the result, the checks
    // and the report belong to an earlier state and must not be shown as current.
    bool ResultPending() const { return Runs.Pending; }

    Session();

    void AddView(SessionView* view);
    void RemoveView(SessionView* view);
    // Calls `hook` on every registered view.
    template <class Hook>
    void ForEachView(Hook hook) const
    {
        const std::vector<SessionView*> views = Views; // a view may unregister meanwhile
        for (SessionView* view : views)
            hook(*view);
    }
};

// A copy of `live` for a run or an export on another thread: all but the history (which may
// hold many whole tasks), the views and the runner (the copy tells no window).
Session DetachedCopy(const Session& live);

} // namespace kolvar::session
