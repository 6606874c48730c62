/*
 * Converts between the session's steel, catalog and grid choices and the settings a task file
 * stores beside the document. Saving stores names rather than indices, so a reopened file is
 * matched by name against the grade lists and catalogs of the session that opens it. Opening
 * writes the matches into the incoming TaskState and returns a text for each name not found. It
 * can also fill a section's missing geometry from a loaded catalog profile.
 */
#include "session/task_file_settings.h"

#include "session/design_code_commands.h"

#include "model/format.h"
#include "model/texts.h"

#include <algorithm>

namespace kolvar::session {

namespace {

using model::Txt;

// The catalog profile the section was taken from, doubled when the section is a pair.
std::optional<model::SectionGeometry> CatalogGeometry(const design::aTAllSort& all, const model::TS& section,
                                                      bool doubleSection)
{
    // The first catalog with the section's name, and within it the first matching profile, wins.
    for (const design::TAllSort& catalog : all) {
        if (catalog.Name != section.SortName)
            continue;
        for (const model::TS& profile : catalog.Sort) {
            // Name and geometry are overwritten with the section's own, so equality compares every
            // other field; the geometry returned is the profile's, doubled when the section is a
            // pair.
            model::TS candidate = model::ApplyDoubleSection(profile, doubleSection);
            candidate.SortName = section.SortName;
            candidate.Geometry = section.Geometry;
            if (candidate == section)
                return model::ApplyDoubleSection(profile, doubleSection).Geometry;
        }
    }
    return std::nullopt;
}

} // namespace

storage::TaskFileSettings TaskFileSettingsOf(const Session& session)
{
    storage::TaskFileSettings settings;
    const int index = session.Steel.SteelIndex;
    // An index inside the built-in list is stored by its built-in name; any other index is named
    // by GradeName.
    const std::vector<std::string> builtin = design::DefaultSteelGradeItems(session.Document.Code);
    if (index >= 0 && index < static_cast<int>(builtin.size()))
        settings.Steel = builtin[static_cast<std::size_t>(index)];
    else
        settings.Steel = design::GradeName(session.Steel, session.Document.Code);
    settings.UserRy = session.Steel.UserRy;
    if (session.SortamentIndex >= 0 && session.SortamentIndex < static_cast<int>(session.AllSort.size())) {
        const design::TAllSort& catalog = session.AllSort[static_cast<std::size_t>(session.SortamentIndex)];
        settings.Catalog = catalog.Name;
        // SortamentRow counts from 1, so row 3 reads catalog.Sort[2]; a row of 0 or past the end
        // leaves Profile unset while Catalog is still stored.
        const int row = session.SortamentRow - 1;
        if (row >= 0 && row < static_cast<int>(catalog.Sort.size()))
            settings.Profile = catalog.Sort[static_cast<std::size_t>(row)].Name;
    }
    return settings;
}

std::vector<std::string> ApplyTaskFileSettings(const storage::TaskFileSettings& settings,
                                               const Session& session, TaskState& state)
{
    std::vector<std::string> told;
    if (settings.Steel) {
        // A grade found by name sets the index; one not found leaves it and adds a text naming the
        // grade.
        if (const std::optional<int> found = design::GradeIndexIn(session.Steel, *settings.Steel, state.Document.Code))
            state.SteelIndex = *found;
        else
            told.push_back(model::Format(Txt(65770), {*settings.Steel}));
    }
    // A grade kept from the task before is taken over to the code of this one by name.
    if (!settings.Steel || !design::GradeIndexIn(session.Steel, *settings.Steel, state.Document.Code)) {
        std::string moved;
        // With no stored grade, or one not found, the index kept from the task before is mapped
        // from the old document's code to the new one's; a non-empty `moved` describes that
        // mapping.
        state.SteelIndex = SteelIndexUnderCode(session.Steel, state.SteelIndex, session.Document.Code,
                                               state.Document.Code, &moved);
        if (!moved.empty())
            told.push_back(moved);
    }
    if (settings.UserRy)
        state.UserRy = *settings.UserRy;
    // Catalogs left unread (a batch run that needs none) keep the grid position as it is.
    if (settings.Catalog && !session.ReadCatalogs) {
        const design::aTAllSort& all = session.AllSort;
        const auto catalog = std::find_if(all.begin(), all.end(),
                                          [&](const design::TAllSort& c) { return c.Name == *settings.Catalog; });
        // A found catalog resets the row to 1 even when the profile is then not found; a profile
        // at position 0 gives row 1.
        if (catalog == all.end()) {
            told.push_back(model::Format(Txt(65771), {*settings.Catalog}));
        } else {
            state.SortamentIndex = static_cast<int>(catalog - all.begin());
            state.SortamentRow = 1;
            if (settings.Profile) {
                const auto profile = std::find_if(catalog->Sort.begin(), catalog->Sort.end(),
                                                  [&](const model::TS& p) { return p.Name == *settings.Profile; });
                if (profile != catalog->Sort.end())
                    state.SortamentRow = static_cast<int>(profile - catalog->Sort.begin()) + 1;
                else
                    told.push_back(model::Format(Txt(65772), {*settings.Profile, *settings.Catalog}));
            }
        }
    }
    // The read geometry stays unless the file had none and an equal catalog profile exists.
    if (!settings.HasSectionGeometry)
        if (const auto geometry =
                CatalogGeometry(session.AllSort, state.Document.Section, state.Document.DoubleSection))
            state.Document.Section.Geometry = *geometry;
    return told;
}

} // namespace kolvar::session
