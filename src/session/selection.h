#pragma once

#include "session/session.h"
#include "session/task_changes.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <functional>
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

// The first profile of the first catalog becomes the section of a starting task (start-up,
// the batch mode). A catalog without it is told in bold red, as a catalog choice is, and
// leaves the state as it was. Does nothing without a catalog.
void TakeFirstCatalogProfile(const design::aTAllSort& allSort, TaskState& state, state::Messages& messages);

// What the message of a selection that found nothing lists: the profiles viewed and skipped,
// or only the catalog and the advice (a window shows the trail beside it).
enum class NothingPassedMessage { WithLists, Short };

struct SelectionOutcome {
    bool Ran = false;                // false when no catalog is loaded
    bool Dropped = false;            // the task changed while the trials ran: nothing taken
    std::optional<int> ChosenIndex;  // the passing profile, by catalog position
    std::string Error;               // the error that ended the run, for the error report
};

// Runs the profile trials of a selection, handing them the console they write to. The trials
// read only their own copies and reach the session only through its views' progress calls,
// so a window may run them off its thread and go on answering input meanwhile.
using TrialRunner = std::function<void(const std::function<void(state::Messages&)>& trials)>;

// Tries every profile of the chosen catalog by increasing mass (in file order with the
// option) and takes the first that passes every check, so the lightest; tells the user when
// none does. Every profile tried, with its checks or the reason it was skipped, is left in
// session.Trail. The trials run through `runTrials` (at once without one); when the task or
// its catalog changed meanwhile, the choice is dropped with a console line.
SelectionOutcome btNeedProfilClick(Session& session, state::Messages& messages, state::MessageBox& messageBox,
                                   NothingPassedMessage message = NothingPassedMessage::WithLists,
                                   const TrialRunner& runTrials = {});

} // namespace kolvar::session
