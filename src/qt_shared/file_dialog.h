#pragma once

#include <filesystem>
#include <string>

class QFileDialog;

namespace kolvar::qt_shared {

// Qt's own file dialog starts small, with narrow columns and side bar that cut names,
// sizes and dates short: this gives it room (within the screen) and fits the columns to
// their texts. A native dialog of the desktop is left alone.
void FitFileDialog(QFileDialog& dialog);

// Where a file dialog starts: the folder last used, else the folder of the task file
// ("none" for a task without one), else `documents`. A folder that does not exist does not
// count, nor the program's own folder (an installed program's is read-only and no place for
// the user's files).
std::filesystem::path DialogStartFolder(const std::string& lastUsed, const std::string& taskFile,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& documents);

// The user's documents folder (XDG), else (none, or not made) the home folder.
std::filesystem::path DocumentsFolder();

} // namespace kolvar::qt_shared
