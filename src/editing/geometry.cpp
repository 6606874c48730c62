/*
 * Checks and edits the beam length and its sorted lists of support and hinge coordinates, which
 * are kept as texts in display units and read back to mm for every comparison. A length change
 * takes two calls: PlanLengthChange checks the length, counts what would be cut and words a
 * question, then ApplyLengthChange works out the same cuts again through CutsAt and applies them.
 * The counts match the removals only if the document does not change between the two calls.
 * StartNewTask resets the document to a beam of the typed length.
 */
#include "editing/geometry.h"

#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/number_text.h"
#include "model/scheme.h"

#include <vector>

namespace kolvar::editing {

namespace {

using model::Txt;
using model::DisplayUnits;
using model::LoadRow;
using model::TaskDocument;

// Coordinates are compared as the analysis will read them back: from the item texts.
int TextToMM(const std::string& text, const DisplayUnits& units)
{
    return model::CurrToMM(model::TextToFixed(text), units);
}

bool IsDistributed(const LoadRow& row)
{
    // Only these two kinds have an end coordinate in SubItems[1]; any other row is treated as
    // acting at its start alone.
    return row.ImageIndex == static_cast<int>(model::LoadKind::Q) ||
           row.ImageIndex == static_cast<int>(model::LoadKind::QTR);
}

const std::string& Coordinate(const LoadRow& row, std::size_t index)
{
    // A row without the coordinate throws with its caption; PlanLengthChange returns that text as
    // its error.
    if (index >= row.SubItems.size())
        throw Error(model::Format(Txt(65673), {row.Caption}));
    return row.SubItems[index];
}

enum class LoadFate { Keep, Remove, Shorten };

LoadFate FateOf(const LoadRow& row, int a, const DisplayUnits& units)
{
    const bool distributed = IsDistributed(row);
    const int x1 = TextToMM(Coordinate(row, 0), units);
    // With a = 6000 mm: a point load at 7000 and a distributed load starting at 6000, which would
    // have zero length, are removed. A distributed load from 2000 to 8000 is shortened to end at
    // 6000. A point load at exactly 6000 is kept.
    if (x1 > a || (distributed && x1 == a))
        return LoadFate::Remove;
    if (distributed && TextToMM(Coordinate(row, 1), units) > a)
        return LoadFate::Shorten;
    return LoadFate::Keep;
}

// Indexes of the items at or right of a, ascending.
std::vector<std::size_t> ItemsFrom(const model::SortedTextList& items, int a, const DisplayUnits& units)
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < items.Count(); ++i)
        if (TextToMM(items[i], units) >= a)
            indexes.push_back(i);
    return indexes;
}

// Everything a length change decides, worked out before the document is touched.
struct Cuts {
    // One fate per load row, in the same order as doc.LoadRows, so ApplyLengthChange can index
    // both with the same i.
    std::vector<LoadFate> Loads;
    std::vector<std::size_t> Supports;
    std::vector<std::size_t> Hinges;

    int RemovedLoads() const
    {
        int count = 0;
        // Shortened loads are not counted: they stay in the document.
        for (const LoadFate fate : Loads)
            count += fate == LoadFate::Remove ? 1 : 0;
        return count;
    }
};

Cuts CutsAt(const TaskDocument& doc, int a)
{
    Cuts cuts;
    for (const LoadRow& row : doc.LoadRows)
        cuts.Loads.push_back(FateOf(row, a, doc.Units));
    cuts.Supports = ItemsFrom(doc.Supports, a, doc.Units);
    cuts.Hinges = ItemsFrom(doc.Hinges, a, doc.Units);
    return cuts;
}

void RemoveItems(model::SortedTextList& items, const std::vector<std::size_t>& ascending)
{
    // Removing from the back keeps the lower indexes still to be removed pointing at their items.
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
        items.Remove(*it);
}

} // namespace

model::SortedTextList& ItemsOf(TaskDocument& doc, CoordList list)
{
    return list == CoordList::Supports ? doc.Supports : doc.Hinges;
}

const model::SortedTextList& ItemsOf(const TaskDocument& doc, CoordList list)
{
    return list == CoordList::Supports ? doc.Supports : doc.Hinges;
}

int LengthValueToMM(long double value, const DisplayUnits& units)
{
    return model::CurrToMM(model::Fixed::FromReal(value), units);
}

int LengthTextToMM(std::string_view text, const DisplayUnits& units)
{
    return model::CurrToMM(model::TextToFixed(text), units);
}

std::string CheckLength(int L, const model::DisplayUnits& units)
{
    const std::string unit = " " + units.LengthUnit.Name + "...";
    // Both bounds are inclusive: MinLength and MaxLength themselves pass.
    if (L < model::MinLength)
        return Txt(65211) + Txt(65212) + model::MMToStr(model::MinLength, units) + unit;
    if (L > model::MaxLength)
        return Txt(65211) + Txt(65213) + model::MMToStr(model::MaxLength, units) + unit;
    return {};
}

