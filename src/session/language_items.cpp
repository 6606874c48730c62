/*
 * Resets the fixing kind and steel grade item lists to their built-in texts, then overwrites
 * single items with the active language's TMAINFORM properties of the form Items[k] on the
 * cbOporaLeft and cbSteel components.
 */
#include "session/language_items.h"

#include "session/session.h"
#include "design/steel.h"
#include "localisation/lcf.h"
#include "model/scheme.h"

#include <optional>
#include <string>
#include <vector>

namespace kolvar::session {

void ApplyLanguageItems(Session& session)
{
    // The lists are rebuilt from scratch on each call, so no item from a previous language
    // remains.
    session.FixingItems.clear();
    for (const model::FixingKind kind :
         {model::FixingKind::Fixed, model::FixingKind::Hinged, model::FixingKind::Free})
        session.FixingItems.emplace_back(model::FixingText(kind));
    session.Steel.GradeItems = design::DefaultSteelGradeItems();

    const auto active = localisation::ActiveLanguage();
    const std::optional<localisation::TProps> props = active ? active->ReadProps("TMAINFORM") : std::nullopt;
    if (!props)
        return;
    for (const localisation::TProp& prop : *props) {
        // A property without a value, or with the value "#", keeps the built-in text.
        if (!prop.HasValue || prop.Value == "#")
            continue;
        // Both fixing lists hold the same kinds; the left one names them.
        std::vector<std::string>* list = prop.ComponentName == "cbOporaLeft" ? &session.FixingItems
                                         : prop.ComponentName == "cbSteel"   ? &session.Steel.GradeItems
                                                                             : nullptr;
        // Properties of other components are skipped before their paths are parsed.
        const auto path = list ? localisation::ParsePropertyPath(prop.PropertyPath) : std::nullopt;
        if (!path || path->size() != 1 || path->front().Name != "Items" || !path->front().Index)
            continue;
        const auto k = static_cast<std::size_t>(*path->front().Index);
        // An index beyond the list is ignored rather than growing it.
        if (k < list->size())
            (*list)[k] = prop.Value;
    }
}

} // namespace kolvar::session
