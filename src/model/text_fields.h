#pragma once

#include <string>
#include <string_view>
#include <vector>

// What every reader of our "name=value" text files needs: lines and whole numbers.
namespace kolvar::model {

// Splits a text into its lines (at CR LF, also at a lone LF).
std::vector<std::string> SplitPaneLines(std::string_view text);

// A whole number of the settings file, the tips file or the options grid: optional blanks
// before it, an optional sign, decimal digits, within the 32-bit range. Throws kolvar::Error
// with the conversion message otherwise.
int WholeNumber(std::string_view text);

} // namespace kolvar::model
