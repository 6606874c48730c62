#pragma once

#include "design/session.h"
#include "design/steel.h"
#include "state/messages.h"

namespace kolvar::design {

// The grade list changed to `index`: returns the explanation to show. The report is rebuilt
// for a table grade, unless the first language apply of start-up is still pending.
SteelExplanation cbSteelChange(Session& session, int index, state::Messages& messages);

// The user value of Ry was confirmed: a value outside 10 … 1000 MPa is reported in bold red
// and leaves the report as it is; otherwise the report is rebuilt. True when accepted.
bool btSetRyClick(Session& session, long double fieldValue, state::Messages& messages);

} // namespace kolvar::design
