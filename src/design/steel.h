#pragma once

#include "model/scheme.h"
#include "model/task_document.h"

#include <optional>
#include <string>
#include <vector>

namespace kolvar::design {

// Item 0 of the grade list stands for the user's own Ry.
inline constexpr int kUserSteelIndex = 0;

// The grade list in its built-in wording (Latin C); a language may relabel the items of the
// SNiP list. The list of SP 16 holds the grades of its table for rolled shapes.
std::vector<std::string> DefaultSteelGradeItems(model::DesignCode code = model::DesignCode::Snip);

// What the material page holds about the steel: the grade list, the index of its last
// change and the number in the user-value field (0 when the field holds none).
struct SteelSettings {
    int SteelIndex = 1;
    std::vector<std::string> GradeItems = DefaultSteelGradeItems();
    long double UserRy = 0;
};

// The grade list the page shows under the code: the SNiP list as the language words it, or
// the user's item followed by the grades of SP 16.
std::vector<std::string> GradeItemsFor(const SteelSettings& steel, model::DesignCode code);

// Ry in MPa for the section, −1 when the grade is not rolled at its web thickness or the
// user value is out of range. A double section carries twice one profile's web.
int RyByThickness(const SteelSettings& steel, const model::TS& section, bool doubleSection,
                  model::DesignCode code = model::DesignCode::Snip);

// Ry in MPa at the thickness t (mm) for a grade of the table, the user value for the user's
// grade, the item text read as a number for any other (SNiP list only); −1 as above.
int RyAtThickness(const SteelSettings& steel, model::Fixed t, model::DesignCode code = model::DesignCode::Snip);
// Ryn in MPa at the thickness t for a grade of the SP 16 table; −1 for any other grade or code
// (the user gives Ry only) and where the grade is not rolled.
int RynAtThickness(const SteelSettings& steel, model::Fixed t, model::DesignCode code);
// True for the grades whose Ry depends on the thickness (items 1 … of the code's table).
bool IsTabulatedGrade(int steelIndex, model::DesignCode code = model::DesignCode::Snip);

// The user value rounded to whole MPa (halves to even).
int UserRyValue(long double fieldValue);
// Empty when the user value is acceptable (10 … 1000 MPa), else the error text.
std::string UserRyError(long double fieldValue);

// The explanation that the grade list shows for an item, and whether the user-value
// controls are enabled with it.
struct SteelExplanation {
    std::string Text;
    bool UserValueEnabled = false;
};
SteelExplanation ExplainSteel(int steelIndex, model::DesignCode code = model::DesignCode::Snip);

// The item text at SteelIndex of the code's list, or "Неизвестная марка" when there is none.
std::string GradeName(const SteelSettings& steel, model::DesignCode code = model::DesignCode::Snip);

// The index of the grade named `name` in the code's list (the SNiP list as the language
// words it is matched too); none when the code does not list it.
std::optional<int> GradeIndexIn(const SteelSettings& steel, const std::string& name, model::DesignCode code);

} // namespace kolvar::design
