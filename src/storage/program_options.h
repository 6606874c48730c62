#pragma once

#include "design/session.h"
#include "model/task_document.h"
#include "state/message_box.h"
#include "state/messages.h"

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

// The eight rows with the current values. The precision text of row 1 is as many zeros as
// the digit in the fourth character of fmt; a fmt without a digit there (only reachable
// by editing the settings file) shows an empty text, which is none of the four choices.
std::vector<OptionRow> FillOptionsGrid(const design::Session& session);

// The user changed the value of `row` (1 … 8) and left the cell: applies it, tells the
// console and re-runs the analysis and the report. On a bad value the console gets the
// error in bold red and the option keeps its old value. True when applied.
bool vleOptionsValidate(design::Session& session, int row, const std::string& value,
                        state::Messages& messages);

// The reset button: asks first; on Yes the defaults, a console line and a new run.
void btDefaultOptionsClick(design::Session& session, state::MessageBox& box,
                           state::Messages& messages);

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
