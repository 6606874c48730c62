#pragma once

#include "analysis/calc_epur.h"
#include "analysis/diagram_sweep.h"
#include "analysis/switch_points.h"

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace kolvar::analysis {

struct LoadEnvelope;

// What an end of the girder carries: shear (kN) and moment (kN·m) at X.
struct TEndReaction {
    int X = 0;
    long double Q = 0;
    long double M = 0;
};

// The largest and smallest value of each diagram over the sampling points, with its X: on
// value × FSgn (S on the plain value), indexed by DiagramKind.
struct DiagramExtrema {
    std::array<TPointValue, kDiagramKindCount> MaxValue{};
    std::array<TPointValue, kDiagramKindCount> MinValue{};
    // Largest |deflection| / span and its X; {−1, −1} until a point is found.
    TPointValue MaxRelProgib{-1, -1};

    const TPointValue& MaxOf(DiagramKind kind) const { return MaxValue[static_cast<int>(kind)]; }
    const TPointValue& MinOf(DiagramKind kind) const { return MinValue[static_cast<int>(kind)]; }
    // False when a deflection extremum exceeds 1e15 mm (a nearly singular system).
    bool DeflectionWithinBound() const;
};

// How far the solution may be off, as the refinement of the equations leaves it: the largest
// deflection left at a support or an end that holds it, and the largest error of a reaction
// or end force; beside the scales they are measured against.
struct SolutionAccuracy {
    long double Deflection = 0;      // mm
    long double Force = 0;           // kN
    long double TotalLoad = 0;       // kN: Σ |forces| + Σ |distributed loads| × length
    long double LargestDeflection = 0; // mm, over the sampling points
    // Deflection within 1e-9 mm or 1e-9 of the largest, forces within 1e-9 of the total
    // load: the result is what the equations say, not round-off.
    bool Reliable() const
    {
        return Deflection <= 1e-9L * std::fmax(1, LargestDeflection) && Force <= 1e-9L * TotalLoad;
    }
};

// Everything one analysis run produces. Each object is a context of its own: the section
// selection, a batch run or a test may keep a second one without disturbing the window's.
struct AnalysisResult : CalcEpur, DiagramExtrema {
    int L = 0;                 // mm, of the girder that was analysed
    int FSgn = 1;              // +1 Oy up, −1 Oy down
    std::vector<int> SupportX; // ascending, mm
    std::vector<int> HingeX;   // ascending, mm
    int LeftRestraint = 0;     // of the last solution: 3, 1 or 0 (model::Restraint)
    int RightRestraint = 0;
    // Q, M, EI·θ, EI·v below these magnitudes are taken as 0: 2^-40 of the largest over the
    // run's points, far below what is shown and far above the round-off of a sum that
    // statics makes 0 (a free overhang, the middle of a symmetric girder). 0 before sampling.
    std::array<long double, 4> RoundOffFloor{};

    // True only when the last run ended without any error text.
    bool Calculated = false;
    // {0, Q₀, M₀} and {L, −Q(L) right, −M(L) right}; empty when there is no usable result.
    std::vector<TEndReaction> EndReactions;
    // Of the last solution; all zero without one.
    SolutionAccuracy Accuracy;
    SwitchPointList SwitchPoints;
    // How the run evaluates the sums at many points: the one-pass sweep; the tests put the
    // direct summation of the Epur functions here to compare against.
    std::vector<PointSums> (*EvaluatePoints)(const CalcEpur&, std::span<const int>) = SweepPoints;
    // The sums at each of SwitchPoints (same order), computed once by the run: with a section
    // they give every diagram there (DiagramAt). Empty when the run did not get that far.
    std::vector<PointSums> PointValues;
    // The envelope of the load groups' arrangements; none for a task without groups.
    std::shared_ptr<const LoadEnvelope> Envelope;

    // The sums at each of `xs` (EvaluatePoints), with the values that the equations make exact
    // set exactly: deflection 0 at the supports and at held ends, moment 0 just right of a
    // hinge and at a hinged or free right end, shear 0 at a free right end, rotation 0 at a
    // clamped right end; and values below RoundOffFloor set to 0. Round-off of the sums there
    // is no result.
    std::vector<PointSums> PointSumsAt(std::span<const int> xs) const;
    // The same settings on sums already worked out.
    void SetExactValues(std::vector<PointSums>& sums) const;
    // PointValues when they belong to SwitchPoints as they stand, else worked out afresh.
    std::vector<PointSums> SwitchPointSums() const;
    // Extrema of the seven diagrams for `section` on the last run's arrays, over SwitchPoints
    // in list order; false when a deflection extremum exceeds 1e15 mm.
    bool FindExtremes(const model::TS& section);
    // Span length (mm) that x belongs to, −1 without a result or outside the girder. A point
    // on a support belongs to the span on its left.
    int SpanAt(int x) const;
};

// The extrema over `points` (in their order) as FindExtremes takes them, starting from the
// left sides at x = 0 in `atZero`; `spans` gives the span of a point (SpanAt).
DiagramExtrema ExtremaOver(std::span<const PointSums> points, const PointSums& atZero,
                           const SectionFactors& factors, int FSgn, const AnalysisResult& spans);

} // namespace kolvar::analysis
