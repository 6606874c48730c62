#pragma once

#include "model/sorted_text_list.h"
#include "model/task_document.h"
#include "model/units.h"

#include <cstddef>
#include <string>
#include <string_view>

// The geometry commands on the task document: length, intermediate supports and hinges, a
// new task. Each command either changes the document or, refused, leaves it as it was and
// returns the error text that the window writes after "Ошибка! ".
namespace kolvar::editing {

// Which of the two coordinate lists a command works on.
enum class CoordList { Supports, Hinges };

model::SortedTextList& ItemsOf(model::TaskDocument& doc, CoordList list);
const model::SortedTextList& ItemsOf(const model::TaskDocument& doc, CoordList list);

// A length typed in the display length unit to whole mm: first to four decimals, then
// rounded halves to even. Throws kolvar::Error beyond the 32-bit mm range.
int LengthValueToMM(long double value, const model::DisplayUnits& units);
// The same for a text with "." or "," as the decimal mark; throws kolvar::Error with the
// conversion message when the text is no number.
int LengthTextToMM(std::string_view text, const model::DisplayUnits& units);

// Empty when L (mm) is an allowed girder length, else the message the caller raises, in
// the interface language.
std::string CheckLength(int L, const model::DisplayUnits& units);

// Empty when x (mm) may become a new item of `list`, else why not: at or left of 0, at or
// right of L, or its text already in that list. A support and a hinge may share a
// coordinate, so only the own list is searched.
std::string CheckNewCoord(const model::TaskDocument& doc, int x, CoordList list);

// What an add or edit of a support or hinge came to.
struct [[nodiscard]] ItemEdit {
    std::string Error;     // refused: the reason, and the document is unchanged
    bool Changed = false;  // the list was changed
    std::size_t Index = 0; // sorted position of the new or edited item
};

// Adds the text of x (MMToStr) to the list when CheckNewCoord allows it and the task holds
// fewer than model::kMaxSupportsAndHinges supports and hinges together.
ItemEdit AddSupportOrHinge(model::TaskDocument& doc, CoordList list, int x);
// Replaces the text of item `index` by the text of the typed coordinate. A text equal to
// the old one changes nothing and asks no check. Throws kolvar::Error when the typed text
// is no number: that error is the program's, not the command's.
ItemEdit EditSupportOrHinge(model::TaskDocument& doc, CoordList list, std::size_t index,
                            std::string_view typed);

// What falls off the girder when it is shortened to a new length.
struct Truncation {
    int Loads = 0;
    int Supports = 0;
    int Hinges = 0;
    int Total() const { return Loads + Supports + Hinges; }
};

// The first half of a length change: the check and the question, before anything changes.
struct [[nodiscard]] LengthChange {
    std::string Error;    // length outside the limits or an unreadable list text
    Truncation Cut;
    std::string Question; // asked (OK / Cancel) only when something falls off; else empty
};

// Checks the new length `a` (mm) and counts what falls off: loads starting right of `a`,
// distributed loads starting at `a`, supports and hinges at or right of `a`.
LengthChange PlanLengthChange(const model::TaskDocument& doc, int a);
// The second half, once the user agreed: the counted loads, supports and hinges are
// removed, distributed loads running past `a` end at `a`, and L becomes `a`. A point load
// at exactly `a` stays. Throws kolvar::Error, with nothing changed, for an unreadable text.
void ApplyLengthChange(model::TaskDocument& doc, int a);

// A new task of the typed length: both ends hinged, no loads, supports, hinges or self
// weight. Returns the error (no number, length outside the limits) with nothing changed.
[[nodiscard]] std::string StartNewTask(model::TaskDocument& doc, std::string_view typedLength);

} // namespace kolvar::editing
