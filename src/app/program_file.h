#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace kolvar::app {

// The running program's own file, with every link resolved: its folder holds what the
// program reads beside it (the window program, catalogs, settings), also when it was started
// through a link on the PATH. It comes from the kernel's link to the running file
// (`selfLink`), else from argv[0] when that is an absolute path; never from the current
// folder or the PATH, where a name could stand for anyone's program. None when neither tells.
inline std::optional<std::filesystem::path> ProgramFile(const char* argv0,
                                                        const std::filesystem::path& selfLink = "/proc/self/exe")
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink(selfLink, ec);
    if (!ec && self.is_absolute())
        return self;
    if (argv0 == nullptr || !std::filesystem::path(argv0).is_absolute())
        return std::nullopt;
    const std::filesystem::path resolved = std::filesystem::canonical(argv0, ec);
    if (ec || !std::filesystem::is_regular_file(resolved, ec))
        return std::nullopt;
    return resolved;
}

} // namespace kolvar::app
