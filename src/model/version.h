#pragma once

#include <string>
#include <string_view>

namespace kolvar::model {

// The version information of one of our program files, by key ("ProductName",
// "FileVersion", "OriginalFileName", …). The data is fixed at build time from the
// project version. Empty when the file is none of our programs or the key is missing.
std::string GetVersionString(std::string_view key, std::string_view fileName);

} // namespace kolvar::model
