/*
 * Output for runs without a window: text is filtered byte by byte so that control characters
 * become '?', and the pane and the box write it, split into lines, to the stream they were given.
 */
#include "state/terminal_text.h"

namespace kolvar::state {

std::string TerminalSafe(std::string_view text)
{
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            safe += '?';
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 control is the two bytes C2 80 … C2 9F; both become one '?', so ++i skips the
            // second.
            safe += '?'; // a C1 control in UTF-8
            ++i;
        } else {
            safe += text[i];
        }
    }
    return safe;
}

void ErrorStreamPane::AddLine(std::string_view text, TextStyle, TextColor color)
{
    // Only red lines are written and counted; one call counts once however many lines its text
    // holds.
    if (color != clRed)
        return;
    ++Count;
    for (const std::string& line : SplitPaneLines(text))
        err_ << TerminalSafe(line) << '\n';
}

int NoticeStreamBox::MsgBox(std::string_view text, std::string_view, int)
{
    for (const std::string& line : SplitPaneLines(text))
        err_ << TerminalSafe(line) << '\n';
    return IDOK;
}

} // namespace kolvar::state
