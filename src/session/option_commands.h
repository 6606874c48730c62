#pragma once

#include "session/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <string>

// The options page's commands without widgets.
namespace kolvar::session {

// The user changed the value of `row` (1 … 8) and left the cell. The precision and the two
// units are a change of the task (the texts are rewritten), the other rows program options;
// either way the console tells it and the analysis and report run. On a bad value the
// console gets the error in bold red and the option keeps its old value. True when applied.
bool vleOptionsValidate(session::Session& session, int row, const std::string& value,
                        state::Messages& messages);

// The reset button: asks first; on Yes the defaults, a console line and a new run.
void btDefaultOptionsClick(session::Session& session, state::MessageBox& box,
                           state::Messages& messages);

} // namespace kolvar::session
