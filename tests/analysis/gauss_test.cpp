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

TEST(Gauss, ANegligiblePivotMeansASingularSystem)
{
    // Row 1 is three times row 0 in decimals; in binary the two differ by round-off only.
    const TMatrix singular = {{0.1L, 0.2L, 0.3L, 1}, {0.3L, 0.6L, 0.9L, 2}, {1, 1, 1, 3}};
    TMatrix a = singular;
    TVector x(3, 9);
    EXPECT_THROW(GaussRefusingSingular(x, a), NumericallySingular);
    EXPECT_EQ(x, TVector(3, 9));
    // The plain solver has no tolerance and solves it on that round-off.
    a = singular;
    EXPECT_NO_THROW(Gauss(x, a));

    // A column that elimination cancels exactly is singular the same way; one that is zero
    // from the start is the plain failure.
    TMatrix cancelled = {{1, 2, 3}, {2, 4, 6}};
    TVector y(2);
    EXPECT_THROW(GaussRefusingSingular(y, cancelled), NumericallySingular);
    TMatrix zero = {{0, 1, 1}, {0, 2, 3}};
    try {
        GaussRefusingSingular(y, zero);
        FAIL() << "no exception";
    } catch (const NumericallySingular&) {
        FAIL() << "a zero column is no round-off";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Нет максимума в системе уравнений!");
    }
}

TEST(Gauss, ScaleAloneNeverCountsAsSingular)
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
    TVector x(3);
    GaussRefusingSingular(x, a);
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
    TVector x(n);
    GaussRefusingSingular(x, a);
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
