#pragma once

#include "analysis/analysis_result.h"
#include "analysis/run_execute.h"
#include "design/all_sort.h"
#include "design/steel.h"
#include "model/task_document.h"
#include "state/program_options.h"
#include "state/program_state.h"

#include <functional>
#include <string>

namespace kolvar::design {

// What the window does when the chain of analysis, report and selection changes things.
// Every hook may stay a no-op (batch runs, tests).
class SessionView : public analysis::RunObserver {
public:
    // The report is rebuilt: suspend and resume the pane's painting; at the end the status
    // bar and the scheme view are repainted.
    virtual void ReportStarted() {}
    virtual void ReportFinished() {}
    // The selection's progress bar: created with its maximum, moved, removed.
    virtual void SelectionStarted(int /*maximum*/) {}
    virtual void SelectionProgress(int /*position*/) {}
    virtual void SelectionFinished() {}
    // The current row of the catalog grid was set by the program.
    virtual void CatalogRowChanged(int /*row*/) {}
    // A task file replaced the task (or failed to): captions, unit labels, the Oy button,
    // the load pictures and the view's zoom follow the document again.
    virtual void TaskReplaced() {}
};

// The local date and time as the report's first line shows it.
std::string LocalDateTimeText();

// Everything the central chain reads and writes: the task, the last analysis, the loaded
// catalogs with the grid position, the steel, the report mode and the program-wide state.
// The main window owns one; a batch run owns its own.
struct Session {
    model::TaskDocument Document;
    analysis::AnalysisResult Result;
    aTAllSort AllSort;
    int SortamentIndex = 0; // item of the catalog list
    int SortamentRow = 1;   // current row of the catalog grid (row 1 is the first profile)
    SteelSettings Steel;
    bool ShortReport = false;
    // The three fixing item texts, as the fixing lists show them.
    std::vector<std::string> FixingItems;
    state::ProgramState State;
    state::ProgramOptions Options;
    // Text of status bar panel 6, written by the report.
    std::string RyStatusText;
    std::function<std::string()> DateTimeNow = LocalDateTimeText;
    SessionView* View = nullptr;

    Session();
};

} // namespace kolvar::design
