#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvar::storage {

// A list as one line: items joined by ","; an item holding a character of code 32 or less,
// a double quote or a comma is quoted with its quotes doubled; a list of one empty item is
// "\"\"" and an empty list an empty line.
std::string CommaText(const std::vector<std::string>& items);

// The items of such a line. Blanks and control characters between items are skipped; a
// quoted item runs to its closing quote; a comma at the very end adds an empty item.
std::vector<std::string> SplitCommaText(std::string_view text);

} // namespace kolvar::storage
