#pragma once

#include <string>

namespace kolvar::app {

// The command-line help of the program `kolvar`.
std::string UsageText(const std::string& programName);

} // namespace kolvar::app
