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

TEST(SwapRows, ExchangesWholeRows)
{
    TMatrix a = {{1, 2, 3}, {4, 5, 6}};
    SwapRows(a, 0, 1);
    EXPECT_EQ(a, (TMatrix{{4, 5, 6}, {1, 2, 3}}));
}

} // namespace
} // namespace kolvar::analysis
