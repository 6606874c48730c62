#include "state/recording.h"

namespace kolvar::state {

void RecordingPane::AddLine(std::string_view text, TextStyle style, TextColor color)
{
    for (auto& line : SplitPaneLines(text))
        lines_.push_back({std::move(line), style, color});
}

std::string RecordingPane::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines_[i].Text;
    }
    return text;
}

int ScriptedMessageBox::MsgBox(std::string_view text, std::string_view caption, int flags)
{
    asked_.push_back({std::string(text), std::string(caption), flags});
    // With the queue empty, the default button decoded from the flags is returned.
    if (answers_.empty())
        return DecodeMsgBoxFlags(flags).DefaultButton;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace kolvar::state
