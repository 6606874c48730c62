#pragma once

#include "session/session.h"

#include <optional>
#include <string>
#include <vector>

namespace kolvar::exports {

// A table the exports print after the report: a title, the column titles, the rows and the
// one row to mark (the governing check, the chosen profile).
struct ExportTable {
    std::string Title;
    std::vector<std::string> Header;
    // Narrower column titles for the monospaced lines, explained by Legend; empty: Header.
    std::vector<std::string> ShortHeader;
    std::string Legend;
    std::vector<std::vector<std::string>> Rows;
    std::optional<std::size_t> Marked;
};

// The checks of the current section, and the trail of the last selection when there is one.
std::vector<ExportTable> CheckTables(const session::Session& session);

// The table as lines of a monospaced font: the title, the legend when there is one, then the
// columns padded to their widest cell (counted in characters, not bytes), the marked row
// ending in " <".
std::vector<std::string> AlignedLines(const ExportTable& table);

} // namespace kolvar::exports
