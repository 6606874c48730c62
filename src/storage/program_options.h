#pragma once

#include "model/task_document.h"
#include "state/program_options.h"

#include <string>
#include <vector>

namespace kolvar::storage {

// One row of the options grid vleOptions.
struct OptionRow {
    std::string Key;                   // key text, from numbered text 65097
    std::string Value;
    std::vector<std::string> PickList; // empty: no list
    bool Typed = true;                 // false: the value can only be picked
    int MaxLength = 0;                 // characters; 0: no limit
    bool operator==(const OptionRow&) const = default;
};

// The nine rows with the current values (row 9: the thickness Ry is taken by). The precision text of row 1 is as many zeros as
// the digit in the fourth character of fmt; a fmt without a digit there (only reachable
// by editing the settings file) shows an empty text, which is none of the four choices.
std::vector<OptionRow> FillOptionsGrid(const model::TaskDocument& document,
                                      const state::ProgramOptions& options);

// Sets option `row` (1 … 9) to `value`: rows 1, 6, 7 and 9 (precision, the two units and the
// Ry thickness) are part of the task document, the others program options. Throws kolvar::Error for a bad
// value, leaving both untouched.
void ApplyOption(model::TaskDocument& document, state::ProgramOptions& options, int row,
                 const std::string& value);
// True for the rows that change the task document.
bool IsTaskOption(int row);

// Switches the display force unit (a name of the option list): every load caption is
// rewritten so that it means the same load in the new unit. Switches the length unit the
// same way: coordinates of supports, hinges and loads through whole millimetres, moments and
// distributed loads rescaled. Both build every new text first and throw kolvar::Error,
// leaving the document untouched, when any text is no number.
void ChangeForceUnit(model::TaskDocument& document, const std::string& newName);
void ChangeLengthUnit(model::TaskDocument& document, const std::string& newName);

// Both changes into kN and m for the reset, which must not fail: a text that is no number
// is kept as it is (it did not read before either) and every other text is rewritten.
void ResetUnits(model::TaskDocument& document);

} // namespace kolvar::storage
