#include "analysis/gauss.h"
#include "model/error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvar::analysis {
namespace {

TEST(Gauss, SolvesOneEquation)
{
    TVector x(1);
    TMatrix a = {{4, 10}};
    Gauss(x, a);
    EXPECT_EQ(x, TVector{2.5L});
}

TEST(Gauss, SolvesAThreeByThreeSystemThatNeedsARowSwap)
{
    // Column 0 is zero in row 0 and largest in row 2; solution (1, −2, 3).
    TMatrix a = {{0, 2, 1, -1}, {1, 1, 1, 2}, {3, 0, -1, 0}};
    TVector x(3);
    Gauss(x, a);
    EXPECT_NEAR(static_cast<double>(x[0]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(x[1]), -2, 1e-15);
    EXPECT_NEAR(static_cast<double>(x[2]), 3, 1e-15);
    // The reduced matrix shows that row 2 became the first pivot row: its 3 normalised to 1.
    EXPECT_EQ(a[0][0], 1);
    EXPECT_EQ(a[0][2], -1.0L / 3);
}

TEST(Gauss, TheUpperRowWinsATieOfMagnitudes)
{
    // Rows 1 and 2 both have |2| in column 0; row 1 must become the pivot row.
    TVector y(3);
    TMatrix c = {{0, 1, 0, 1}, {-2, 0, 0, -2}, {2, 0, 1, 3}};
    Gauss(y, c);
    EXPECT_EQ(c[0][0], 1);
    EXPECT_EQ(c[0][3], 1); // −2 / −2: the row that was row 1
    EXPECT_NEAR(static_cast<double>(y[0]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(y[1]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(y[2]), 1, 1e-15);
}

TEST(Gauss, ZeroRightHandSideGivesZeroVector)
{
    TMatrix a = {{2, 1, 0}, {1, 3, 0}};
    TVector x(2, 7);
    Gauss(x, a);
    EXPECT_EQ(x, (TVector{0, 0}));
}

TEST(Gauss, SingularColumnThrowsAndLeavesXUnchanged)
{
    const TVector before = {5, 6};
    for (TMatrix a : {TMatrix{{0, 1, 1}, {0, 2, 3}}, TMatrix{{1, 2, 3}, {2, 4, 6}}}) {
        TVector x = before;
        try {
            Gauss(x, a);
            FAIL() << "no exception";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Нет максимума в системе уравнений!");
        }
        EXPECT_EQ(x, before);
    }
    TVector x(1);
    TMatrix zero = {{0, 1}};
    EXPECT_THROW(Gauss(x, zero), Error);
}

TEST(Gauss, AnyNonZeroPivotIsAccepted)
{
    TMatrix a = {{std::ldexp(1.0L, -1000), 1}};
    TVector x(1);
    Gauss(x, a);
    EXPECT_EQ(x[0], std::ldexp(1.0L, 1000));
}

TEST(SolveRefined, ReachesTheWorkingPrecisionOnAnIllConditionedSystem)
{
    // The Hilbert matrix of order 10 times lcm(1 … 19): integers, condition number ~1e13, and
    // an integer right-hand side for the solution 1, −2, 3, …: all exact in the data.
    const std::size_t n = 10;
    const long double lcm = 232792560;
    TMatrix a(n, TVector(n + 1, 0));
    TVector exact(n);
    for (std::size_t j = 0; j < n; ++j)
        exact[j] = (j % 2 == 0 ? 1.0L : -1.0L) * static_cast<long double>(j + 1);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            a[i][j] = lcm / static_cast<long double>(i + j + 1);
            a[i][n] += a[i][j] * exact[j];
        }
    TVector plain(n);
    TMatrix copy = a;
    Gauss(plain, copy);
    const RefinedSolution refined = SolveRefined(a, DenseResidual(a));
    long double plainError = 0, refinedError = 0;
    for (std::size_t j = 0; j < n; ++j) {
        plainError = std::fmax(plainError, std::fabs(plain[j] - exact[j]));
        refinedError = std::fmax(refinedError, std::fabs(refined.X[j] - exact[j]));
        // The estimate left over covers what is still wrong.
        EXPECT_LE(std::fabs(refined.X[j] - exact[j]), 2 * refined.Correction[j] + 1e-17L) << j;
    }
    EXPECT_GT(plainError, 1e-12L); // the round-off refinement has to remove
    EXPECT_LT(refinedError, 1e-16L);
    for (const long double r : refined.Residual)
        EXPECT_LE(r, 1e-6L); // against row terms of ~1e9
}

TEST(SolveRefined, FinishChangesTheSolutionBeforeTheResidual)
{
    // x = 1, y = 1e-12; rounding y to 0 leaves a residual of 1e-12 in the second row.
    const TMatrix a = {{1, 0, 1}, {0, 1, 1e-12L}};
    const RefinedSolution s = SolveRefined(a, DenseResidual(a), [](TVector& x) { x[1] = 0; });
    EXPECT_EQ(s.X, (TVector{1, 0}));
    EXPECT_EQ(s.Residual, (TVector{0, 1e-12L}));
    EXPECT_EQ(s.Correction, (TVector{0, 1e-12L}));
}

TEST(SolveRefined, ScaleAloneDoesNotHurt)
{
    // Solution (1, −1, 2) of a well-conditioned system whose rows and columns are scaled by
    // factors from 1e-30 to 1e30, as the units of the girder equations are.
    const long double r[3] = {1e-30L, 1, 1e30L};
    const long double c[3] = {1e25L, 1e-20L, 1};
    const long double base[3][3] = {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}};
    const long double solution[3] = {1, -1, 2};
    TMatrix a(3, TVector(4, 0));
    for (int i = 0; i < 3; ++i) {
        long double b = 0;
        for (int j = 0; j < 3; ++j) {
            a[i][j] = r[i] * base[i][j] * c[j];
            b += base[i][j] * solution[j];
        }
        a[i][3] = r[i] * b;
    }
    const TVector x = SolveRefined(a, DenseResidual(a)).X;
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(static_cast<double>(x[j] * c[j]), static_cast<double>(solution[j]), 1e-15) << j;
}

TEST(Gauss, SolvesALargeUpperHessenbergSystem)
{
    // The shape the girder equations take; entries from a fixed sequence, solution 1, 2, 3, ….
    const std::size_t n = 300;
    TMatrix a(n, TVector(n + 1, 0));
    unsigned seed = 7;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i == 0 ? 0 : i - 1; j < n; ++j) {
            seed = seed * 1103515245u + 12345u;
            a[i][j] = static_cast<long double>((seed >> 8) % 2001) / 1000 - 1 + (i == j ? 4 : 0);
        }
    for (std::size_t i = 0; i < n; ++i) {
        long double b = 0;
        for (std::size_t j = 0; j < n; ++j)
            b += a[i][j] * static_cast<long double>(j + 1);
        a[i][n] = b;
    }
    const TVector x = SolveRefined(a, DenseResidual(a)).X;
    for (std::size_t j = 0; j < n; ++j)
        EXPECT_NEAR(static_cast<double>(x[j]), static_cast<double>(j + 1), 1e-9) << j;
}

TEST(SwapRows, ExchangesWholeRows)
{
    TMatrix a = {{1, 2, 3}, {4, 5, 6}};
    SwapRows(a, 0, 1);
    EXPECT_EQ(a, (TMatrix{{4, 5, 6}, {1, 2, 3}}));
}

} // namespace
} // namespace kolvar::analysis
