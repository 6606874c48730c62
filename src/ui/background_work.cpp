#include "ui/background_work.h"

#include "ui/status_bar.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>
#include <string>

namespace kolvar::ui {

void RunInBackground(StatusBar& bar, const std::function<void()>& work, bool busyBar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // A short step shows no bar; the bar without a range is a busy indicator.
    QTimer showBar;
    showBar.setSingleShot(true);
    bool barShown = false;
    QObject::connect(&showBar, &QTimer::timeout, &bar, [&bar, &barShown] {
        bar.ShowProgress(0);
        barShown = true;
    });
    if (busyBar)
        showBar.start(300);
    thread->start();
    // Input goes on being handled; the loop ends when the thread has finished.
    loop.exec();
    thread->wait();
    // Lines the work sent are shown before whatever the caller writes next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    showBar.stop();
    if (barShown)
        bar.HideProgress();
    QApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
}

void QueuedPane::AddLine(std::string_view text, state::TextStyle style, state::TextColor color)
{
    QMetaObject::invokeMethod(
        &context_, [&target = target_, line = std::string(text), style, color] { target.AddLine(line, style, color); },
        Qt::QueuedConnection);
}

void QueuedPane::Clear()
{
    QMetaObject::invokeMethod(&context_, [&target = target_] { target.Clear(); }, Qt::QueuedConnection);
}

int BlockingMessageBox::MsgBox(std::string_view text, std::string_view caption, int flags)
{
    int answer = 0;
    QMetaObject::invokeMethod(
        &context_,
        [&] { answer = target_.MsgBox(text, caption, flags); },
        Qt::BlockingQueuedConnection);
    return answer;
}

ThreadResultRunner::ThreadResultRunner(StatusBar& bar) : bar_(bar)
{
    barTimer_.setSingleShot(true);
    connect(&barTimer_, &QTimer::timeout, this, [this] {
        bar_.ShowProgress(0);
        barShown_ = true;
        if (OnLongRun)
            OnLongRun(true);
    });
}

ThreadResultRunner::~ThreadResultRunner()
{
    if (thread_)
        thread_->wait();
    if (busy_)
        QApplication::restoreOverrideCursor();
}

void ThreadResultRunner::Run(std::function<void()> work, std::function<void()> done)
{
    if (!busy_) {
        busy_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        barTimer_.start(300);
    }
    thread_ = QThread::create([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // The work reports its own errors; nothing may escape the thread.
        }
    });
    thread_->setParent(this);
    connect(
        thread_, &QThread::finished, this,
        [this, finished = thread_, done = std::move(done)] {
            finished->wait();
            finished->deleteLater();
            thread_ = nullptr;
            done(); // may start the next run
            if (!thread_)
                Idle();
        },
        Qt::QueuedConnection);
    thread_->start();
}

void ThreadResultRunner::WaitForWork()
{
    if (thread_)
        thread_->wait();
}

void ThreadResultRunner::Idle()
{
    busy_ = false;
    barTimer_.stop();
    if (barShown_) {
        barShown_ = false;
        bar_.HideProgress();
        if (OnLongRun)
            OnLongRun(false);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace kolvar::ui
