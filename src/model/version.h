#pragma once

#include <string>
#include <string_view>

namespace kolvar::model {

// The version information of the running program by key ("ProductName", "FileVersion",
// "OriginalFileName", …); empty for a key it does not carry. It is fixed at build time
// from the project version and travels inside the program, so it is the same whatever the
// program file is called.
std::string GetVersionString(std::string_view key);

} // namespace kolvar::model
