#pragma once

#include "session/change_history.h"
#include "session/session.h"
#include "storage/task_named_lines.h"

#include <string>
#include <vector>

namespace kolvar::session {

// What a task file stores of the session beyond the document: the grade by its built-in
// name, the user's Ry, the catalog and the profile of the grid's current row.
storage::TaskFileSettings TaskFileSettingsOf(const Session& session);

// Puts what an opened file stored into the state that replaces the task. A grade, catalog or
// profile that this session does not have leaves its choice as it is and is told in the
// returned texts. A section read without geometry (a file of the first version) takes the
// geometry of the loaded catalog profile it equals, name, catalog and five numbers alike.
std::vector<std::string> ApplyTaskFileSettings(const storage::TaskFileSettings& settings,
                                               const Session& session, TaskState& state);

} // namespace kolvar::session
