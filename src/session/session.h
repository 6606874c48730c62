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

} // namespace kolvar::session
