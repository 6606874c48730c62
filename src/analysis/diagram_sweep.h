#pragma once

#include "analysis/calc_epur.h"

#include <array>
#include <span>
#include <vector>

// Values of the diagrams at many abscissae in one pass: the loads, reactions, hinge jumps and
// initial parameters carried from one abscissa to the next as one Taylor expansion in twice
// the working precision, so n points cost O(n + entries) instead of O(n × entries) and a long
// girder's sums keep the accuracy of its solution.
namespace kolvar::analysis {

// The sums of the method at one abscissa in the stored frame: EI·v (kN·m³) and, just left and
// just right of X, EI·θ (kN·m²), M (kN·m) and Q (kN). The section turns them into diagrams.
struct PointSums {
    int X = 0;
    long double EIv = 0;
    long double EIThetaLeft = 0;
    long double EIThetaRight = 0;
    long double MLeft = 0;
    long double MRight = 0;
    long double QLeft = 0;
    long double QRight = 0;
};

// The largest |Q|, |M|, |EI·θ|, |EI·v| over the sums, both sides.
std::array<long double, 4> LargestMagnitudes(std::span<const PointSums> sums);

// 2^-40 of the binade of `largest` (0 for 0): a value of that kind at or below it is round-off
// of a zero.
long double RoundOffFloorOf(long double largest);
// RoundOffFloorOf each of LargestMagnitudes(sums).
std::array<long double, 4> RoundOffFloors(std::span<const PointSums> sums);

// Orders sums by abscissa.
inline bool SumsByX(const PointSums& a, const PointSums& b) { return a.X < b.X; }

// a + factor × b, term by term (a girder's sums for its own loads plus a scaled unit load).
PointSums Combine(const PointSums& a, long double factor, const PointSums& b);

// The sums at each abscissa of `xs` (any order; the result follows it), with the initial
// parameters and the arrays of `epur` (and the solution's low parts where it has them); all
// zero when there is no solution.
std::vector<PointSums> SweepPoints(const CalcEpur& epur, std::span<const int> xs);
// The same into `sums`, whose storage is used again.
void SweepPoints(const CalcEpur& epur, std::span<const int> xs, std::vector<PointSums>& sums);

// What a section makes of the sums, worked out once per section.
struct SectionFactors {
    SectionFactors(int E, const model::TS& section);
    long double EIv;     // E·Jx·1e-8: EI·v in kN·m³ to a deflection in mm
    long double EITheta; // E·Jx·1e-5: EI·θ in kN·m² to radians
    long double Wx;      // cm³
    long double Shear;   // Sx·100 / (Jx·t): Q in kN to the shear stress in MPa
};

// The value of one diagram at a point, exactly as the Epur function of that kind computes it
// from the same sums.
TDiagValue DiagramAt(DiagramKind kind, const PointSums& sums, const SectionFactors& factors);

} // namespace kolvar::analysis
