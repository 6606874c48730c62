#pragma once

#include <string>

namespace kolvar::app {

// The command-line help of the program `kolvar` (GNU style: usage, options, exit status).
std::string UsageText(const std::string& programName);

// The answer to --version: the product and version as task files record them.
std::string VersionText();

} // namespace kolvar::app
