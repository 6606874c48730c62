#pragma once

#include "session/session.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <filesystem>
#include <functional>
#include <optional>

// The task-file commands of the window without widgets: open, save, the save question.
namespace kolvar::session {

// Reads a task file and, when it reads, makes it the task through the change point (a new
// history, unchanged). An unreadable file resets the task the same way and names the line
// that failed; a file of another version leaves the task, its history and its unsaved
// changes as they were.
void LoadDataFile(session::Session& session, const std::filesystem::path& path,
                  state::Messages& messages);

// Saving to the path the save dialog returned (none: the user cancelled). An existing file
// is replaced only after the question; the file is written through a temporary file, so a
// failed save leaves the old file intact and the task still marked as changed. True when
// the file was written. Throws kolvar::Error when writing fails.
bool SaveDataExecute(session::Session& session, const std::optional<std::filesystem::path>& chosen,
                     state::MessageBox& messageBox, state::Messages& messages);

// The file dialogs, supplied by the window (none: cancelled).
using FileDialog = std::function<std::optional<std::filesystem::path>()>;

// The question before a changed task is replaced or left (new task, open, drop, closing):
// true when the caller may go on — the task was unchanged, the user declined to save, or it
// was saved. Cancel, a cancelled save dialog, a declined overwrite or a failed write keep
// the task: false. A failed write is told on the console.
bool AskToSaveChangedTask(session::Session& session, const std::string& question, int flags,
                          const FileDialog& askSavePath, state::MessageBox& messageBox,
                          state::Messages& messages);

// Opening a task: asks to save a changed task first, then reads the chosen file.
void OpenDataExecute(session::Session& session, const FileDialog& askSavePath,
                     const FileDialog& askOpenPath, state::MessageBox& messageBox,
                     state::Messages& messages);

} // namespace kolvar::session
