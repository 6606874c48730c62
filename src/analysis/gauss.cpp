#include "analysis/gauss.h"

#include "model/error.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace kolvar::analysis {

void SwapRows(TMatrix& A, int R1, int R2)
{
    std::swap(A.at(static_cast<std::size_t>(R1)), A.at(static_cast<std::size_t>(R2)));
}

void Gauss(TVector& X, TMatrix& A)
{
    const std::size_t n = X.size();
    if (n == 0)
        return;
    if (A.size() < n)
        throw Error("Нет максимума в системе уравнений!");
    for (std::size_t i = 0; i < n; ++i)
        if (A[i].size() < n + 1)
            throw Error("Нет максимума в системе уравнений!");

    for (std::size_t i = 0; i < n; ++i) {
        // Only a strictly larger magnitude replaces the choice, so the topmost row wins a tie;
        // a NaN never qualifies.
        long double best = 0;
        std::size_t row = n;
        for (std::size_t j = i; j < n; ++j) {
            const long double magnitude = std::fabs(A[j][i]);
            if (magnitude > best) {
                best = magnitude;
                row = j;
            }
        }
        if (row == n)
            throw Error("Нет максимума в системе уравнений!");
        if (row != i)
            SwapRows(A, static_cast<int>(row), static_cast<int>(i));

        const long double p = A[i][i];
        for (std::size_t e = i; e <= n; ++e)
            A[i][e] = A[i][e] / p;

        for (std::size_t j = i + 1; j < n; ++j) {
            const long double f = A[j][i] / A[i][i];
            for (std::size_t h = i; h <= n; ++h)
                A[j][h] = A[j][h] - A[i][h] * f;
        }
    }

    // The diagonal is 1 after normalising, so back substitution needs no division.
    TVector solution(n);
    solution[n - 1] = A[n - 1][n];
    for (std::size_t i = n - 1; i-- > 0;) {
        long double s = A[i][n];
        for (std::size_t j = i + 1; j < n; ++j)
            s = s - A[i][j] * solution[j];
        solution[i] = s;
    }
    X = std::move(solution);
}

} // namespace kolvar::analysis
