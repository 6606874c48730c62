#pragma once

#include "analysis/gauss.h"
#include "model/scheme.h"

#include <vector>

namespace kolvar::analysis {

// A value at a whole-millimetre abscissa.
struct TPointValue {
    int X = 0;
    long double Value = 0;
    bool operator==(const TPointValue&) const = default;
};

// A distributed load from X1 to X2 (mm), intensity Q1 at X1 and Q2 at X2 (kN/m),
// slope K (kN/m per m).
struct TDistLoad {
    int X1 = 0;
    int X2 = 0;
    long double Q1 = 0;
    long double Q2 = 0;
    long double K = 0;
    bool operator==(const TDistLoad&) const = default;
};

// A diagram at X: Left counts what stands before X, Right also what stands at X.
struct TDiagValue {
    int X = 0;
    long double Left = 0;
    long double Right = 0;
};

// Deflection mm, rotation degrees, moment kN·m, shear kN, normal, shear and reduced
// stress MPa. The numbers index the extrema arrays.
enum class DiagramKind { P = 0, U = 1, M = 2, Q = 3, N = 4, K = 5, S = 6 };
inline constexpr int kDiagramKindCount = 7;
inline constexpr DiagramKind kAllDiagramKinds[] = {DiagramKind::P, DiagramKind::U, DiagramKind::M,
                                                   DiagramKind::Q, DiagramKind::N, DiagramKind::K,
                                                   DiagramKind::S};

inline constexpr long double kRadToDeg = 57.295779513082320877L;
inline long double RadToDeg(long double radians) { return radians * kRadToDeg; }

// The loads of one run and the closed-form response of the method of initial parameters.
// Abscissae are whole mm; inside the formulas distances are metres. Values act along +y of
// the stored frame: dQ/dx = q, dM/dx = Q, a point moment raises M by its value, EI·v″ = M.
struct CalcEpur {
    std::vector<TPointValue> FLoads;           // point forces, kN
    std::vector<TPointValue> MLoads;           // point moments, kN·m
    std::vector<TDistLoad> QLoads;             // distributed loads with the self weight
    std::vector<TPointValue> SupportReactions; // reaction R per support, kN
    std::vector<TPointValue> HingeJumps;       // EI × rotation jump per hinge, kN·m²
    // EI·v₀, EI·θ₀, M₀, Q₀ after a solution; empty when none exists.
    TVector InitParams;
    // What the solution holds beyond the working precision of InitParams, SupportReactions
    // and HingeJumps (value + low part is the solution to about twice the precision), in
    // their order; an array without them is empty. A long girder's deflection at its far
    // supports depends on the reactions to more digits than one extended real holds.
    struct LowParts {
        TVector InitParams;
        TVector Reactions;
        TVector HingeJumps;
    } SolutionLow;
    int E = 206000; // MPa

    // Σ Value × uⁿ / d, u = (x − a)/1000, over the entries at a < x (incl false) or a ≤ x.
    long double SumMoments(int x, int n, long double d, bool incl) const;
    long double SumForces(int x, int n, long double d, bool incl) const;
    long double SumReactions(int x, int n, long double d, bool incl) const;
    long double SumHingeJumps(int x, int n, bool incl) const;
    // The n-th integral of the distributed loads at x divided by d; n ≥ 1.
    long double SumDistLoads(int x, int n, long double d) const;

    TDiagValue EpurP(int x, const model::TS& section) const;
    TDiagValue EpurU(int x, const model::TS& section) const;
    TDiagValue EpurM(int x, const model::TS& section) const;
    TDiagValue EpurQ(int x, const model::TS& section) const;
    TDiagValue EpurN(int x, const model::TS& section) const;
    TDiagValue EpurK(int x, const model::TS& section) const;
    TDiagValue EpurS(int x, const model::TS& section) const;
    TDiagValue Epur(DiagramKind kind, int x, const model::TS& section) const;

    void ClearArrays();
};

// The larger of |A.Value| and |B.Value|.
long double MaxAbs(const TPointValue& A, const TPointValue& B);

} // namespace kolvar::analysis
