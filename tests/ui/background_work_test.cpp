#include "qt_application.h"
#include "state/recording.h"
#include "ui/background_work.h"
#include "ui/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

// Waits (at most 5 s) until `done` holds; true when it did.
template <class Done>
bool WaitFor(Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A pane of the window's thread that tells other threads when a line has arrived.
struct SignallingPane final : state::LinePane {
    void AddLine(std::string_view text, state::TextStyle style, state::TextColor color) override
    {
        lines.AddLine(text, style, color);
        onWindowThread = QThread::currentThread() == QApplication::instance()->thread();
        arrived = true;
    }
    void Clear() override { lines.Clear(); }
    state::RecordingPane lines;
    bool onWindowThread = false;
    std::atomic<bool> arrived{false};
};

// The work runs on another thread while the window's thread goes on handling events: a
// line the work sends arrives, and a question it asks is answered, before the work ends.
TEST(RunInBackground, TheWindowsThreadAnswersWhileTheWorkRuns)
{
    StatusBar bar;
    QObject context;
    SignallingPane console;
    QueuedPane pane(console, context);
    state::ScriptedMessageBox asked;
    asked.Answer(7);
    BlockingMessageBox box(asked, context);

    bool otherThread = false, lineArrived = false;
    int answer = 0;
    RunInBackground(bar, [&] {
        otherThread = QThread::currentThread() != QApplication::instance()->thread();
        pane.AddLine("exported", state::TextStyle::Bold, state::clRed);
        lineArrived = WaitFor([&] { return console.arrived.load(); });
        answer = box.MsgBox("question", "Kolvar", 36);
    });
    EXPECT_TRUE(otherThread);
    EXPECT_TRUE(lineArrived);
    EXPECT_TRUE(console.onWindowThread);
    ASSERT_EQ(console.lines.Lines().size(), 1u);
    EXPECT_EQ(console.lines.Lines()[0].Text, "exported");
    EXPECT_EQ(console.lines.Lines()[0].Color, state::clRed);
    EXPECT_EQ(answer, 7);
    ASSERT_EQ(asked.Asked().size(), 1u);
    EXPECT_EQ(asked.Asked()[0].Text, "question");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A step over 0.3 s gets the busy bar and the wait cursor while it runs; both go after it.
TEST(RunInBackground, ALongStepShowsTheBusyBarAndTheWaitCursor)
{
    StatusBar bar;
    bar.resize(600, 21);
    ASSERT_TRUE(bar.Progress()->isHidden());
    std::atomic<bool> barSeen{false}, cursorSeen{false};
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!bar.Progress()->isHidden())
            barSeen = true;
        if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
            cursorSeen = true;
    });
    probe.start(20);
    RunInBackground(bar, [&] { WaitFor([&] { return barSeen.load(); }); });
    EXPECT_TRUE(barSeen);
    EXPECT_TRUE(cursorSeen);
    EXPECT_TRUE(bar.Progress()->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(RunInBackground, AFailureOfTheWorkReachesTheCaller)
{
    StatusBar bar;
    EXPECT_THROW(RunInBackground(bar, [] { throw std::runtime_error("disk full"); }), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kolvar::ui
