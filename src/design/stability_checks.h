#pragma once

#include "design/checks.h"

#include <optional>
#include <vector>

// The general (lateral-torsional) stability of a rolled I-beam in bending: φb of the codes'
// appendix for doubly symmetric I-beams (SNiP II-23-81* App. 7*, SP 16.13330.2017 App. Ж,
// the same numbers), checked per segment of the compressed flange between its restraints.
namespace kolvar::design {

// φb from φ1: φ1 up to 0,85, above it 0,68 + 0,21·φ1, never above 1.
long double PhiB(long double phi1);

// α = 1,54·(It/Iy)·(lef/h)² of a rolled I-beam; It, Iy in cm⁴, lef and h in mm.
long double AlphaOfRolledI(long double It, long double Iy, long double lef, long double h);

// The rows of the table for a span held at both ends, and for a cantilever.
enum class SpanRow {
    UnbracedPoint,    // no braces in the span, a point load
    UnbracedUniform,  // no braces in the span, a uniform load
    EqualBraces,      // two or more braces dividing the span equally, any load
    MidBracePointMid, // one brace at mid-span, a point load there
    MidBracePointQuarter,
    MidBraceUniform,
    Lowest,           // the moment matches no row: the smallest ψ of the rows above
};
enum class CantileverRow {
    EndPoint, // a point load at the free end
    Uniform,  // a uniform load, on the tension flange only
    Lowest,   // the moment matches no row: the smallest ψ of the two rows
};

// ψ of a row; `onCompressed` is the load on the compressed flange. α outside the table's
// range: above it the largest α of the table (ψ grows with α, so this is on the safe side),
// below it the formula of the first interval (smaller than at the table's first α). None
// where the table has no value (a uniform load on the compressed flange of a cantilever).
long double SpanPsi(SpanRow row, bool onCompressed, long double alpha);
std::optional<long double> CantileverPsi(CantileverRow row, bool onCompressed, long double alpha);
// α lies outside the interval that the table gives the row for.
bool SpanAlphaOutside(long double alpha);
bool CantileverAlphaOutside(long double alpha);

// The limit slenderness of the compressed flange beyond which the check is needed, for a
// flange b × t and flange axes h apart (b/t below 15 taken as 15): formula (71) with the
// load on the compressed flange, (72) on the tension flange, (73) between braces. None
// outside 1 ≤ h/b ≤ 6 and b/t ≤ 35, where the formulas do not hold.
enum class FlangeLimitForm { LoadOnCompressed, LoadOnTension, BetweenBraces };
std::optional<long double> LimitFlangeSlenderness(FlangeLimitForm form, long double b, long double t,
                                                  long double h);

// The checks of every segment of a compressed flange, appended to `checks`; nothing when the
// input turns the check off.
void AppendStabilityChecks(const DesignInput& input, std::vector<Check>& checks);

// Every stability check of the result was made (evaluated or not required) and there is
// at least one: the report's verdict then says so instead of reminding the user.
bool StabilityChecked(const DesignResult& result);

} // namespace kolvar::design
