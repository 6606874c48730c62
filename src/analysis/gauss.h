#pragma once

#include "model/error.h"

#include <vector>

namespace kolvar::analysis {

// Extended reals throughout the analysis.
using TVector = std::vector<long double>;
// Row-major: A[row][column]. A system of n unknowns has n rows of n + 1 entries, the last
// column holding the right-hand side.
using TMatrix = std::vector<TVector>;

// A system that is singular but for round-off: its solution would be noise.
class NumericallySingular : public Error {
public:
    using Error::Error;
};

// A pivot at or below this fraction of the terms it was computed from is what is left of
// them after cancellation: round-off. Regular girders stay above 1e-8 (supports 1 mm apart
// on a 10 km girder), systems that are singular but for round-off come out near 1e-19.
inline constexpr long double kNegligiblePivot = 1e-12L;

// Solves A·X = b (b is column n of A, n = X.size()) by elimination with partial pivoting.
// A is reduced in place. A column without a non-zero candidate throws kolvar::Error and
// leaves X as it was; there is no tolerance: any non-zero entry may be a pivot. Exact zeros
// are skipped (the arithmetic is the same), so a matrix in upper Hessenberg form costs O(n²).
void Gauss(TVector& X, TMatrix& A);

// The same, refusing a numerically singular system with NumericallySingular: a pivot that is
// negligible against the terms it was computed from (kNegligiblePivot), or a column that
// elimination cancels to zero. A column of zeros in A is still the plain failure. Keeps a
// bound for every coefficient beside A (8 bytes each).
void GaussRefusingSingular(TVector& X, TMatrix& A);

// Exchanges two whole rows.
void SwapRows(TMatrix& A, int R1, int R2);

} // namespace kolvar::analysis
