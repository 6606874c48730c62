#pragma once

#include "state/message_box.h"
#include "state/messages.h"

#include <deque>
#include <string>
#include <vector>

namespace kolvar::state {

// A pane that records every line with its style and colour (tests, batch runs).
class RecordingPane final : public LinePane {
public:
    struct Line {
        std::string Text;
        TextStyle Style = TextStyle::Normal;
        TextColor Color;
        bool operator==(const Line&) const = default;
    };

    void AddLine(std::string_view text, TextStyle style, TextColor color) override;

    // One entry per visual line: a text with CR LF gives several, with the same style.
    const std::vector<Line>& Lines() const { return lines_; }
    // The pane's text as a whole, lines joined by CR LF.
    std::string Text() const;
    void Clear() override { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

// A message box that answers from a script; with the script used up it presses the
// default button. Every question asked is kept.
class ScriptedMessageBox final : public MessageBox {
public:
    struct Question {
        std::string Text;
        std::string Caption;
        int Flags = 0;
    };

    void Answer(int button) { answers_.push_back(button); }
    int MsgBox(std::string_view text, std::string_view caption, int flags) override;
    const std::vector<Question>& Asked() const { return asked_; }

private:
    std::deque<int> answers_;
    std::vector<Question> asked_;
};

} // namespace kolvar::state
