#include "qt_application.h"
#include "ui/rich_text_pane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>
#include <string>
#include <vector>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using Line = state::RecordingPane::Line;

std::vector<Line> NumberedLines(int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({"line " + std::to_string(i), i % 7 == 0 ? state::TextStyle::Bold : state::TextStyle::Normal,
                         i % 5 == 0 ? state::clRed : state::clWindowText});
    return lines;
}

std::string Joined(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines)
        text += (text.empty() ? "" : "\r\n") + line.Text;
    return text;
}

struct Pane : ::testing::Test {
    Pane()
    {
        pane.resize(400, 200);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    // Runs the event loop until the pane has laid its text out (at most 10 s).
    bool LaidOut()
    {
        QElapsedTimer waited;
        waited.start();
        while (pane.LayingOut() && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !pane.LayingOut();
    }
    QScrollBar& Bar() { return *pane.verticalScrollBar(); }
    RichTextPane pane;
};

// Each line keeps its own style and colour, whatever its neighbours (runs of one format go in
// together).
TEST_F(Pane, EveryLineKeepsItsStyleAndColour)
{
    const std::vector<Line> lines = {{"a", state::TextStyle::Bold, state::clRed},
                                     {"b", state::TextStyle::Bold, state::clRed},
                                     {"", state::TextStyle::Normal, state::clRed},
                                     {"c\r\nd", state::TextStyle::Normal, state::clWindowText},
                                     {"e", state::TextStyle::Bold, state::TextColor::Fixed({0, 0, 255})}};
    pane.SetLines(lines);
    EXPECT_EQ(pane.PlainText(), "a\r\nb\r\n\r\nc\r\nd\r\ne");
    // A window-text line has no colour of its own (it takes the pane's, greyed or not).
    struct Expected {
        bool bold;
        std::optional<QColor> color;
    };
    const Expected expected[] = {{true, Qt::red}, {true, Qt::red}, {false, Qt::red}, {false, {}}, {false, {}},
                                 {true, Qt::blue}};
    QTextBlock block = pane.document()->firstBlock();
    for (const Expected& e : expected) {
        ASSERT_TRUE(block.isValid());
        // The text's format; an empty line has its block's.
        const QTextCharFormat format = block.length() > 1 ? block.begin().fragment().charFormat() : block.charFormat();
        EXPECT_EQ(format.fontWeight() == QFont::Bold, e.bold) << block.text().toStdString();
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), e.color.has_value()) << block.text().toStdString();
        if (e.color) {
            EXPECT_EQ(format.foreground().color(), *e.color) << block.text().toStdString();
        }
        block = block.next();
    }
    EXPECT_FALSE(block.isValid());
    // Set while the pane is greyed, its window-text lines are painted in the normal colour
    // once it is not.
    pane.setEnabled(false);
    pane.SetLines({{"grey while pending", state::TextStyle::Normal, state::clWindowText}});
    pane.setEnabled(true);
    const QImage shown = pane.viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(dark, 20);
    pane.SetLines(lines);
    // A short text is shown at its end at once; a later line comes after it.
    EXPECT_FALSE(pane.LayingOut());
    pane.AddLine("f", state::TextStyle::Normal, state::clWindowText);
    EXPECT_EQ(pane.PlainText(), "a\r\nb\r\n\r\nc\r\nd\r\ne\r\nf");
}

// A long text is set at once but laid out across turns of the event loop: the view waits at
// the top and goes to the end when the layout is done.
TEST_F(Pane, ALongTextIsLaidOutInTurnsOfTheEventLoopThenShownAtItsEnd)
{
    const std::vector<Line> lines = NumberedLines(RichTextPane::kLaidOutAtOnce * 3);
    pane.SetLines(lines);
    EXPECT_EQ(pane.PlainText(), Joined(lines));
    ASSERT_TRUE(pane.LayingOut());
    EXPECT_EQ(Bar().value(), 0);
    ASSERT_TRUE(LaidOut());
    EXPECT_GT(Bar().maximum(), 0);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    // Replaced by a short one: at its end at once.
    pane.SetLines(NumberedLines(100));
    EXPECT_FALSE(pane.LayingOut());
    EXPECT_EQ(Bar().value(), Bar().maximum());
}

TEST_F(Pane, ALongTextScrolledWhileLaidOutStaysWhereTheUserPutIt)
{
    pane.SetLines(NumberedLines(RichTextPane::kLaidOutAtOnce * 3));
    Bar().setValue(40);
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(Bar().value(), 40);
    // A newer text while the last is still being laid out: the newer one ends at its end.
    pane.SetLines(NumberedLines(RichTextPane::kLaidOutAtOnce * 3));
    pane.SetLines(NumberedLines(RichTextPane::kLaidOutAtOnce * 2));
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(pane.PlainText(), Joined(NumberedLines(RichTextPane::kLaidOutAtOnce * 2)));
    EXPECT_EQ(Bar().value(), Bar().maximum());
}

} // namespace
} // namespace kolvar::ui
