#include "model/version.h"

#include "model/build_info.h"

#include <array>
#include <filesystem>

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

std::string GetVersionString(std::string_view key, std::string_view fileName)
{
    // Only the program file carries version information; compare its name without folder
    // and extension, the way the file is known whatever folder it was started from.
    if (std::filesystem::path(fileName).stem() != "kolvar")
        return {};
    for (const auto& entry : kKolvarVersion)
        if (entry.key == key)
            return std::string(entry.value);
    return {};
}

} // namespace kolvar::model
