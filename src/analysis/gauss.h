#pragma once

#include "model/error.h"

#include <functional>
#include <vector>

namespace kolvar::analysis {

// Extended reals throughout the analysis.
using TVector = std::vector<long double>;
// Row-major: A[row][column]. A system of n unknowns has n rows of n + 1 entries, the last
// column holding the right-hand side.
using TMatrix = std::vector<TVector>;

// Solves A·X = b (b is column n of A, n = X.size()) by elimination with partial pivoting.
// A is reduced in place. A column without a non-zero candidate throws kolvar::Error and
// leaves X as it was; there is no tolerance: any non-zero entry may be a pivot. Exact zeros
// are skipped (the arithmetic is the same), so a matrix in upper Hessenberg form costs O(n²).
void Gauss(TVector& X, TMatrix& A);

// A solution improved by iterative refinement, with what is left of its error.
struct RefinedSolution {
    TVector X;
    // |b − A·X| per row, the residual worked out in twice the working precision.
    TVector Residual;
    // |ΔX| per unknown: the last correction the refinement found, an estimate of the error
    // that stays in X.
    TVector Correction;
};

// Gauss, then corrections from the residual in twice the working precision until they stop
// shrinking (at most a few steps): the result is as accurate as the working precision
// allows for all but extremely ill-conditioned systems, and says how accurate it is. A is
// consumed. `finish` may change X at the end (rounding, say); the residual is that of the
// changed X. Throws as Gauss does.
RefinedSolution SolveRefined(TMatrix A, const std::function<void(TVector&)>& finish = {});

// Exchanges two whole rows.
void SwapRows(TMatrix& A, int R1, int R2);

} // namespace kolvar::analysis
