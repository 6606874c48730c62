#pragma once

#include "session/session.h"
#include "session/task_changes.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <optional>
#include <string>

namespace kolvar::session {

// The paired-section box set to `checked`: the current section is doubled or restored.
ChangeOutcome cbX2Click(Session& session, bool checked, state::Messages& messages);

// Makes the profile of grid row `row` (1 for the first) of the chosen catalog the current
// section, named with its catalog. Does nothing without a catalog.
void sgSortamentClick(Session& session, int row, state::Messages& messages);

// Shows catalog `index` with its first profile as the current section.
void cbSortamentChange(Session& session, int index, state::Messages& messages);

struct SelectionOutcome {
    bool Ran = false;                // false when no catalog is loaded
    std::optional<int> ChosenIndex;  // the passing profile, by catalog position
    std::string Error;               // the error that ended the run, for the error report
};

// Tries the profiles of the chosen catalog in file order and keeps the first that passes
// the strength and stiffness conditions; tells the user when none does.
SelectionOutcome btNeedProfilClick(Session& session, state::Messages& messages,
                                   state::MessageBox& messageBox);

} // namespace kolvar::session
