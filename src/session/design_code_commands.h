#pragma once

#include "design/steel.h"
#include "model/task_document.h"
#include "session/session.h"
#include "state/messages.h"

#include <string>

namespace kolvar::session {

// The grade of `index` in the list of `from`, found by name in the list of `to`; the first
// grade of that list when it has none of the name (`told` then says so). The user's item
// stays the user's item.
int SteelIndexUnderCode(const design::SteelSettings& steel, int index, model::DesignCode from, model::DesignCode to,
                        std::string* told);

// The material page changed the code, the plastic option or the deflection rule: one change
// of the task each (undoable, the checks and the report rebuilt). A change of the code takes
// the grade over by name.
void ChangeDesignCode(Session& session, model::DesignCode code, state::Messages& messages);
void ChangePlastic(Session& session, bool plastic, state::Messages& messages);
void ChangeDeflectionRule(Session& session, model::DeflectionLimitRule rule, state::Messages& messages);

} // namespace kolvar::session
