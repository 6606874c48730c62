#pragma once

#include "model/task_document.h"
#include "state/program_state.h"
#include "storage/task_named_lines.h"

#include <string>
#include <string_view>

namespace kolvar::storage {

// The task file extension, with its dot.
inline constexpr char kTaskFileExtension[] = ".kolvar";

// Line 2 of a task file: "//" + AppName + " - " + AppVersion.
std::string TaskFileVersionLine(const state::ProgramState& state);

// The bytes of the task file, CR LF: Windows-1251 for every task that code page can hold, else
// UTF-8 after a byte-order mark; the named lines (task_named_lines.h) follow the section lines.
// Throws kolvar::Error for a one-line text that spans lines or a line longer than the readers
// take.
std::string WriteTaskFile(const model::TaskDocument& document, const state::ProgramState& state,
                          const TaskFileSettings& settings = {});

// True for task file bytes written as UTF-8 (they begin with the byte-order mark).
bool IsUtf8TaskFile(std::string_view bytes);

// What the bytes of a task file came to. Parsing runs no command and no analysis.
struct [[nodiscard]] TaskFileParse {
    enum class Outcome { Read, OtherVersion, Unreadable };
    Outcome Result = Outcome::Unreadable;
    // Read: the task of the file. The fields that a task file does not hold (the number
    // format) come from the document the parse started from.
    model::TaskDocument Document;
    TaskFileSettings Settings; // Read: what the named lines said beyond the document
    int Line = 0;      // Unreadable: the line that failed, 1 for the first
    std::string Error; // Unreadable: why, naming the line
};

// Parses the bytes of a task file (Windows-1251) whose version line must equal
// `versionLine` or name an earlier version of the same program ("//Kolvar - 0.1.0" for a
// program of 0.2.0); any other is OtherVersion. Starts from `base`. A file without named lines (the first version's)
// keeps the Ry thickness rule of `base` and a section without geometry.
TaskFileParse ParseTaskFile(std::string_view bytes, const std::string& versionLine,
                            const model::TaskDocument& base);

// The task that an unreadable file leaves: `base` with blank titles, default parameters and
// units, a 6 m girder hinged at both ends without supports, hinges or loads.
model::TaskDocument ResetTaskDocument(model::TaskDocument base);

// The file name the save dialog suggests: "Балка от dd-mm-yyyy" for a task never saved,
// else the path of the last save.
std::string SuggestedTaskFileName(const state::ProgramState& state, const std::string& today);
std::string TodayText(); // dd-mm-yyyy

} // namespace kolvar::storage
