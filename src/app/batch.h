#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kolvar::app {

// Where the running program lies: its folder holds the catalogs and the settings file.
struct BatchEnvironment {
    std::filesystem::path ProgramFile;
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

// Runs one batch command without any display: --version, --help, --report FILE, --json FILE,
// --select FILE [--catalog NAME] [--steel GRADE]. Results go to `out` as UTF-8, problems to
// `err`, with control characters from files replaced. Returns the exit code; never throws.
int RunBatch(const std::vector<std::string>& args, const BatchEnvironment& environment,
             std::ostream& out, std::ostream& err);

} // namespace kolvar::app
