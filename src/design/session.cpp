#include "design/session.h"

#include "state/messages.h"

namespace kolvar::design {

std::string LocalDateTimeText() { return state::LocalTimeText("%d.%m.%Y %H:%M:%S"); }

Session::Session()
{
    for (const model::FixingKind kind :
         {model::FixingKind::Fixed, model::FixingKind::Hinged, model::FixingKind::Free})
        FixingItems.emplace_back(model::FixingText(kind));
}

} // namespace kolvar::design
