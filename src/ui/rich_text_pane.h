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
    // Replaces the whole text by `lines` in one edit of the document: laid out and shown once,
    // however many lines there are (a report of a large girder has thousands).
    void SetLines(const std::vector<state::RecordingPane::Line>& lines);
    // The whole text, lines joined by CR LF (what the exports take).
    std::string PlainText() const;

private:
    QTextCharFormat LineFormat(state::TextStyle style, state::TextColor color) const;
    // Appends the lines of `text` at the cursor.
    void Append(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format);

    bool hasLines_ = false; // the empty document's first block is not a line yet
};

} // namespace kolvar::ui
