#pragma once

#include "design/checks.h"

#include <optional>
#include <vector>

namespace kolvar::design {

// cx of SP 16.13330.2017, Table Е.1, for a doubly symmetric I-section at Af/Aw (one flange
// over the web), interpolated linearly between 0,25, 0,5, 1 and 2; none outside that range
// (data/codes/sp16_cx.csv).
std::optional<long double> Sp16Cx(long double flangeToWeb);

// β of 8.2.3 (formula 52) at the web's mean shear stress τx = Q/Aw: 1 up to 0,5·Rs, then
// 1 − 0,2·(τx/Rs)⁴ / (Af/Aw + 0,25) up to 0,9·Rs; none above, where 8.2.3 does not apply.
std::optional<long double> Sp16Beta(long double tauX, long double Rs, long double flangeToWeb);

// Af/Aw of the section (Af one flange b·tf, Aw the web (h − 2·tf)·tw), and Aw in mm² of the
// whole (paired) section; none when h, b or tf is not known.
struct FlangeWebAreas {
    long double FlangeToWeb = 0;
    long double WebArea = 0; // mm²
};
std::optional<FlangeWebAreas> FlangeAndWeb(const model::TS& section, bool doubleSection);

// λuf of 8.5.19, formula (99), for the flange overhang of a class 2 I-section:
// 0,17 + 0,06·λw with λw taken within 2,2…5,5.
long double Sp16FlangeLimitClassTwo(long double webSlenderness);

// α of Table 18 (8.5.8, formula (86)) at τ/Rs and λw. Between the table's points the next
// point up of each (α falls with both: on the safe side); λw below 2,2 takes the 2,2 column.
// None above τ/Rs = 0,9 or λw = 5,5, where the table gives nothing.
std::optional<long double> Sp16WebAlpha(long double tauToRs, long double webSlenderness);

// The dimensions the local stability of a class 2 section reads (mm), of one web: hef between
// the roots of the fillets, hw between the flanges, bef the flange overhang from the web's
// face (the root radius not taken off: on the safe side); none when h, b, tf or r is unknown.
struct ClassTwoDimensions {
    long double Hef = 0, Hw = 0, Tw = 0, Bef = 0, Tf = 0;
};
std::optional<ClassTwoDimensions> ClassTwoDimensionsOf(const model::TS& section, bool doubleSection);

// The strength checks of SP 16.13330.2017 for a bending element, appended to `checks`:
// bending (8.2.1, formula 41; with the plastic reserve 8.2.3, formula 50, where its
// conditions hold: a simply supported girder, Ryn ≤ 440 MPa, Af/Aw within Table Е.1, the
// flange overhang within 8.5.19 (99), and at each section τx ≤ 0,9·Rs and the web by 8.5.8 (86)),
// shear (42) and the web at the flange (44) with M and Q of the same point
// (the extreme-fibre form, on the safe side, where the section's dimensions are unknown).
void AddSp16StrengthChecks(const DesignInput& in, std::vector<Check>& checks);

} // namespace kolvar::design
