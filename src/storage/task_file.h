#pragma once

#include "design/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kolvar::storage {

// The task file extension, with its dot.
inline constexpr char kTaskFileExtension[] = ".kolvar";

// Line 2 of a task file: "//" + AppName + " - " + AppVersion.
std::string TaskFileVersionLine(const state::ProgramState& state);

// The bytes of the task file of the session: Windows-1251, CR LF. Throws kolvar::Error for a
// text that the code page cannot hold or a one-line text that spans lines.
std::string WriteTaskFile(const design::Session& session);

// Reads a task file into the session, replacing the task; writes its console lines. A file
// of another version leaves the task as it was; an unreadable one resets it. Either way
// the task counts as unchanged afterwards and the analysis and report run.
void LoadDataFile(design::Session& session, const std::filesystem::path& path,
                  state::Messages& messages);

// The file name the save dialog suggests: "Балка от dd-mm-yyyy" for a task never saved,
// else the path of the last save.
std::string SuggestedTaskFileName(const state::ProgramState& state, const std::string& today);
std::string TodayText(); // dd-mm-yyyy

// Saving to the path the save dialog returned (none: the user cancelled). An existing file
// is replaced only after the question; the file is written through a temporary file, so a
// failed save leaves the old file intact and the task still marked as changed. True when
// the file was written. Throws kolvar::Error when writing fails.
bool SaveDataExecute(design::Session& session, const std::optional<std::filesystem::path>& chosen,
                     state::MessageBox& messageBox, state::Messages& messages);

// The file dialogs, supplied by the window (none: cancelled).
using FileDialog = std::function<std::optional<std::filesystem::path>()>;

// Opening a task: asks to save a changed task first, then reads the chosen file.
void OpenDataExecute(design::Session& session, const FileDialog& askSavePath,
                     const FileDialog& askOpenPath, state::MessageBox& messageBox,
                     state::Messages& messages);

} // namespace kolvar::storage
