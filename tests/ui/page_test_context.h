#pragma once

#include "session/session.h"
#include "state/messages.h"
#include "state/recording.h"
#include "ui/page_context.h"
#include "ui/task_notifier.h"

#include <string>

namespace kolvar::ui {

// What a page or group of the window is built on in a test: a session, recorded console and
// report panes with a fixed clock, a scripted message box and the notifier of the session.
struct PageTestContext {
    session::Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
    TaskNotifier notifier{session};
    PageContext context{session, messages, box, notifier};
};

} // namespace kolvar::ui
