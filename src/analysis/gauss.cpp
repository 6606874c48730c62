#include "analysis/gauss.h"

#include "analysis/wide_real.h"
#include "model/texts.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <limits>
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

// The pivot row of column i: rows below i start at column i or later (`lead`), and only
// those starting at i are candidates. Only a strictly larger magnitude replaces the choice, so
// the topmost row wins a tie; a NaN never qualifies. No candidate: the system is singular.
template <class Matrix>
std::size_t PivotRow(const Matrix& A, const std::vector<std::size_t>& lead, std::size_t i)
{
    const std::size_t n = lead.size();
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
    if (row == n)
        throw Error(model::Txt(65680));
    return row;
}

// The row operations of an elimination, to repeat them on another right-hand side.
struct Elimination {
    using Step = FactoredMatrix::Step;
    std::vector<Step> steps;
};

void CheckShape(const TMatrix& A, std::size_t n)
{
    if (A.size() < n)
        throw Error(model::Txt(65680));
    for (std::size_t i = 0; i < n; ++i)
        if (A[i].size() < n + 1)
            throw Error(model::Txt(65680));
}

// Reduces A to an upper triangle with a unit diagonal and returns the solution.
TVector Eliminate(TMatrix& A, std::size_t n, Elimination* record)
{
    std::vector<std::size_t> lead(n);
    for (std::size_t j = 0; j < n; ++j)
        lead[j] = LeadingColumn(A[j], 0, n);
    if (record)
        record->steps.resize(n);

    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t row = PivotRow(A, lead, i);
        if (row != i) {
            SwapRows(A, static_cast<int>(row), static_cast<int>(i));
            std::swap(lead[row], lead[i]);
        }

        const long double p = A[i][i];
        for (std::size_t e = i; e <= n; ++e)
            A[i][e] = A[i][e] / p;
        if (record)
            record->steps[i] = {row, p, {}};

        // A row with a zero in column i would subtract zeros: it is left as it is.
        for (std::size_t j = i + 1; j < n; ++j) {
            if (lead[j] != i)
                continue;
            const long double f = A[j][i] / A[i][i];
            for (std::size_t h = i; h <= n; ++h)
                A[j][h] = A[j][h] - A[i][h] * f;
            if (record)
                record->steps[i].multipliers.emplace_back(j, f);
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
    return solution;
}

// Reduces the rows of a square matrix as Eliminate does its columns, recording the steps;
// the same arithmetic, so the same reduced matrix.
void EliminateRows(OffsetMatrix& A, std::vector<FactoredMatrix::Step>& steps)
{
    const std::size_t n = A.size();
    const auto leadingColumn = [n](const OffsetRow& row, std::size_t from) {
        for (std::size_t c = std::max(from, row.First); c < n; ++c)
            if (row[c] != 0)
                return c;
        return n;
    };
    std::vector<std::size_t> lead(n);
    for (std::size_t j = 0; j < n; ++j)
        lead[j] = leadingColumn(A[j], 0);
    steps.resize(n);

    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t row = PivotRow(A, lead, i);
        if (row != i) {
            std::swap(A[row], A[i]);
            std::swap(lead[row], lead[i]);
        }

        OffsetRow& pivotRow = A[i];
        const long double p = pivotRow[i];
        for (std::size_t e = i; e < n; ++e)
            pivotRow[e] = pivotRow[e] / p;
        steps[i] = {row, p, {}};

        for (std::size_t j = i + 1; j < n; ++j) {
            if (lead[j] != i)
                continue;
            OffsetRow& target = A[j];
            const long double f = target[i] / pivotRow[i];
            for (std::size_t h = i; h < n; ++h)
                target[h] = target[h] - pivotRow[h] * f;
            steps[i].multipliers.emplace_back(j, f);
            lead[j] = leadingColumn(target, i + 1);
        }
    }
}

// The elimination repeated on another right-hand side b, with the reduced matrix U (a TMatrix
// or an OffsetMatrix).
template <typename Reduced>
TVector SolveAgain(const std::vector<FactoredMatrix::Step>& steps, const Reduced& U, TVector b)
{
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const FactoredMatrix::Step& step = steps[i];
        std::swap(b[step.pivotRow], b[i]);
        b[i] = b[i] / step.pivot;
        for (const auto& [j, f] : step.multipliers)
            b[j] = b[j] - b[i] * f;
    }
    for (std::size_t i = n - 1; i-- > 0;) {
        long double s = b[i];
        for (std::size_t j = i + 1; j < n; ++j)
            if (U[i][j] != 0)
                s = s - U[i][j] * b[j];
        b[i] = s;
    }
    return b;
}

} // namespace

void SwapRows(TMatrix& A, int R1, int R2)
{
    std::swap(A.at(static_cast<std::size_t>(R1)), A.at(static_cast<std::size_t>(R2)));
}

