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

QTextCharFormat RichTextPane::LineFormat(state::TextStyle style, state::TextColor color) const
{
    QTextCharFormat format;
    format.setFontWeight(style == state::TextStyle::Bold ? QFont::Bold : QFont::Normal);
    format.setForeground(color.IsWindowText ? palette().color(QPalette::Text)
                                            : QColor(color.Rgb.red, color.Rgb.green, color.Rgb.blue));
    return format;
}

void RichTextPane::Append(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format)
{
    for (const std::string& line : state::SplitPaneLines(text)) {
        if (hasLines_)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(QString::fromStdString(line), format);
        hasLines_ = true;
    }
}

void RichTextPane::AddLine(std::string_view text, state::TextStyle style, state::TextColor color)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    Append(cursor, text, LineFormat(style, color));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RichTextPane::SetLines(const std::vector<state::RecordingPane::Line>& lines)
{
    Clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const state::RecordingPane::Line& line : lines)
        Append(cursor, line.Text, LineFormat(line.Style, line.Color));
    cursor.endEditBlock();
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
