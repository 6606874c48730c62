#include "design/session.h"

#include "state/messages.h"

#include <algorithm>

namespace kolvar::design {

std::string LocalDateTimeText() { return state::LocalTimeText("%d.%m.%Y %H:%M:%S"); }

Session::Session()
{
    for (const model::FixingKind kind :
         {model::FixingKind::Fixed, model::FixingKind::Hinged, model::FixingKind::Free})
        FixingItems.emplace_back(model::FixingText(kind));
}

void Session::AddView(SessionView* view)
{
    if (view && std::find(Views.begin(), Views.end(), view) == Views.end())
        Views.push_back(view);
}

void Session::RemoveView(SessionView* view)
{
    Views.erase(std::remove(Views.begin(), Views.end(), view), Views.end());
}

} // namespace kolvar::design
