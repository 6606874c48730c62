#include "ui/rich_text_pane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace kolvar::ui {

RichTextPane::RichTextPane(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::NoWrap);
}

void RichTextPane::AddLine(std::string_view text, state::TextStyle style, state::TextColor color)
{
    QTextCharFormat format;
    format.setFontWeight(style == state::TextStyle::Bold ? QFont::Bold : QFont::Normal);
    format.setForeground(color.IsWindowText ? palette().color(QPalette::Text)
                                            : QColor(color.Rgb.red, color.Rgb.green, color.Rgb.blue));
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const std::vector<std::string> lines = state::SplitPaneLines(text);
    for (const std::string& line : lines) {
        if (hasLines_)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(QString::fromStdString(line), format);
        hasLines_ = true;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RichTextPane::Clear()
{
    clear();
    hasLines_ = false;
}

std::string RichTextPane::PlainText() const
{
    std::string text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document()->firstBlock())
            text += "\r\n";
        text += block.text().toStdString();
    }
    return text;
}

} // namespace kolvar::ui
