#pragma once

#include <vector>

namespace kolvar::analysis {

// Extended reals throughout the analysis.
using TVector = std::vector<long double>;
// Row-major: A[row][column]. A system of n unknowns has n rows of n + 1 entries, the last
// column holding the right-hand side.
using TMatrix = std::vector<TVector>;

// Solves A·X = b (b is column n of A, n = X.size()) by elimination with partial pivoting.
// A is reduced in place. A column without a non-zero candidate throws kolvar::Error and
// leaves X as it was. There is no tolerance: any non-zero entry may be a pivot; nearly
// singular systems are caught later by the deflection bound of the run.
void Gauss(TVector& X, TMatrix& A);

// Exchanges two whole rows.
void SwapRows(TMatrix& A, int R1, int R2);

} // namespace kolvar::analysis
