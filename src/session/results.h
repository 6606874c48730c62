#pragma once

#include "session/session.h"
#include "state/messages.h"

// The run of the analysis and the report for the session.
namespace kolvar::session {

// Rebuilds the report (session.Report) from the session and the last analysis; sets
// IsSectionOk and the Ry text of the status bar.
void OutResult(Session& session, state::Messages& messages);

// The analysis run followed by the report. Windows and commands do not call this: they hand
// their change to the change point (task_changes.h), which runs it once and tells the views.
void RunExecuteOutResult(Session& session, state::Messages& messages);

} // namespace kolvar::session
