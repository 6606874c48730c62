#pragma once

#include "design/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <functional>

namespace kolvar::ui {

// What an editing page or dialog of the main window works on: the session (task document,
// analysis, catalogs, state), the console and report, the message box, and the main
// window's relabelling of everything that shows a unit or a caption. Pages call
// design::RunExecuteOutResult / design::OutResult themselves as their rules say.
struct PageContext {
    design::Session& Session;
    state::Messages& Messages;
    state::MessageBox& MessageBox;
    // RedrawEdIzm of the main window (status panels, page labels, captions).
    std::function<void()> RedrawEdIzm = [] {};
    // SetCaption / SetECaption / SetPCaption / SetGCCaption of the main window.
    std::function<void()> SetCaptions = [] {};
};

} // namespace kolvar::ui
