#pragma once

namespace kolvar::session {

struct Session;

// The item texts that the report prints from the main window's lists — the end fixing kinds
// and the steel grades — in the active language: the built-in texts where the language gives
// none (or none is active). The window and the batch mode both take them from here.
void ApplyLanguageItems(Session& session);

} // namespace kolvar::session
