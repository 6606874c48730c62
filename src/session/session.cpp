#include "session/session.h"

#include "session/language_items.h"
#include "state/messages.h"

#include <algorithm>

namespace kolvar::session {

std::string LocalDateTimeText() { return state::LocalTimeText("%d.%m.%Y %H:%M:%S"); }

Session::Session() { ApplyLanguageItems(*this); }

void Session::AddView(SessionView* view)
{
    if (view && std::find(Views.begin(), Views.end(), view) == Views.end())
        Views.push_back(view);
}

void Session::RemoveView(SessionView* view)
{
    Views.erase(std::remove(Views.begin(), Views.end(), view), Views.end());
}

} // namespace kolvar::session
