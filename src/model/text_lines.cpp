/*
 * Finds the first line longer than a byte limit, with a separate limit for chosen line numbers;
 * the two-argument form gives every line the same limit.
 */
#include "model/text_lines.h"

#include <algorithm>

namespace kolvar::model {

int FirstLongLine(std::string_view bytes, std::size_t maxBytes)
{
    return FirstLongLine(bytes, maxBytes, {}, maxBytes);
}

int FirstLongLine(std::string_view bytes, std::size_t maxBytes, std::initializer_list<int> listLines,
                  std::size_t listMaxBytes)
{
    int line = 1;
    std::size_t start = 0;
    // i runs up to bytes.size() inclusive, so a last line with no line end is measured too.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r';
        if (!end)
            continue;
        const bool isList = std::find(listLines.begin(), listLines.end(), line) != listLines.end();
        if (i - start > (isList ? listMaxBytes : maxBytes))
            return line;
        // CR LF counts as one line end, so it does not yield an extra empty line.
        if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        ++line;
    }
    return 0;
}

} // namespace kolvar::model
