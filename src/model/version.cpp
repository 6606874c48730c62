/*
 * Answers version queries from a fixed table of key and value pairs built into the program; both
 * version entries take the project version from the build information.
 */
#include "model/version.h"

#include "model/build_info.h"

#include <array>

namespace kolvar::model {

namespace {

struct VersionEntry {
    std::string_view key;
    std::string_view value;
};

constexpr std::array kKolvarVersion{
    VersionEntry{"ProductName", "Kolvar"},
    VersionEntry{"FileVersion", kProjectVersion},
    VersionEntry{"ProductVersion", kProjectVersion},
    VersionEntry{"FileDescription", "Kolvar: расчёт многопролётной стальной балки"},
    VersionEntry{"InternalName", "kolvar"},
    VersionEntry{"OriginalFileName", "kolvar"},
};

} // namespace

std::string GetVersionString(std::string_view key)
{
    // A linear search with exact comparison of keys, so a key in other letter case gets the empty
    // string.
    for (const auto& entry : kKolvarVersion)
        if (entry.key == key)
            return std::string(entry.value);
    return {};
}

} // namespace kolvar::model
