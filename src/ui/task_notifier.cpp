#include "ui/task_notifier.h"

namespace kolvar::ui {

TaskNotifier::TaskNotifier(session::Session& session, QObject* parent) : QObject(parent), session_(session)
{
    session_.AddView(this);
}

TaskNotifier::~TaskNotifier() { session_.RemoveView(this); }

} // namespace kolvar::ui
