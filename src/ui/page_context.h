#pragma once

#include "session/session.h"
#include "state/message_box.h"
#include "state/messages.h"

namespace kolvar::ui {

class TaskNotifier;

// What an editing page or dialog of the main window works on: the session (task document,
// analysis, catalogs, state), the console and report, the message box, and the notifier
// of the session's changes. Pages hand every change to the change point
// (design/task_changes.h) and refresh themselves from the notifier, never by hand.
struct PageContext {
    session::Session& Session;
    state::Messages& Messages;
    state::MessageBox& MessageBox;
    TaskNotifier& Notifier;
};

} // namespace kolvar::ui
