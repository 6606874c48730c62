#pragma once

#include "session/session.h"

#include <QObject>

namespace kolvar::ui {

// The Qt side of the session's observer list: registered in the session for its lifetime,
// it re-emits every notification as a signal, so widgets connect to it and are disconnected
// automatically when they go.
class TaskNotifier final : public QObject, public session::SessionView {
    Q_OBJECT

public:
    explicit TaskNotifier(session::Session& session, QObject* parent = nullptr);
    ~TaskNotifier() override;

    void TaskChanged(session::ChangeSet what) override { emit Changed(what.Bits()); }
    void RunStarted() override { emit BusyChanged(true); }
    void RunFinished() override { emit BusyChanged(false); }
    void SelectionStarted(int maximum) override { emit SelectionProgressed(0, maximum); }
    void SelectionProgress(int position) override { emit SelectionProgressed(position, -1); }
    void SelectionFinished() override { emit SelectionProgressed(-1, -1); }

signals:
    // The bits of a session::ChangeSet (a plain integer travels through queued connections).
    void Changed(unsigned what);
    void BusyChanged(bool busy);
    // position −1 when the selection ended; maximum ≥ 0 only when it starts.
    void SelectionProgressed(int position, int maximum);

private:
    session::Session& session_;
};

// The change set of a notification.
inline session::ChangeSet ChangeSetOf(unsigned bits) { return session::ChangeSet::FromBits(bits); }

} // namespace kolvar::ui
