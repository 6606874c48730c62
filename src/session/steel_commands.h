#pragma once

#include "session/session.h"
#include "design/steel.h"
#include "state/messages.h"

namespace kolvar::session {

// The grade list changed to `index`: one change of the task; returns the explanation to show.
design::SteelExplanation cbSteelChange(Session& session, int index, state::Messages& messages);

// The user value of Ry was confirmed: a value outside 10 … 1000 MPa is reported in bold red
// and changes nothing; otherwise it is one change of the task. True when accepted.
bool btSetRyClick(Session& session, long double fieldValue, state::Messages& messages);

} // namespace kolvar::session
