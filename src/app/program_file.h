#pragma once

#include <filesystem>
#include <system_error>

namespace kolvar::app {

// The running program's own file, with every link resolved: its folder holds what the
// program reads beside it, also when it was started through a link on the PATH.
inline std::filesystem::path ProgramFile(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(argv0, ec);
    return ec ? std::filesystem::absolute(argv0) : resolved;
}

} // namespace kolvar::app
