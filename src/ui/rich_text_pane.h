#pragma once

#include "state/messages.h"
#include "state/recording.h"

#include <vector>

#include <QTextEdit>

namespace kolvar::ui {

// A read-only rich-text pane that keeps a style and a colour per line: the console and the
// report. Later text starts plain again.
class RichTextPane final : public QTextEdit, public state::LinePane {
public:
    explicit RichTextPane(QWidget* parent = nullptr);

    void AddLine(std::string_view text, state::TextStyle style, state::TextColor color) override;
    void Clear() override;
    // Replaces the whole text by `lines`: a new document built in one edit and set at once; the
    // view shows its end. From kLaidOutAtOnce lines on (a report of a large girder has
    // thousands), it is laid out a slice per turn of the event loop before the view goes there.
    void SetLines(const std::vector<state::RecordingPane::Line>& lines);
    // The whole text, lines joined by CR LF (what the exports take).
    std::string PlainText() const;
    // A text set by SetLines is still being laid out.
    bool LayingOut() const { return endPending_; }

    static constexpr int kLaidOutAtOnce = 2000; // lines
    static constexpr int kLayoutSlice = 50000;  // characters per turn

private:
    QTextCharFormat LineFormat(state::TextStyle style, state::TextColor color) const;
    // Appends the lines of `text` at the cursor.
    void Append(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format);
    // Lays out the text from `position` on in the next turn of the event loop, a slice at a time.
    void LayOutFrom(int position);

    bool hasLines_ = false; // the empty document's first block is not a line yet
    bool endPending_ = false; // the view goes to the end once the layout is done
};

} // namespace kolvar::ui
