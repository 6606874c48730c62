#include "design/language_items.h"

#include "design/session.h"
#include "design/steel.h"
#include "localisation/lcf.h"
#include "model/scheme.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::design {

namespace {

// k of a path "Items(k)"; none for any other path.
std::optional<std::size_t> ItemIndex(std::string_view path)
{
    constexpr std::string_view prefix = "Items(";
    if (path.size() <= prefix.size() + 1 || path.substr(0, prefix.size()) != prefix || path.back() != ')')
        return std::nullopt;
    const std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - 1);
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(std::string(digits)));
}

} // namespace

void ApplyLanguageItems(Session& session)
{
    session.FixingItems.clear();
    for (const model::FixingKind kind :
         {model::FixingKind::Fixed, model::FixingKind::Hinged, model::FixingKind::Free})
        session.FixingItems.emplace_back(model::FixingText(kind));
    session.Steel.GradeItems = DefaultSteelGradeItems();

    const auto active = localisation::ActiveLanguage();
    const std::optional<localisation::TProps> props = active ? active->ReadProps("TMAINFORM") : std::nullopt;
    if (!props)
        return;
    for (const localisation::TProp& prop : *props) {
        if (!prop.HasValue || prop.Value == "#")
            continue;
        // Both fixing lists hold the same kinds; the left one names them.
        std::vector<std::string>* list = prop.ComponentName == "cbOporaLeft" ? &session.FixingItems
                                         : prop.ComponentName == "cbSteel"   ? &session.Steel.GradeItems
                                                                             : nullptr;
        const std::optional<std::size_t> k = list ? ItemIndex(prop.PropertyPath) : std::nullopt;
        if (k && *k < list->size())
            (*list)[*k] = prop.Value;
    }
}

} // namespace kolvar::design
