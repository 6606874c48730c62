#pragma once

#include "session/session.h"
#include "state/messages.h"

// The run of the analysis and the report for the session.
namespace kolvar::session {

// The checks of the task's section on a whole analysis run of it (its envelope where the task
// has load groups), with Ry of the steel under the task's code.
design::DesignResult DesignOfRun(const design::SteelSettings& steel, const model::TaskDocument& doc,
                                 const analysis::AnalysisResult& result);

// The checks of the session's section on its last analysis.
design::DesignResult DesignOfSession(const Session& session);

// Runs the checks (session.Design) and rebuilds the report (session.Report) from the session
// and the last analysis; sets IsSectionOk and the Ry text of the status bar. A session that
// builds no report (Session::BuildsReport) is left with an empty one.
void OutResult(Session& session, state::Messages& messages);

// The analysis run followed by the report. Windows and commands do not call this: they hand
// their change to the change point (task_changes.h), which runs it once and tells the views.
void RunExecuteOutResult(Session& session, state::Messages& messages);

// The run of the change point: the report alone (`reportOnly`) or the analysis and the report;
// an error that escapes becomes a console line, and the session keeps what the run left.
void RunResults(Session& session, state::Messages& messages, bool reportOnly);

} // namespace kolvar::session
