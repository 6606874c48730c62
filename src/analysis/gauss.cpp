#include "analysis/gauss.h"

#include "localisation/texts.h"

#include <cmath>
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

// The row operations of an elimination, to repeat them on another right-hand side.
struct Elimination {
    struct Step {
        std::size_t pivotRow; // exchanged with row i before the step
        long double pivot;
        std::vector<std::pair<std::size_t, long double>> multipliers; // row j −= f × row i
    };
    std::vector<Step> steps;
};

void CheckShape(const TMatrix& A, std::size_t n)
{
    if (A.size() < n)
        throw Error(localisation::Txt(65680));
    for (std::size_t i = 0; i < n; ++i)
        if (A[i].size() < n + 1)
            throw Error(localisation::Txt(65680));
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
        if (row == n)
            throw Error(localisation::Txt(65680));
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

// The elimination repeated on another right-hand side b, with the reduced matrix U.
TVector SolveAgain(const Elimination& elimination, const TMatrix& U, TVector b)
{
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Elimination::Step& step = elimination.steps[i];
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

// A number held as the unevaluated sum hi + lo of two extended reals: twice the precision.
struct Split {
    long double hi, lo;
};

// Veltkamp's split of a 64-bit significand into two halves of 32 bits.
Split Halves(long double a)
{
    constexpr long double kFactor = 4294967297.0L; // 2^32 + 1
    const long double c = kFactor * a;
    const long double hi = c - (c - a);
    return {hi, a - hi};
}

// One coefficient and its halves, kept for the residuals.
struct Entry {
    std::size_t column;
    long double value;
    Split halves;
};

// a·x exactly as hi + lo (Dekker).
Split Product(const Entry& a, long double x, const Split& xHalves)
{
    const long double p = a.value * x;
    const long double e = ((a.halves.hi * xHalves.hi - p) + a.halves.hi * xHalves.lo +
                           a.halves.lo * xHalves.hi) + a.halves.lo * xHalves.lo;
    return {p, e};
}

// s + a exactly as hi + lo (Knuth).
Split Sum(long double s, long double a)
{
    const long double t = s + a;
    const long double z = t - s;
    return {t, (s - (t - z)) + (a - z)};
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

RefinedSolution SolveRefined(TMatrix A, const std::function<void(TVector&)>& finish)
{
    const std::size_t n = A.size();
    RefinedSolution result;
    if (n == 0)
        return result;
    CheckShape(A, n);

    // The equations as given, before elimination changes them: only their non-zeros.
    std::vector<std::vector<Entry>> rows(n);
    TVector b(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t c = 0; c < n; ++c)
            if (A[i][c] != 0)
                rows[i].push_back({c, A[i][c], Halves(A[i][c])});
        b[i] = A[i][n];
    }
    const auto residual = [&](const TVector& x) {
        std::vector<Split> xHalves(n);
        for (std::size_t j = 0; j < n; ++j)
            xHalves[j] = Halves(x[j]);
        TVector r(n);
        for (std::size_t i = 0; i < n; ++i) {
            // b − Σ a·x with every product and sum error carried along (Ogita, Rump, Oishi).
            long double s = b[i];
            long double error = 0;
            for (const Entry& a : rows[i]) {
                const Split p = Product(a, -x[a.column], {-xHalves[a.column].hi, -xHalves[a.column].lo});
                const Split t = Sum(s, p.hi);
                s = t.hi;
                error += t.lo + p.lo;
            }
            r[i] = s + error;
        }
        return r;
    };

    Elimination elimination;
    result.X = Eliminate(A, n, &elimination);
    result.Correction.assign(n, 0);
    long double previous = std::numeric_limits<long double>::infinity();
    constexpr int kMaxSteps = 6;
    for (int step = 0; step < kMaxSteps; ++step) {
        result.Residual = residual(result.X);
        const TVector d = SolveAgain(elimination, A, result.Residual);
        // The size of a correction relative to the unknowns it corrects.
        long double size = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (d[j] != 0)
                size = std::fmax(size, std::fabs(d[j]) / std::fmax(std::fabs(result.X[j]), 1e-300L));
        for (std::size_t j = 0; j < n; ++j)
            result.Correction[j] = std::fabs(d[j]);
        if (!(size < previous)) // no longer shrinking: what is left is noise of that size
            break;
        for (std::size_t j = 0; j < n; ++j)
            result.X[j] += d[j];
        previous = size;
        if (size <= 1e-19L) // below the working precision
            break;
    }
    if (finish)
        finish(result.X);
    result.Residual = residual(result.X);
    for (long double& r : result.Residual)
        r = std::fabs(r);
    return result;
}

} // namespace kolvar::analysis
