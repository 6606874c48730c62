#include "ui/rich_text_pane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace kolvar::ui {

RichTextPane::RichTextPane(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::NoWrap);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            endPending_ = false; // the user scrolled the text being laid out
    });
}

QTextCharFormat RichTextPane::LineFormat(state::TextStyle style, state::TextColor color) const
{
    QTextCharFormat format;
    format.setFontWeight(style == state::TextStyle::Bold ? QFont::Bold : QFont::Normal);
    // A window-text line has no colour of its own: it takes the pane's at every paint, so a
    // text set while the pane is greyed (a run pending) is black again once the pane is not.
    if (!color.IsWindowText)
        format.setForeground(QColor(color.Rgb.red, color.Rgb.green, color.Rgb.blue));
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
    // Built apart and set at once: a text edited in place is laid out whole before the edit
    // returns (a tenth of a second for the report of a large girder).
    QTextDocument* previous = document();
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(previous->defaultFont());
    fresh->setDocumentMargin(previous->documentMargin());
    fresh->setUndoRedoEnabled(false);
    QTextCursor cursor(fresh);
    cursor.beginEditBlock();
    // Lines of one style and colour go in as one text with paragraph separators.
    QString run;
    int count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& line : state::SplitPaneLines(lines[i].Text)) {
            if (count++ > 0)
                run += QChar::ParagraphSeparator;
            run += QString::fromStdString(line);
        }
        if (i + 1 == lines.size() || lines[i + 1].Style != lines[i].Style || lines[i + 1].Color != lines[i].Color) {
            cursor.insertText(run, LineFormat(lines[i].Style, lines[i].Color));
            run.clear();
        }
    }
    cursor.endEditBlock();
    const bool owned = previous->parent() == this; // the pane's first document is its control's
    endPending_ = false;
    setDocument(fresh);
    if (owned)
        delete previous;
    hasLines_ = count > 0;
    if (count < kLaidOutAtOnce) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    }
    // Showing the end of a long text would lay it all out at once: the view stays at the top
    // while the text is laid out a slice per turn of the event loop, then goes to the end
    // (unless the user has scrolled meanwhile).
    verticalScrollBar()->setValue(0);
    endPending_ = true;
    LayOutFrom(0);
}

void RichTextPane::LayOutFrom(int position)
{
    QTimer::singleShot(0, this, [this, document = QPointer<QTextDocument>(document()), position] {
        if (!endPending_ || document != this->document())
            return;
        const int next = position + kLayoutSlice;
        const int length = document->characterCount();
        (void)document->documentLayout()->blockBoundingRect(document->findBlock(std::min(next, length - 1)));
        if (next < length) {
            LayOutFrom(next);
            return;
        }
        endPending_ = false;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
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
