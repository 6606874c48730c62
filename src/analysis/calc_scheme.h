#pragma once

#include "analysis/analysis_result.h"
#include "model/scheme.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kolvar::analysis {

// Equal parts into which the girder is divided for sampling.
inline constexpr int Divisions = 500;

// The console text of a scheme that can move (IsMechanism).
std::string MechanismMessage();

// Solves the girder held in `result` (its load arrays, SupportX, HingeX, L and the node
// points already in SwitchPoints) for the end restraints `left` and `right` (3, 1, 0).
// Publishes InitParams, the reactions, the hinge jumps, EndReactions and Accuracy, adds the
// division points and marks the sign changes of shear, moment and rotation. Returns the error
// text, empty on success. The girder must be no mechanism (IsMechanism).
std::string CalcScheme(AnalysisResult& result, int left, int right, const model::TS& section);

// The equations of a girder's supports, hinges and end restraints, which do not depend on
// the loads: one girder solved for several sets of loads builds them once and, factored,
// eliminates the matrix once.
class GirderEquations {
public:
    // From the geometry held in `geometry` (SupportX, HingeX, L).
    GirderEquations(const AnalysisResult& geometry, int left, int right);
    ~GirderEquations();
    GirderEquations(const GirderEquations&) = default;
    GirderEquations& operator=(const GirderEquations&) = default;

    // Eliminates the matrix now; every later Solve reuses it. Throws as Gauss does.
    void Factor();
    // Solves `r` (of the same geometry) for its loads as SolveScheme does; throws on failure.
    void Solve(AnalysisResult& r, const model::TS& section) const;

private:
    struct Layout;
    int left_;
    int right_;
    std::shared_ptr<Layout> layout_; // shared by copies; its matrix moves to factored_ when not
    std::shared_ptr<const FactoredMatrix> factored_;
};

// The solution alone (InitParams, reactions, hinge jumps, EndReactions, Accuracy); throws on
// failure.
void SolveScheme(AnalysisResult& result, int left, int right, const model::TS& section);

// The division points Round(o × L / Divisions), o = 1 … Divisions − 1, merged into `points`.
void AddDivisionPoints(SwitchPointList& points, int L);

// One sign-change scan over the ascending abscissae `xs` up to L, with the diagram's value
// at 0 and at each of them: appends the abscissae to mark to `marks`, in ascending order
// (possibly repeated). Throws kolvar::Error when an interpolated zero is no whole
// millimetre of the int range; the marks found before stay.
void SignChangeMarks(std::span<const int> xs, const TDiagValue& atZero,
                     std::span<const TDiagValue> values, int L, std::vector<int>& marks);

} // namespace kolvar::analysis
