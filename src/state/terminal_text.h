#pragma once

#include <string>
#include <string_view>

#include "state/message_box.h"
#include "state/messages.h"

#include <ostream>

namespace kolvar::state {

// A line as it may go to a terminal: texts from files (titles, captions, profile and file
// names) could carry escape sequences, so every control character but the tab (C0, DEL and
// the C1 controls U+0080 … U+009F) becomes "?".
std::string TerminalSafe(std::string_view text);

// The console of a run without a window: its errors (bold red lines) go to a stream,
// terminal-safe; the rest is not shown. Counts the errors.
class ErrorStreamPane final : public LinePane {
public:
    explicit ErrorStreamPane(std::ostream& err) : err_(err) {}
    void AddLine(std::string_view text, TextStyle style, TextColor color) override;
    void Clear() override {}
    int Count = 0;

private:
    std::ostream& err_;
};

// Questions of a run without a window are not asked: the text goes to the stream,
// terminal-safe, and OK is taken.
class NoticeStreamBox final : public MessageBox {
public:
    explicit NoticeStreamBox(std::ostream& err) : err_(err) {}
    int MsgBox(std::string_view text, std::string_view caption, int flags) override;

private:
    std::ostream& err_;
};

} // namespace kolvar::state
