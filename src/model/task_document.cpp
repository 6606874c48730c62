/*
 * Converts the rule and code enums of a task to and from the words its files use, and edits the
 * load rows of a TaskDocument. A word outside the known ones yields no value, leaving the default
 * to the caller; the row edits throw std::out_of_range for a bad index.
 */
#include "model/task_document.h"

#include "model/texts.h"

#include <algorithm>
#include <stdexcept>

namespace kolvar::model {

std::string RyThicknessWord(RyThickness rule) { return rule == RyThickness::Web ? "web" : "flange"; }

std::optional<RyThickness> RyThicknessOfWord(std::string_view word)
{
    if (word == "flange")
        return RyThickness::Flange;
    if (word == "web")
        return RyThickness::Web;
    return std::nullopt;
}

std::string DesignCodeWord(DesignCode code) { return code == DesignCode::Sp16 ? "sp16" : "snip"; }

std::optional<DesignCode> DesignCodeOfWord(std::string_view word)
{
    if (word == "snip")
        return DesignCode::Snip;
    if (word == "sp16")
        return DesignCode::Sp16;
    return std::nullopt;
}

// The names come from the numbered texts, so they follow the active language.
std::string DesignCodeName(DesignCode code) { return Txt(code == DesignCode::Sp16 ? 65821 : 65820); }

std::string DeflectionRuleWord(DeflectionLimitRule rule) { return rule == DeflectionLimitRule::BySpan ? "sp20" : "n"; }

std::optional<DeflectionLimitRule> DeflectionRuleOfWord(std::string_view word)
{
    if (word == "n")
        return DeflectionLimitRule::FixedRatio;
    if (word == "sp20")
        return DeflectionLimitRule::BySpan;
    return std::nullopt;
}

void TaskDocument::ReplaceLoadRow(std::size_t index, LoadRow row)
{
    // at() supplies the std::out_of_range for a bad index.
    LoadRows.at(index) = std::move(row);
}

void TaskDocument::RemoveLoadRow(std::size_t index)
{
    if (index >= LoadRows.size())
        throw std::out_of_range("TaskDocument::RemoveLoadRow");
    LoadRows.erase(LoadRows.begin() + static_cast<std::ptrdiff_t>(index));
}

void TaskDocument::RemoveLoadRows(std::vector<std::size_t> indexes)
{
    // From the back, so that earlier removals do not shift the later indexes.
    std::sort(indexes.begin(), indexes.end());
    // Duplicates are dropped, so an index chosen twice removes its row once and not its neighbour
    // as well.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // Checked before any erase, so a bad index leaves every row in place.
    if (!indexes.empty() && indexes.back() >= LoadRows.size())
        throw std::out_of_range("TaskDocument::RemoveLoadRows");
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        LoadRows.erase(LoadRows.begin() + static_cast<std::ptrdiff_t>(*it));
}

} // namespace kolvar::model
