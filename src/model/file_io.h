#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar::model {

// Writes `bytes` to a temporary file in the target's folder and renames it over the target,
// so a failed save never leaves half a file in place of a good one. On failure throws
// kolvar::Error with `failureMessage`; the old file stays as it was.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        const std::string& failureMessage);

// The whole file as bytes; none when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

} // namespace kolvar::model