std::string CheckNewCoord(const TaskDocument& doc, int x, CoordList list)
{
    // Only points strictly inside the beam, 0 < x < L, are accepted.
    if (x <= 0)
        return Txt(65044) + Txt(65045);
    if (x >= doc.L)
        return Txt(65044) + Txt(65046) + model::MMToStr(doc.L, doc.Units) + " " +
               doc.Units.LengthUnit.Name;
    // Duplicates are found by formatted text, so two values that format alike count as the same
    // point.
    if (ItemsOf(doc, list).IndexOf(model::MMToStr(x, doc.Units)) >= 0)
        return Txt(65047);
    return {};
}

ItemEdit AddSupportOrHinge(TaskDocument& doc, CoordList list, int x)
{
    ItemEdit edit;
    // The cap counts supports and hinges together and is checked before the coordinate.
    if (doc.Supports.Count() + doc.Hinges.Count() >= static_cast<std::size_t>(model::kMaxSupportsAndHinges)) {
        edit.Error = model::Format(Txt(65400), {model::kMaxSupportsAndHinges});
        return edit;
    }
    edit.Error = CheckNewCoord(doc, x, list);
    if (!edit.Error.empty())
        return edit;
    // Add returns the position the sorted list gave the new item.
    edit.Index = ItemsOf(doc, list).Add(model::MMToStr(x, doc.Units));
    edit.Changed = true;
    return edit;
}

ItemEdit EditSupportOrHinge(TaskDocument& doc, CoordList list, std::size_t index, std::string_view typed)
{
    model::SortedTextList& items = ItemsOf(doc, list);
    ItemEdit edit;
    edit.Index = index;
    // Retyping the item's own text is no change. It skips CheckNewCoord, which would refuse that
    // text as a duplicate of itself.
    if (typed == items[index])
        return edit;
    const int x = LengthTextToMM(typed, doc.Units);
    edit.Error = CheckNewCoord(doc, x, list);
    if (!edit.Error.empty())
        return edit;
    // Replace keeps the list sorted, so the item may move; Index follows it.
    edit.Index = items.Replace(index, model::MMToStr(x, doc.Units));
    edit.Changed = true;
    return edit;
}

LengthChange PlanLengthChange(const TaskDocument& doc, int a)
{
    LengthChange change;
    change.Error = CheckLength(a, doc.Units);
    if (!change.Error.empty())
        return change;
    // CutsAt throws when a load row lacks a coordinate; the plan then reports that instead of a
    // question.
    try {
        const Cuts cuts = CutsAt(doc, a);
        change.Cut = {cuts.RemovedLoads(), static_cast<int>(cuts.Supports.size()),
                      static_cast<int>(cuts.Hinges.size())};
    } catch (const Error& error) {
        change.Error = error.what();
        return change;
    }
    // A question is worded only when at least one load, support or hinge would be cut.
    if (change.Cut.Total() > 0) {
        const std::string& unit = doc.Units.LengthUnit.Name;
        change.Question = model::Format(
            Txt(65057), {model::MMToStr(doc.L, doc.Units), unit, model::MMToStr(a, doc.Units), unit,
                         change.Cut.Loads, change.Cut.Supports, change.Cut.Hinges});
    }
    return change;
}

void ApplyLengthChange(TaskDocument& doc, int a)
{
    // Every fate is decided from the unchanged document before any row is shortened or removed.
    const Cuts cuts = CutsAt(doc, a);
    const std::string end = model::MMToStr(a, doc.Units);
    std::vector<std::size_t> removed;
    for (std::size_t i = 0; i < cuts.Loads.size(); ++i) {
        if (cuts.Loads[i] == LoadFate::Remove)
            removed.push_back(i);
        else if (cuts.Loads[i] == LoadFate::Shorten)
            doc.LoadRows[i].SubItems[1] = end;
    }
    doc.RemoveLoadRows(std::move(removed));
    RemoveItems(doc.Supports, cuts.Supports);
    RemoveItems(doc.Hinges, cuts.Hinges);
    // L changes last, after everything at or beyond the new end is gone.
    doc.L = a;
}

std::string StartNewTask(TaskDocument& doc, std::string_view typedLength)
{
    int L = 0;
    try {
        L = LengthTextToMM(typedLength, doc.Units);
    } catch (const Error& error) {
        // Unreadable text comes back as an error message, the same way a length out of range does.
        return error.what();
    }
    if (std::string message = CheckLength(L, doc.Units); !message.empty())
        return message;
    // The document is touched only after the length passes its check, so a refused length leaves
    // the old task intact.
    doc.L = L;
    doc.LeftFixingIndex = static_cast<int>(model::FixingKind::Hinged);
    doc.RightFixingIndex = static_cast<int>(model::FixingKind::Hinged);
    doc.ClearLoadRows();
    doc.Supports.Clear();
    doc.Hinges.Clear();
    doc.WeightSelf = false;
    return {};
}

} // namespace kolvar::editing
