#pragma once

#include "session/task_changes.h"

#include <cstddef>

// The stability group's edits of the task, each one change through the change point.
namespace kolvar::session {

ChangeOutcome SetStabilityCheck(Session& session, bool on, state::Messages& messages);
ChangeOutcome SetLoadLevel(Session& session, model::LoadLevel level, state::Messages& messages);
// How a flange is held: nothing, a deck or braces (its list of braces is kept meanwhile).
ChangeOutcome SetFlangeRestraint(Session& session, bool top, model::FlangeRestraintKind kind,
                                 state::Messages& messages);
// A brace at x (mm) joins the flange's list in ascending order; refused outside 0 < x < L
// and where the flange has a brace at x already. The flange is then held by braces.
ChangeOutcome AddBrace(Session& session, bool top, int x, state::Messages& messages);
// Removes the brace at `index` of the flange's list; an index outside it changes nothing.
ChangeOutcome DeleteBrace(Session& session, bool top, std::size_t index, state::Messages& messages);

} // namespace kolvar::session
