#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::model {

// The item texts of a support or hinge list, kept in ascending order of the numbers they
// show ("6" before "12"; "." and "," both count as the decimal mark). Equal numbers keep
// their texts in case-insensitive order, and texts that are no number follow the numbers
// in that order; a new item goes after those that compare equal to it.
class SortedTextList {
public:
    const std::vector<std::string>& Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::string& operator[](std::size_t index) const { return items_.at(index); }

    // Inserts in sorted position and returns the index it took.
    std::size_t Add(std::string text);
    // Removes the item at `index`; throws std::out_of_range for a bad index.
    void Remove(std::size_t index);
    // Replaces the item's text; the item moves to its sorted position, which is returned.
    std::size_t Replace(std::size_t index, std::string text);
    void Clear() { items_.clear(); }
    // Index of the first item equal to `text` (case-insensitive), or -1.
    int IndexOf(std::string_view text) const;

    bool operator==(const SortedTextList&) const = default;

private:
    std::vector<std::string> items_;
};

// The text with the Latin capitals A–Z made small; other bytes as they are (file names).
std::string AsciiLower(std::string text);
// Case-insensitive comparison (Latin and Cyrillic letters): <0, 0, >0.
int CompareTextIgnoreCase(std::string_view a, std::string_view b);
// The order of the list: <0, 0, >0.
int CompareListItems(std::string_view a, std::string_view b);

} // namespace kolvar::model
