#include "design/session.h"

#include <ctime>

namespace kolvar::design {

std::string LocalDateTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return std::string(text, length);
}

Session::Session()
{
    for (const model::FixingKind kind :
         {model::FixingKind::Fixed, model::FixingKind::Hinged, model::FixingKind::Free})
        FixingItems.emplace_back(model::FixingText(kind));
}

} // namespace kolvar::design