void Gauss(TVector& X, TMatrix& A)
{
    const std::size_t n = X.size();
    if (n == 0)
        return;
    CheckShape(A, n);
    X = Eliminate(A, n, nullptr);
}

ResidualFunction DenseResidual(const TMatrix& A)
{
    // The equations as given, before elimination changes them: only their non-zeros.
    struct Entry {
        std::size_t column;
        long double value;
    };
    std::vector<std::vector<Entry>> rows(A.size());
    TVector b(A.size());
    for (std::size_t i = 0; i < A.size(); ++i) {
        const std::size_t n = A.size();
        for (std::size_t c = 0; c < n && c < A[i].size(); ++c)
            if (A[i][c] != 0)
                rows[i].push_back({c, A[i][c]});
        b[i] = A[i].size() > n ? A[i][n] : 0;
    }
    return [rows = std::move(rows), b = std::move(b)](const TVector& x) {
        TVector r(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // b − Σ a·x with every product and sum error carried along (Ogita, Rump, Oishi).
            long double s = b[i];
            long double error = 0;
            for (const Entry& a : rows[i]) {
                const WideReal p = TwoProduct(a.value, -x[a.column]);
                const WideReal t = TwoSum(s, p.hi);
                s = t.hi;
                error += t.lo + p.lo;
            }
            r[i] = s + error;
        }
        return r;
    };
}

namespace {

// The corrections of SolveRefined on a first solution X; `solve` repeats the elimination.
RefinedSolution Refine(TVector X, const std::function<TVector(TVector)>& solve, const ResidualFunction& residual,
                       const std::function<void(TVector&)>& finish)
{
    RefinedSolution result;
    result.X = std::move(X);
    const std::size_t n = result.X.size();
    // Two corrections take a solution that Gauss got right to a few digits to the working
    // precision; more change nothing the result can show.
    constexpr int kMaxSteps = 2;
    long double previous = std::numeric_limits<long double>::infinity();
    for (int step = 0; step < kMaxSteps; ++step) {
        const TVector d = solve(residual(result.X));
        // The size of a correction relative to the unknowns it corrects.
        long double size = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (d[j] != 0)
                size = std::fmax(size, std::fabs(d[j]) / std::fmax(std::fabs(result.X[j]), std::fabs(d[j])));
        if (!(size < previous)) // no longer shrinking: what is left is noise of that size
            break;
        for (std::size_t j = 0; j < n; ++j)
            result.X[j] += d[j];
        previous = size;
        if (size <= std::numeric_limits<long double>::epsilon())
            break;
    }
    if (finish)
        finish(result.X);
    result.Residual = residual(result.X);
    // What the residual left would still change: the error that stays in X.
    result.Low = solve(result.Residual);
    result.Correction = result.Low;
    for (long double& value : result.Residual)
        value = std::fabs(value);
    for (long double& value : result.Correction)
        value = std::fabs(value);
    return result;
}

} // namespace

RefinedSolution SolveRefined(TMatrix A, const ResidualFunction& residual,
                             const std::function<void(TVector&)>& finish)
{
    const std::size_t n = A.size();
    if (n == 0)
        return {};
    CheckShape(A, n);

    Elimination elimination;
    TVector X = Eliminate(A, n, &elimination);
    return Refine(
        std::move(X), [&](TVector b) { return SolveAgain(elimination.steps, A, std::move(b)); }, residual, finish);
}

FactoredMatrix::FactoredMatrix(TMatrix A)
{
    const std::size_t n = A.size();
    if (n == 0)
        return;
    CheckShape(A, n);
    OffsetMatrix rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        rows[i].Values = std::move(A[i]);
        rows[i].Values.resize(n);
    }
    steps_.clear();
    EliminateRows(rows, steps_);
    reduced_ = std::move(rows);
}

FactoredMatrix::FactoredMatrix(OffsetMatrix rows)
{
    const std::size_t n = rows.size();
    for (const OffsetRow& row : rows)
        if (row.First > n || row.Values.size() != n - row.First)
            throw Error(model::Txt(65680));
    if (n == 0)
        return;
    EliminateRows(rows, steps_);
    reduced_ = std::move(rows);
}

TVector FactoredMatrix::Solve(TVector b) const
{
    if (reduced_.empty())
        return b;
    return SolveAgain(steps_, reduced_, std::move(b));
}

RefinedSolution FactoredMatrix::SolveRefined(const TVector& b, const ResidualFunction& residual,
                                             const std::function<void(TVector&)>& finish) const
{
    if (reduced_.empty())
        return {};
    const auto solve = [this](TVector rhs) { return SolveAgain(steps_, reduced_, std::move(rhs)); };
    return Refine(solve(b), solve, residual, finish);
}

} // namespace kolvar::analysis
