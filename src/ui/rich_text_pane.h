#pragma once

#include "state/messages.h"

#include <QTextEdit>

namespace kolvar::ui {

// A read-only rich-text pane that keeps a style and a colour per line: the console and the
// report. Later text starts plain again.
class RichTextPane final : public QTextEdit, public state::LinePane {
public:
    explicit RichTextPane(QWidget* parent = nullptr);

    void AddLine(std::string_view text, state::TextStyle style, state::TextColor color) override;
    void Clear() override;
    // The whole text, lines joined by CR LF (what the exports take).
    std::string PlainText() const;

private:
    bool hasLines_ = false; // the empty document's first block is not a line yet
};

} // namespace kolvar::ui
