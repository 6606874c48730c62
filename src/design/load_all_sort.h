#pragma once

#include "design/all_sort.h"
#include "design/catalog_folders.h"
#include "state/messages.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kolvar::design {

// Reads every ".srt" file of the folder (extension in any case, files in file-name order)
// with its console messages. AllSort receives only the catalogs that loaded, named by
// line 1 for Russian (1049, or 0 = not read) and line 2 otherwise. A file that cannot be
// read, ends early or holds an undefined byte is reported and left out. Returns false,
// with AllSort empty, when no catalog loaded, whether or not files were found.
bool LoadAllSort(const std::filesystem::path& sortamentFolder, int lang, aTAllSort& AllSort,
                 state::Messages& messages);

// The same over the shipped and the user's folder together: a user file replaces the
// shipped file of the same name, and all are taken in file-name order. After the line that
// names a catalog, the console tells which folder its file came from (and when it replaced
// a shipped one).
bool LoadAllSort(const CatalogFolders& folders, int lang, aTAllSort& AllSort,
                 state::Messages& messages);

// The cells of the catalog grid, column 0 … 6: row k = 1 … N of one catalog, numbers in
// general format with the process decimal separator.
using SortamentGridRow = std::array<std::string, 7>;
std::vector<SortamentGridRow> SortamentGridRows(const TAllSort& catalog);
// The title row, from numbered text 65078.
SortamentGridRow SortamentGridTitles();

} // namespace kolvar::design
