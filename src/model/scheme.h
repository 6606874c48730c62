#pragma once

#include "model/fixed_point.h"
#include "model/section_geometry.h"

#include <string>
#include <vector>

namespace kolvar::model {

// End fixing; the numbers are the item indexes of the fixing combo boxes.
enum class FixingKind { Fixed = 0, Hinged = 1, Free = 2 };

// Restraint number of an end: 3 deflection and rotation held, 1 deflection held, 0 nothing.
int Restraint(FixingKind kind);
// The fixing of a combo item index; an index outside 0 … 2 counts as Free.
FixingKind FixingFromIndex(int index);
const char* FixingText(FixingKind kind);

// Load kind; the number is the image index of a load row and the item of the load type group.
enum class LoadKind { F = 0, M = 1, Q = 2, QTR = 3 };

// One load, in internal units. Values are signed along the Oy axis in force when the load was
// entered: with FSgn = +1 a positive F, Q or QTR acts upward and a positive M turns clockwise.
struct TLoad {
    LoadKind Kind = LoadKind::F;
    long double Value1 = 0; // F kN, M kN·m, Q kN/m; QTR: intensity at X1, kN/m
    long double Value2 = 0; // QTR: intensity at X2, kN/m; otherwise equal to Value1
    int X1 = 0;             // mm: point of application or start, 0 ≤ X1 ≤ L
    int X2 = 0;             // mm: end of Q and QTR, X1 < X2 ≤ L; equal to X1 for F and M
};

// One catalog profile, or the current section.
struct TS {
    std::string SortName; // catalog the profile came from; "--" for a user section
    std::string Name;
    Fixed Q;   // mass of one metre, kg/m
    Fixed Jx;  // moment of inertia, cm⁴
    Fixed Wx;  // section modulus, cm³
    Fixed Sx;  // static moment of the half section, cm³
    Fixed Tst; // web thickness, mm
    SectionGeometry Geometry{}; // the numbers beyond the five, where known
    bool operator==(const TS&) const = default;
};

inline constexpr const char kUserSectionSortName[] = "--";
inline constexpr const char kDoubleSuffix[] = " x 2";

// Paired section: turning it on appends " x 2" (unless the name has it) and doubles the five
// numbers; turning it off, only for a name containing " x 2", drops the name's last four
// characters and halves the numbers. Numbers are rounded to four decimals, halves to even.
// The geometry follows PairGeometry and SingleOfPairGeometry.
TS DoubleSectionOn(TS section);
TS DoubleSectionOff(TS section);
TS ApplyDoubleSection(TS section, bool doubleSection);

// The task in internal units. Supports and hinges carry no order here.
struct Scheme {
    int L = 6000; // mm, MinLength ≤ L ≤ MaxLength
    FixingKind LeftFixing = FixingKind::Hinged;
    FixingKind RightFixing = FixingKind::Hinged;
    std::vector<int> Supports; // mm, each 0 < x < L, no two equal
    std::vector<int> Hinges;   // mm, each 0 < x < L, no two equal
    std::vector<TLoad> Loads;  // in the order entered
    bool WeightSelf = false;
    TS Section;
    bool DoubleSection = false;
    int E = 206000;                        // MPa
    Fixed gC = Fixed::FromRaw(8000);       // γc
    int Progib = 250;                      // n of the deflection limit span/n
    int FSgn = 1;                          // +1 Oy up, −1 Oy down
};

} // namespace kolvar::model
