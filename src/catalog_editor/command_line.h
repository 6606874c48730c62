#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kolvar::profilnik {

// The editor's own version, shown by "О программе" and --version.
inline constexpr char kProfilnikVersion[] = "0.3";

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2; // unknown option or more than one file

// What the command line asks for. Options start with "--"; anything else (a file name, or
// a toolkit option such as -platform) is left to the window.
struct Command {
    enum class Action { Window, Help, Version, Wrong };
    Action What = Action::Window;
    std::string Problem; // for Wrong: what is wrong, in Russian as the batch of kolvar says it
};
Command ParseCommandLine(const std::vector<std::string>& args);

// GNU style: usage, options, exit status.
std::string UsageText(const std::string& programName);
std::string VersionText();

// Answers --help, --version and a wrong command line without any window: writes the text
// (the usage on `err` for a wrong line) and returns the exit code; none for the window.
struct Answer {
    bool Done = false;
    int ExitCode = kExitOk;
};
Answer AnswerWithoutWindow(const std::vector<std::string>& args, const std::string& programName,
                           std::ostream& out, std::ostream& err);

} // namespace kolvar::profilnik
