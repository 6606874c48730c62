#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kolvar::session {
struct Session;
}

namespace kolvar::app {

// Writes an export of a loaded task: `action` is "--html", "--docx", "--pdf" or "--png".
// Returns an exit code; problems go to `err`.
using ExportCommand = std::function<int(const std::string& action, const session::Session& session,
                                        const std::filesystem::path& output, std::ostream& err)>;

// Where the running program lies: its folder holds the catalogs and the settings file.
struct BatchEnvironment {
    std::filesystem::path ProgramFile;
    // The exports, which draw; none in a build without Qt.
    ExportCommand Export;
};

// Exit codes of the batch commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;     // task file missing, unreadable or refused
inline constexpr int kExitUsage = 2;         // unknown option, catalog or grade
inline constexpr int kExitNoProfile = 3;     // the selection found no profile or failed
inline constexpr int kExitAnalysisFailed = 4; // the analysis failed (a mechanism, an arithmetic
                                              // error) or the report could not be made

// True when the arguments ask for a batch command rather than the window.
bool IsBatchCommand(const std::vector<std::string>& args);

// True when the arguments name an export that draws (--html, --docx, --pdf, --png).
bool IsDrawingCommand(const std::vector<std::string>& args);

// Runs one batch command without any display: --version, --help, --report FILE, --json FILE,
// --select FILE [--catalog NAME] [--steel GRADE], and the exports --html, --docx, --pdf TASK OUT
// and --png TASK FOLDER; --ry-by web|flange with any of those that load a task. Results go to `out` as UTF-8, problems to
// `err`, with control characters from files replaced. Returns the exit code; never throws.
int RunBatch(const std::vector<std::string>& args, const BatchEnvironment& environment,
             std::ostream& out, std::ostream& err);

} // namespace kolvar::app
