#pragma once

#include <string>
#include <string_view>

namespace kolvar::app {

// A line as it may go to a terminal: texts from files (titles, captions, profile and file
// names) could carry escape sequences, so every control character but the tab (C0, DEL and
// the C1 controls U+0080 … U+009F) becomes "?".
std::string TerminalSafe(std::string_view text);

} // namespace kolvar::app
