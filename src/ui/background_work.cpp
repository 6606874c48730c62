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

void RunInBackground(StatusBar& bar, const std::function<void()>& work)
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

} // namespace kolvar::ui
