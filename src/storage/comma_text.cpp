/*
 * Writes a list of strings as one comma-separated line and splits such a line back into items,
 * quoting any item that holds a blank, a quote or a comma.
 */
#include "storage/comma_text.h"

namespace kolvar::storage {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool NeedsQuotes(std::string_view item)
{
    for (const char c : item)
        if (IsBlank(c) || c == '"' || c == ',')
            return true;
    return false;
}

} // namespace

std::string CommaText(const std::vector<std::string>& items)
{
    // Without this, a lone empty item would give an empty line, which reads back as an empty list.
    if (items.size() == 1 && items[0].empty())
        return "\"\"";
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        if (!NeedsQuotes(items[i])) {
            text += items[i];
            continue;
        }
        text += '"';
        for (const char c : items[i]) {
            // An inner quote is doubled, so a"b is written as "a""b".
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t p = 0;
    const auto skipBlanks = [&] {
        while (p < text.size() && IsBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < text.size()) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < text.size()) {
                if (text[p] == '"') {
                    // Inside quotes, a doubled quote is one literal quote and a single one closes
                    // the item; an unclosed quote takes the rest of the text.
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            // An unquoted item stops at the first blank, control character or comma.
            while (p < text.size() && !IsBlank(text[p]) && text[p] != ',')
                item += text[p++];
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p < text.size() && text[p] == ',') {
            ++p;
            // A comma at the very end gives "a," the items "a" and "", matching what CommaText
            // writes for a trailing empty item; a comma followed only by blanks, as in "a, ", adds
            // no item.
            if (p == text.size())
                items.emplace_back();
            skipBlanks();
        }
    }
    return items;
}

} // namespace kolvar::storage
