#pragma once

#include "model/error.h"

#include <cstddef>
#include <functional>
#include <utility>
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

// b − A·x of the exact equations for a given x, worked out in twice the working precision
// (or better), in the order of the rows of A.
using ResidualFunction = std::function<TVector(const TVector& x)>;

// The residual of A as it stands, each product and sum carried in twice the precision.
ResidualFunction DenseResidual(const TMatrix& A);

// A solution improved by iterative refinement, with what is left of its error.
struct RefinedSolution {
    TVector X;
    // |b − A·X| per row from the residual function: how far each equation is off.
    TVector Residual;
    // |A⁻¹·residual| per unknown: the error that stays in X, as far as the equations tell.
    TVector Correction;
    // A⁻¹·residual with its sign: X + Low solves the equations to about twice the working
    // precision (for a residual that is worked out that precisely).
    TVector Low;
};

// Gauss, then corrections from the residual of the exact equations (which A approximates)
// until they stop shrinking, at most two: the result is as accurate as the working
// precision allows for all but extremely ill-conditioned systems, and says how accurate it
// is. A is consumed. `finish` may change X at the end (rounding, say); the residual is that
// of the changed X. Throws as Gauss does.
RefinedSolution SolveRefined(TMatrix A, const ResidualFunction& residual,
                             const std::function<void(TVector&)>& finish = {});

// A row of a square matrix that is zero left of column First: Values[k] is the entry of
// column First + k, up to the last column. The equations of a girder are upper Hessenberg,
// so their rows together hold half the square.
struct OffsetRow {
    std::size_t First = 0;
    TVector Values;
    long double& operator[](std::size_t column) { return Values[column - First]; }
    long double operator[](std::size_t column) const { return Values[column - First]; }
};
using OffsetMatrix = std::vector<OffsetRow>;

// A matrix eliminated once, to solve it for many right-hand sides: each solution costs what
// SolveRefined costs after its elimination, and equals what SolveRefined gives for the matrix
// with that right-hand side.
class FactoredMatrix {
public:
    // A: n rows of n + 1 entries (the last column is ignored). Throws as Gauss does.
    explicit FactoredMatrix(TMatrix A);
    // The same for the n rows of a square matrix that each end at column n − 1.
    explicit FactoredMatrix(OffsetMatrix rows);
    // SolveRefined of the matrix with right-hand side `b` (n entries).
    RefinedSolution SolveRefined(const TVector& b, const ResidualFunction& residual,
                                 const std::function<void(TVector&)>& finish = {}) const;
    // A⁻¹·b by the elimination alone (b: n entries).
    TVector Solve(TVector b) const;
    std::size_t Size() const { return reduced_.size(); }

    // One step of the elimination, to repeat it on another right-hand side.
    struct Step {
        std::size_t pivotRow; // exchanged with row i before the step
        long double pivot;
        std::vector<std::pair<std::size_t, long double>> multipliers; // row j −= f × row i
    };

private:
    std::vector<Step> steps_;
    OffsetMatrix reduced_;
};

// Exchanges two whole rows.
void SwapRows(TMatrix& A, int R1, int R2);

} // namespace kolvar::analysis
