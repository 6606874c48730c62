#pragma once

#include "design/steel.h"
#include "model/scheme.h"
#include "model/task_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolvar::design {

// Which thickness a value of Ry was looked up by.
enum class RyBasis {
    Flange,          // the flange thickness tf of the section
    Web,             // the web, because the rule says so
    WebFlangeUnknown, // the web, because the section's tf is not known
    None,            // the grade's Ry does not depend on a thickness (the user's value)
};

struct RyLookup {
    int Ry = -1;            // MPa, −1 when the grade is not rolled at that thickness
    RyBasis Basis = RyBasis::None;
    model::Fixed Thickness; // the thickness looked up, mm (one profile's for a pair)
    int Ryn = -1;           // MPa, where the code's table gives it (SP 16), else −1
};

// Ry of the section under the rule: by its flange when tf is known (the steel code's note
// on shapes), else by the web as RyByThickness does; in the table of the code.
RyLookup RyOfSection(const SteelSettings& steel, const model::TS& section, bool doubleSection,
                     model::RyThickness rule, model::DesignCode code = model::DesignCode::Snip);

// What t of the grade's table means under the rule, for the steel panel.
std::string RyThicknessNote(model::RyThickness rule);

// The report's line about the thickness, e.g. "Ry по толщине полки t = 10,2 мм"; `number`
// formats a thickness in mm as the report does.
std::string RyBasisText(const RyLookup& lookup, const std::string& number);

} // namespace kolvar::design
