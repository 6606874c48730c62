#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace kolvar::fuzz {

// The readers of task and settings files take a path: each input is written to a file of
// this process first.
inline std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("kolvar-fuzz-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace kolvar::fuzz
