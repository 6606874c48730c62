#pragma once

#include "session/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QThread;

namespace kolvar::ui {

class StatusBar;

// Runs `work` on a thread of its own and returns when it is done; meanwhile the window goes
// on answering input. The wait cursor shows at once, and a busy bar fills the status bar
// when the work lasts over 0.3 s (unless `busyBar` is false: a work that shows its own
// progress). `work` must touch no widget and nothing the window may change meanwhile: it
// works on its own copy of what it needs, and reaches the window only through the two
// forwarders below (or queued signals).
void RunInBackground(StatusBar& bar, const std::function<void()>& work, bool busyBar = true);

// A pane for another thread: each line is added to `target` on the thread of `context`,
// in order, as soon as that thread's event loop runs.
class QueuedPane final : public state::LinePane {
public:
    QueuedPane(state::LinePane& target, QObject& context) : target_(target), context_(context) {}
    void AddLine(std::string_view text, state::TextStyle style, state::TextColor color) override;
    void Clear() override;

private:
    state::LinePane& target_;
    QObject& context_;
};

// A message box for another thread: the question is asked by `target` on the thread of
// `context`, and the asking thread waits for the answer.
class BlockingMessageBox final : public state::MessageBox {
public:
    BlockingMessageBox(state::MessageBox& target, QObject& context) : target_(target), context_(context) {}
    int MsgBox(std::string_view text, std::string_view caption, int flags) override;

private:
    state::MessageBox& target_;
    QObject& context_;
};

// The session's runner in the window: one work at a time on a thread of its own. While any
// runs, the wait cursor shows; when the runs last over 0.3 s, the busy bar fills the status bar
// and `OnLongRun(true)` is called (with false when the last run has ended).
class ThreadResultRunner final : public QObject, public session::ResultRunner {
public:
    explicit ThreadResultRunner(StatusBar& bar);
    // Waits for a work still on its thread; its `done` is not called.
    ~ThreadResultRunner() override;

    void Run(std::function<void()> work, std::function<void()> done) override;
    bool Busy() const { return busy_; }
    // Returns once the work on the thread has ended (its `done` still comes from the event loop).
    void WaitForWork();

    std::function<void(bool)> OnLongRun;

private:
    void Idle();

    StatusBar& bar_;
    QThread* thread_ = nullptr; // a child of this runner
    QTimer barTimer_;
    bool busy_ = false;
    bool barShown_ = false;
};

} // namespace kolvar::ui
