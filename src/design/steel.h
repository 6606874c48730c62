#pragma once

#include "model/scheme.h"

#include <string>
#include <vector>

namespace kolvar::design {

// Item 0 of the grade list stands for the user's own Ry.
inline constexpr int kUserSteelIndex = 0;

// The grade list in its built-in wording (Latin C); a language may relabel the items.
std::vector<std::string> DefaultSteelGradeItems();

// What the material page holds about the steel: the grade list, the index of its last
// change and the number in the user-value field (0 when the field holds none).
struct SteelSettings {
    int SteelIndex = 1;
    std::vector<std::string> GradeItems = DefaultSteelGradeItems();
    long double UserRy = 0;
};

// Ry in MPa for the section, −1 when the grade is not rolled at its web thickness or the
// user value is out of range. A double section carries twice one profile's web.
int RyByThickness(const SteelSettings& steel, const model::TS& section, bool doubleSection);

// Ry in MPa at the thickness t (mm) for a grade of the table, the user value for the user's
// grade, the item text read as a number for any other; −1 as above.
int RyAtThickness(const SteelSettings& steel, model::Fixed t);
// True for the grades whose Ry depends on the thickness (items 1 … 8).
bool IsTabulatedGrade(int steelIndex);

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
SteelExplanation ExplainSteel(int steelIndex);

// The item text at SteelIndex, or "Неизвестная марка" when there is none.
std::string GradeName(const SteelSettings& steel);

} // namespace kolvar::design
