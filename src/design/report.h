#pragma once

#include "design/session.h"
#include "state/messages.h"

#include <string>

namespace kolvar::design {

// "<" when the admissible Y is at least the acting X, else ">".
std::string CompareSign(long double X, long double Y);
// " - условие выполняется (к-т запаса = 1,5)" or " - условие НЕ выполняется."; empty for X = 0.
std::string ConditionText(long double X, long double Y);

// 1/span ratio of the largest relative deflection: 1000000 for a girder that does not
// deflect, else 1 / MaxRelProgib rounded (halves to even).
long long DeflectionRatio(const analysis::DiagramExtrema& result);

// Rebuilds the report (session.Report) from the session and the last analysis; sets
// IsSectionOk and the Ry text of the status bar. Console lines go to `messages`. A session
// that builds no report (Session::BuildsReport) is left with an empty one.
void OutResult(Session& session, state::Messages& messages);

// The analysis run followed by the report. Windows and commands do not call this: they hand
// their change to the change point (task_changes.h), which runs it once and tells the views.
void RunExecuteOutResult(Session& session, state::Messages& messages);

} // namespace kolvar::design
