#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kolvar::ui {

// The windowed program: splash, main window with its start-up, message loop. Returns the
// exit code.
int RunWindowedProgram(int& argc, char** argv, const std::filesystem::path& programFile,
                       const std::vector<std::string>& arguments);

} // namespace kolvar::ui
