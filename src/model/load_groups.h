#pragma once

#include "model/task_document.h"

#include <string>
#include <vector>

// The load groups of a task as the analysis, the report and the editor read them.
namespace kolvar::model {

// γf that a group is offered with, after the loads code's table of load factors
// (data/codes/sp20_load_factors.csv gives the sources).
inline constexpr Fixed kSteelSelfWeightGf = Fixed::FromRaw(10500);  // steel structures
inline constexpr Fixed kLiveGfBelow2kPa = Fixed::FromRaw(13000);     // uniform live < 2,0 kPa
inline constexpr Fixed kLiveGfFrom2kPa = Fixed::FromRaw(12000);      // uniform live ≥ 2,0 kPa

// The group of a task without groups: permanent, γf = 1, long-term fraction 1.
LoadGroup SinglePermanentGroup();
// A new live group numbered `number` ("Временная 1", …): γf of a uniform live load from
// 2,0 kPa, long-term fraction 0, placed span by span.
LoadGroup NewLiveGroup(int number);

// The groups the task has: its own, or the single permanent one.
std::vector<LoadGroup> EffectiveGroups(const TaskDocument& document);
// The task has groups beyond the single permanent one with γf = 1 (or a row outside group 1):
// only then do the report, the task file and JSON say anything about groups.
bool HasLoadGroups(const TaskDocument& document);

// Why the groups of `document` cannot be used (group 1 not permanent, a factor out of range,
// a row in a group that does not exist, a name with ";"), or empty.
std::string LoadGroupsFault(const TaskDocument& document);

// Removes group `number` (≥ 2): its rows go to group 1, the rows of later groups move down.
void RemoveLoadGroup(TaskDocument& document, int number);

} // namespace kolvar::model
