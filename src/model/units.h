#pragma once

#include "model/fixed_point.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kolvar::model {

// The zero tolerance of the whole program.
inline constexpr long double Eps = 1e-9L;

// Girder length limits, mm.
inline constexpr int MinLength = 3;
inline constexpr int MaxLength = 10000001;

// One unit of measure: its name and how many of it make one kN (force) or one mm (length).
struct TEd {
    std::string Name;
    long double Factor = 1;
    bool operator==(const TEd&) const = default;
};

// Units per kN / per mm of a unit name; a name outside the tables gives 1.
long double ForceFactor(std::string_view name);
long double LengthFactor(std::string_view name);
TEd ForceUnitNamed(std::string_view name);
TEd LengthUnitNamed(std::string_view name);

// The order in which the option lists offer the units.
inline constexpr const char* kForceUnitNames[] = {"N", "kg", "kN", "t", "pound"};
inline constexpr const char* kLengthUnitNames[] = {"mm", "cm", "dm", "m", "inch", "feet", "yard"};

// True for the names the option lists offer: what a file may name.
bool IsForceUnitName(std::string_view name);
bool IsLengthUnitName(std::string_view name);

// The display units in force: the units the list texts of a task are written in, and the
// format of load values. Moments show in force × length, distributed loads in force / length.
struct DisplayUnits {
    TEd ForceUnit{"kN", 1};
    TEd LengthUnit{"m", 0.001L};
    std::string fmt = "%1.2f";
    bool operator==(const DisplayUnits&) const = default;
};

// Conversions between display and internal units (mm, kN, kN·m, kN/m).
long double ForceToKN(long double force, const DisplayUnits& units);
long double KNToForce(long double kN, const DisplayUnits& units);
long double MomentToKNm(long double moment, const DisplayUnits& units);
long double DistToKNPerM(long double load, const DisplayUnits& units);
// A coordinate in the length unit to whole mm (halves to even); beyond the 32-bit range
// it throws kolvar::Error.
int CurrToMM(Fixed value, const DisplayUnits& units);
Fixed MMToCurr(int mm, const DisplayUnits& units);

// Number texts in display units, with the process decimal separator.
std::string MMToStr(int mm, const DisplayUnits& units);
std::string ForceToStr(long double kN, const DisplayUnits& units);
std::string MomentToStr(long double kNm, const DisplayUnits& units);
std::string DistToStr(long double kNPerM, const DisplayUnits& units);

// A coordinate text of the current length unit rewritten in the unit `newUnit`, with up to
// eight decimals. Throws kolvar::Error when the text is no number.
std::string ConvertLengthText(std::string_view text, const DisplayUnits& units,
                              std::string_view newUnit);

// The two values of a trapezoidal load caption "a : b"; 0 and 0 when it does not split.
std::pair<long double, long double> ParseTwoValues(std::string_view text);

// Exchanges two 8-byte items in place (the sorts of the point lists use it).
template <class T>
void SwapPair(T& a, T& b) noexcept
{
    static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>);
    std::swap(a, b);
}

} // namespace kolvar::model
