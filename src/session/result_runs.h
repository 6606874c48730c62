#pragma once

#include "session/session.h"
#include "state/messages.h"

// Runs of the analysis and the report handed to the session's ResultRunner: a large task is
// run on a copy off the session's thread, its result installed when it arrives, unless a newer
// change has asked for another run meanwhile.
namespace kolvar::session {

// True when the session's next run goes to its runner.
bool RunsLater(const Session& session);

// Asks for a run of the current task: the views are told `what` at once (without
// Touched::Results) and again with the result when it is installed. A request made while a
// run is on the runner waits for it and supersedes it.
void RequestLaterRun(Session& session, state::Messages& messages, ChangeSet what, bool reportOnly);

// A run at once follows: no pending request's result may be installed after it. Returns what
// the pending changes touched, for the views to be told with the run at once.
ChangeSet DropLaterRuns(Session& session);

} // namespace kolvar::session
