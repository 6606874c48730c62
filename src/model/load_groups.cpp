/*
 * Builds and checks the load groups of a task. EffectiveGroups supplies the single permanent group
 * when the task lists none, so LoadGroupsFault checks the same list that the other readers use.
 * Rows name their group by a 1-based number, and group 1 is the front of the list. RemoveLoadGroup
 * keeps that numbering consistent after an erase.
 */
#include "model/load_groups.h"

#include "model/format.h"
#include "model/texts.h"

#include <algorithm>

namespace kolvar::model {

LoadGroup SinglePermanentGroup()
{
    // Raw kScale is the fixed-point 1, so γf and the long-term fraction are both 1, and the group
    // is not live.
    return {Txt(65880), false, Fixed::FromRaw(Fixed::kScale), Fixed::FromRaw(Fixed::kScale), false};
}

LoadGroup NewLiveGroup(int number)
{
    return {Format(Txt(65881), {number}), true, kLiveGfFrom2kPa, Fixed::FromRaw(0), true};
}

std::vector<LoadGroup> EffectiveGroups(const TaskDocument& document)
{
    return document.Groups.empty() ? std::vector<LoadGroup>{SinglePermanentGroup()} : document.Groups;
}

bool HasLoadGroups(const TaskDocument& document)
{
    if (document.Groups.size() > 1)
        return true;
    // This is checked before the empty case, so a task without groups of its own still counts as
    // having groups when a row names group 2 or higher; LoadGroupsFault then reports that row.
    if (std::any_of(document.LoadRows.begin(), document.LoadRows.end(),
                    [](const LoadRow& row) { return row.Group != 1; }))
        return true;
    if (document.Groups.empty())
        return false;
    const LoadGroup& only = document.Groups.front();
    // A single group that matches SinglePermanentGroup in kind and factors needs no mention; its
    // name is not compared.
    return only.Live || only.Gf != Fixed::FromRaw(Fixed::kScale) || only.LongTerm != Fixed::FromRaw(Fixed::kScale);
}

std::string LoadGroupsFault(const TaskDocument& document)
{
    const std::vector<LoadGroup> groups = EffectiveGroups(document);
    if (groups.front().Live)
        return Txt(65882);
    for (const LoadGroup& group : groups) {
        if (group.Name.find(';') != std::string::npos || group.Name.empty())
            return Format(Txt(65886), {group.Name});
        // Bounds are compared on raw values: γf must lie in (0, 10] and the long-term fraction in
        // [0, 1].
        if (group.Gf.Raw() <= 0 || group.Gf.Raw() > 10 * Fixed::kScale)
            return Format(Txt(65883), {group.Name, FormatGeneral(group.Gf.ToReal())});
        if (group.LongTerm.Raw() < 0 || group.LongTerm.Raw() > Fixed::kScale)
            return Format(Txt(65884), {group.Name, FormatGeneral(group.LongTerm.ToReal())});
    }
    for (std::size_t i = 0; i < document.LoadRows.size(); ++i) {
        const int group = document.LoadRows[i].Group;
        if (group < 1 || group > static_cast<int>(groups.size()))
            return Format(Txt(65885), {static_cast<int>(i + 1), group});
    }
    return {};
}

void RemoveLoadGroup(TaskDocument& document, int number)
{
    // Group 1 is never removed, and any number beyond the list does nothing, including every
    // number on a task without groups.
    if (number < 2 || number > static_cast<int>(document.Groups.size()))
        return;
    document.Groups.erase(document.Groups.begin() + (number - 1));
    // Removing group 2 of four puts its rows into group 1, and the rows of groups 3 and 4 become 2
    // and 3.
    for (LoadRow& row : document.LoadRows) {
        if (row.Group == number)
            row.Group = 1;
        else if (row.Group > number)
            --row.Group;
    }
}

} // namespace kolvar::model
