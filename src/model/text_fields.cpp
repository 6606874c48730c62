/*
 * Splits text into lines and reads strict whole numbers for the readers of name=value text files.
 */
#include "model/text_fields.h"

#include "model/error.h"
#include "model/format.h"
#include "model/texts.h"

#include <climits>

namespace kolvar::model {

std::vector<std::string> SplitPaneLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF is dropped; a lone CR stays in the line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF ends the line
        if (text[i] == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += text[i];
    }
    // The last line is added even when empty, so "a\n" gives two lines and "" gives one.
    lines.push_back(std::move(current));
    return lines;
}

int WholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digitsStart = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops once past INT_MAX + 1, the magnitude of INT_MIN, so long long cannot overflow; the
        // check below then rejects the value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    // Rejects no digits, any trailing character including a blank, and values outside int; e.g.
    // "-2147483648" passes, "12 " does not.
    if (i == digitsStart || i != text.size() || value > INT_MAX || value < INT_MIN)
        throw Error(model::Format(Txt(65683), {std::string(text)}));
    return static_cast<int>(value);
}

} // namespace kolvar::model
