#pragma once

#include "model/scheme.h"
#include "model/task_document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The load table's commands without a window: the rows of the task document are the loads,
// written in the document's display units (the analysis reads them back from these texts).
namespace kolvar::editing {

// The four load fields as typed, in display units: the value in the unit of the kind
// (force, force·length, force/length), coordinates in the length unit.
struct LoadInput {
    model::LoadKind Kind = model::LoadKind::F;
    long double ValueN = 0; // value; start value of QTR
    long double ValueK = 0; // end value of QTR
    long double Begin = 0;  // point of application, or start of Q and QTR
    long double End = 0;    // end of Q and QTR
};

// Empty when the load may be set, else the refusal. a, b are the typed values divided by the
// force unit's factor (kN for a force), x1, x2 and L are in mm; x2 is not looked at for F and
// M. When several coordinate rules are broken the last one checked is reported.
std::string CheckLoad(model::LoadKind kind, int x1, int x2, long double a, long double b, int L);

// A new row from the load page's fields: values through the document's number format
// (so they keep only its decimals), coordinates rounded to whole mm. Throws kolvar::Error
// with the refusal, also when the task already holds model::kMaxLoads loads.
model::LoadRow NewLoadRow(const model::TaskDocument& document, const LoadInput& input);

// The row of the load editor: the numbers as typed, in plain text with all their digits,
// and "--" in place of the end of a point load. Throws kolvar::Error with the refusal.
model::LoadRow EditedLoadRow(const model::TaskDocument& document, const LoadInput& input);

// What the load editor's four fields start with for a row.
struct LoadFieldTexts {
    std::string ValueN;
    std::string ValueK = "0";
    std::string Begin;
    std::string End;
};
LoadFieldTexts EditorTexts(const model::LoadRow& row);

// The labels of the four fields for a kind, and which of the second-value and end fields
// take input.
struct LoadFieldLabels {
    std::string ValueN;
    std::string ValueK = "--";
    std::string Begin;
    std::string End = "--";
    bool ValueKEnabled = false;
    bool EndEnabled = false;
    bool operator==(const LoadFieldLabels&) const = default;
};
LoadFieldLabels FieldLabels(model::LoadKind kind, const model::DisplayUnits& units);

// Deletes the selected rows (indexes in any order). Returns the row to select afterwards:
// the first selected index, or the new last row when that is gone; none when no row is
// left. Throws std::out_of_range for an index past the end, leaving the rows as they were.
std::optional<std::size_t> DeleteLoads(model::TaskDocument& document,
                                       std::vector<std::size_t> selected);

// The clear command: no loads and no self weight.
void ClearAllLoads(model::TaskDocument& document);

// Sorts the rows ascending by a column of the table: 0 by kind, 1 and 2 by the text of the
// start or end, case-insensitive and as text ("10" before "2"). Equal rows keep their order.
// Returns for each new position the row's old index.
std::vector<std::size_t> SortLoadRows(model::TaskDocument& document, int column);

} // namespace kolvar::editing
