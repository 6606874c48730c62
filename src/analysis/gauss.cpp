#include "analysis/gauss.h"

#include "model/texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

namespace kolvar::analysis {

namespace {


// Column of the first non-zero coefficient of a row from `from` on; n when there is none.
std::size_t LeadingColumn(const TVector& row, std::size_t from, std::size_t n)
{
    for (std::size_t c = from; c < n; ++c)
        if (row[c] != 0)
            return c;
    return n;
}

void Solve(TVector& X, TMatrix& A, bool refuseSingular)
{
    const std::size_t n = X.size();
    if (n == 0)
        return;
    if (A.size() < n)
        throw Error(model::Txt(65680));
    for (std::size_t i = 0; i < n; ++i)
        if (A[i].size() < n + 1)
            throw Error(model::Txt(65680));

    // Which original row stands at each position, and where each row's coefficients start.
    std::vector<std::size_t> origin(n);
    std::iota(origin.begin(), origin.end(), std::size_t{0});
    std::vector<std::size_t> lead(n);
    for (std::size_t j = 0; j < n; ++j)
        lead[j] = LeadingColumn(A[j], 0, n);
    // How large the terms are that each coefficient is made of: a pivot far below that is
    // cancellation noise.
    // Rows only change from their lead on, so a row's bounds start there.
    struct Bounds {
        std::size_t from = 0;
        std::vector<double> values;
        double& operator[](std::size_t c) { return values[c - from]; }
    };
    std::vector<Bounds> bound;
    if (refuseSingular) {
        bound.resize(n);
        for (std::size_t j = 0; j < n; ++j) {
            bound[j].from = std::min(lead[j], n);
            bound[j].values.reserve(n - bound[j].from);
            for (std::size_t c = bound[j].from; c < n; ++c)
                bound[j].values.push_back(static_cast<double>(std::fabs(A[j][c])));
        }
    }
    // Columns of zeros stand for unknowns that no equation holds.
    std::vector<bool> zeroColumn(n, true);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t c = lead[j]; c < n; ++c)
            if (A[j][c] != 0)
                zeroColumn[c] = false;

    for (std::size_t i = 0; i < n; ++i) {
        // Rows below i start at column i or later; only those starting at i are candidates.
        // Only a strictly larger magnitude replaces the choice, so the topmost row wins a tie;
        // a NaN never qualifies.
        long double best = 0;
        std::size_t row = n;
        for (std::size_t j = i; j < n; ++j) {
            if (lead[j] != i)
                continue;
            const long double magnitude = std::fabs(A[j][i]);
            if (magnitude > best) {
                best = magnitude;
                row = j;
            }
        }
        // A column that elimination cancelled to zero makes the system singular like a
        // negligible pivot.
        if (row == n && refuseSingular && !zeroColumn[i])
            throw NumericallySingular(model::Txt(65680));
        if (row == n)
            throw Error(model::Txt(65680));
        if (row != i) {
            SwapRows(A, static_cast<int>(row), static_cast<int>(i));
            std::swap(lead[row], lead[i]);
            std::swap(origin[row], origin[i]);
            if (refuseSingular)
                std::swap(bound[row], bound[i]);
        }

        const long double p = A[i][i];
        if (refuseSingular && std::fabs(p) <= kNegligiblePivot * bound[i][i])
            throw NumericallySingular(model::Txt(65680));
        for (std::size_t e = i; e <= n; ++e)
            A[i][e] = A[i][e] / p;
        if (refuseSingular) {
            const double magnitude = static_cast<double>(std::fabs(p));
            for (std::size_t e = i; e < n; ++e)
                bound[i][e] /= magnitude;
        }

        // A row with a zero in column i would subtract zeros: it is left as it is.
        for (std::size_t j = i + 1; j < n; ++j) {
            if (lead[j] != i)
                continue;
            const long double f = A[j][i] / A[i][i];
            for (std::size_t h = i; h <= n; ++h)
                A[j][h] = A[j][h] - A[i][h] * f;
            if (refuseSingular) {
                const double weight = static_cast<double>(std::fabs(f));
                for (std::size_t h = i; h < n; ++h)
                    bound[j][h] += bound[i][h] * weight;
            }
            lead[j] = LeadingColumn(A[j], i + 1, n);
        }
    }

    // The diagonal is 1 after normalising, so back substitution needs no division.
    TVector solution(n);
    solution[n - 1] = A[n - 1][n];
    for (std::size_t i = n - 1; i-- > 0;) {
        long double s = A[i][n];
        for (std::size_t j = i + 1; j < n; ++j)
            if (A[i][j] != 0)
                s = s - A[i][j] * solution[j];
        solution[i] = s;
    }
    X = std::move(solution);
}

} // namespace

void SwapRows(TMatrix& A, int R1, int R2)
{
    std::swap(A.at(static_cast<std::size_t>(R1)), A.at(static_cast<std::size_t>(R2)));
}

void Gauss(TVector& X, TMatrix& A)
{
    Solve(X, A, false);
}

void GaussRefusingSingular(TVector& X, TMatrix& A)
{
    Solve(X, A, true);
}

} // namespace kolvar::analysis
