/*
 * Orders the item texts of a SortedTextList: numbers first, by value, then all other texts by a
 * case-insensitive comparison that decodes UTF-8 and folds Latin and basic Cyrillic capitals. Add
 * finds its place with upper_bound under CompareListItems, so the items must already be in that
 * order. Replace is Remove followed by Add, and IndexOf searches linearly by the case-insensitive
 * comparison alone.
 */
#include "model/sorted_text_list.h"

#include "model/decimal_separator.h"
#include "model/number_text.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kolvar::model {

namespace {

// Decodes one UTF-8 code point at `i` (advancing i); a stray byte stands for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return b0;
    }
    // A sequence cut off by the end of the text is decoded from the bytes that remain.
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    // А–Я have their small letters at a fixed offset; Ё lies outside that range and is handled on
    // its own.
    if (c >= U'А' && c <= U'Я')
        return c + (U'а' - U'А');
    if (c == U'Ё')
        return U'ё';
    return c;
}

} // namespace

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int CompareTextIgnoreCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(NextCodePoint(a, i));
        const char32_t cb = FoldCase(NextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One text is a prefix of the other, so the shorter sorts first, e.g. "ab" before "abc".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int CompareListItems(std::string_view a, std::string_view b)
{
    const auto number = [](std::string_view text) {
        return ParseReal(NormDecimal(text), DecimalSeparator());
    };
    const std::optional<long double> x = number(a);
    const std::optional<long double> y = number(b);
    // Two numbers compare by value, so "6" comes before "12"; equal values fall through to the
    // text comparison.
    if (x && y && *x != *y)
        return *x < *y ? -1 : 1;
    // Exactly one of them is a number, and it sorts first.
    if (x.has_value() != y.has_value())
        return x ? -1 : 1;
    return CompareTextIgnoreCase(a, b);
}

std::size_t SortedTextList::Add(std::string text)
{
    // upper_bound puts the new text after every item that compares equal to it, so equal items
    // keep their order of insertion.
    const auto at = std::upper_bound(items_.begin(), items_.end(), text,
                                     [](const std::string& t, const std::string& item) {
                                         return CompareListItems(t, item) < 0;
                                     });
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, std::move(text));
    return index;
}

void SortedTextList::Remove(std::size_t index)
{
    if (index >= items_.size())
        throw std::out_of_range("SortedTextList::Remove");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t SortedTextList::Replace(std::size_t index, std::string text)
{
    Remove(index);
    return Add(std::move(text));
}

int SortedTextList::IndexOf(std::string_view text) const
{
    // Compares text only, not values: "6" does not find "6,0".
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (CompareTextIgnoreCase(items_[i], text) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace kolvar::model
