#pragma once

#include "design/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <optional>
#include <string>

namespace kolvar::design {

// Doubles or restores the current section by the double-section state, then runs the
// analysis and the report.
void cbX2Click(Session& session, state::Messages& messages);

// Makes the profile of the current grid row of the chosen catalog the current section,
// named with its catalog. Does nothing without a catalog.
void sgSortamentClick(Session& session, state::Messages& messages);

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

} // namespace kolvar::design
