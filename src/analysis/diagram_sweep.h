#pragma once

#include "analysis/calc_epur.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

// Values of the diagrams at many abscissae in one pass. Each load, reaction and hinge jump is a
// polynomial that starts at its coordinate; the pass carries the running sums of each kind of
// entry from one abscissa to the next as a Taylor expansion, so n points cost O(n + entries)
// instead of O(n × entries).
namespace kolvar::analysis {

// What one kind of entry adds at x: [0] to Q (kN), [1] to M (kN·m), [2] to EI·θ (kN·m²),
// [3] to EI·v (kN·m³); the same numbers as SumForces(x, n, n!) and its kin.
using LevelSums = std::array<long double, 4>;

enum class SweepGroup { DistLoads = 0, Forces = 1, Moments = 2, Reactions = 3, HingeJumps = 4 };
inline constexpr std::size_t kSweepGroupCount = 5;

// The running sums of the five arrays of a CalcEpur. The arrays must outlive the sweep and
// stay unchanged while it is used.
class ImpulseSweep {
public:
    // `together`: every entry in the one expansion of DistLoads (Left and Right of that group
    // then hold the sums of all), one evaluation per side instead of one per kind of entry.
    explicit ImpulseSweep(const CalcEpur& epur, bool together = false);

    // Moves to x. An x left of the previous one starts the pass again from the left.
    void MoveTo(int x);
    // At the last x: Left counts the entries before x, Right also those at x. A distributed
    // load counts only once it has started (X1 < x), on both sides.
    const LevelSums& Left(SweepGroup group) const { return left_[static_cast<std::size_t>(group)]; }
    const LevelSums& Right(SweepGroup group) const { return right_[static_cast<std::size_t>(group)]; }

private:
    // One term c·(x − origin)^(k − level)/(k − level)! of every level k ≥ level, counted from
    // the abscissa `start` on (start ≥ origin).
    struct Impulse {
        int start;
        int origin;
        int group;
        int level; // −2 slope of a distributed load, −1 its intensity, 0 Q, 1 M, 2 EI·θ
        long double value;
    };
    // A group's sums as a polynomial around its anchor: levels −2 … 3.
    struct Expansion {
        bool used = false; // no entry yet: every sum is 0
        int anchor = 0;
        std::array<long double, 6> levels{};
    };

    void Reset();
    void Apply(const Impulse& impulse);
    static LevelSums At(const Expansion& expansion, int x);

    // Each ascending by start: distributed loads, and the point entries of the other groups.
    std::vector<Impulse> distributed_;
    std::vector<Impulse> points_;
    std::size_t nextDistributed_ = 0;
    std::size_t nextPoint_ = 0;
    int last_ = 0;
    bool started_ = false;
    std::array<Expansion, kSweepGroupCount> groups_{};
    std::array<LevelSums, kSweepGroupCount> left_{};
    std::array<LevelSums, kSweepGroupCount> right_{};
};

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

// Orders sums by abscissa.
inline bool SumsByX(const PointSums& a, const PointSums& b) { return a.X < b.X; }

// a + factor × b, term by term (a girder's sums for its own loads plus a scaled unit load).
PointSums Combine(const PointSums& a, long double factor, const PointSums& b);

// The sums at each abscissa of `xs` (any order; the result follows it), with the initial
// parameters and the arrays of `epur`; all zero when there is no solution.
std::vector<PointSums> SweepPoints(const CalcEpur& epur, std::span<const int> xs);
// The same into `sums`, whose storage is used again.
void SweepPoints(const CalcEpur& epur, std::span<const int> xs, std::vector<PointSums>& sums);
// The same with every entry in one running expansion: equal to SweepPoints but for the last
// bits of round-off (the terms are added in another order), in about half the time where
// loads and reactions are both in use. For the envelope's many unit loads; `xs` ascending.
void SweepPointsTogether(const CalcEpur& epur, std::span<const int> xs, std::vector<PointSums>& sums);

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
