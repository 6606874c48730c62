#pragma once

#include "temp_folder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kolvar::testing {

struct ProgramRun {
    int ExitCode = -1; // -1 when the program could not be started or was killed
    std::string Out;
    std::string Err;
};

// Environment changes for one run: a value sets the variable, none removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// The program's full path when a folder of the PATH holds it (this process's PATH unless
// another is given).
inline std::optional<std::filesystem::path> FindOnPath(const std::string& name,
                                                       std::optional<std::string> path = std::nullopt)
{
    if (!path) {
        const char* own = std::getenv("PATH");
        path = own ? own : "/usr/bin:/bin";
    }
    std::istringstream folders(*path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return std::nullopt;
}

// Runs a program (searched on the PATH of its environment when the name has no "/") with its
// arguments, standard input from /dev/null, and collects what it wrote and its exit code.
inline ProgramRun RunProgram(const std::vector<std::string>& argv, const EnvironmentChanges& changes = {},
                             const std::filesystem::path& workingFolder = {})
{
    TempFolder capture;
    const std::filesystem::path outFile = capture.Path() / "out";
    const std::filesystem::path errFile = capture.Path() / "err";

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('='))))
            environment.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value)
            environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    if (!args.empty() && args[0].find('/') == std::string::npos) {
        const auto path = changes.find("PATH");
        const auto found = path != changes.end() && path->second ? FindOnPath(args[0], *path->second)
                                                                  : FindOnPath(args[0]);
        if (!found)
            return {};
        args[0] = found->string();
    }
    std::vector<char*> argp;
    for (std::string& text : args)
        argp.push_back(text.data());
    argp.push_back(nullptr);

    ProgramRun run;
    const pid_t child = ::fork();
    if (child < 0)
        return run;
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    run.ExitCode = waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadBytes(outFile);
    run.Err = ReadBytes(errFile);
    return run;
}

} // namespace kolvar::testing
