/*
 * Checks the four-decimal fixed-point type, whose Raw() holds the value times 10000. Reals convert
 * by rounding half to even. Reals out of range or NaN throw Error. Decimal text is rounded exactly
 * to four decimals under either separator, and malformed text is rejected.
 */
#include "model/error.h"
#include "model/fixed_point.h"
#include "model/number_text.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <limits>

namespace kolvar::model {
namespace {

TEST(FixedPoint, RoundingFromRealsIsHalfToEven)
{
    struct Case {
        long double scaled; // value × 10000, exact in binary
        std::int64_t raw;
    };
    // A scaled value of 2.5 lies exactly on the tie and goes to the even raw 2. The value 2.50001
    // is just above it, so it gives 3.
    for (const auto& c : {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-2.5L, -2},
                          Case{2.50001L, 3}, Case{8000.0L, 8000}}) {
        EXPECT_EQ(Fixed::FromReal(c.scaled / 10000).Raw(), c.raw) << static_cast<double>(c.scaled);
        // FromRaw(1) is one ten-thousandth, so scaling it by c.scaled must round the same way
        // FromReal does.
        EXPECT_EQ(Fixed::FromRaw(1).Scaled(c.scaled).Raw(), c.raw) << static_cast<double>(c.scaled);
    }
    EXPECT_EQ(RoundHalfEven(0.5L), 0);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(-3.5L), -4);
}

TEST(FixedPoint, OutOfRangeIsAnError)
{
    // At 1e16 the raw value would be 1e20, which is past int64. The 9e14 case gives 9e18 and still
    // fits.
    EXPECT_THROW((void)Fixed::FromReal(1e16L), Error);
    EXPECT_THROW((void)Fixed::FromReal(std::numeric_limits<long double>::quiet_NaN()), Error);
    EXPECT_NO_THROW((void)Fixed::FromReal(9e14L));
}

class FixedTextTest : public kolvar::testing::UnderBothSeparators {};

TEST_P(FixedTextTest, DecimalTextIsRoundedExactlyToFourDecimals)
{
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // The text is rounded as exact decimal, not through a binary real. "1,23455" is the tie
    // 12345.5, which goes to 12346. "1,23445" goes to 12344. "1,234450001" is past the tie and
    // gives 12345.
    for (const auto& c : {Case{"1,23456", 12346}, Case{"1,23455", 12346}, Case{"1,23445", 12344},
                          Case{"1,234450001", 12345}, Case{"-1,23455", -12346},
                          Case{"0,00005", 0}, Case{"0,00015", 2}, Case{"1,5E3", 15000000},
                          Case{"2,5e-4", 2}, Case{" 7 ", 70000}, Case{"1.5", 15000},
                          Case{"1,5", 15000}, Case{",5", 5000}, Case{"5,", 50000},
                          Case{"1e-999", 0}}) {
        EXPECT_EQ(TextToFixed(c.text).Raw(), c.raw) << c.text;
    }
    // Each of these must throw. "1e30" parses but falls outside the range.
    for (const char* bad : {"", " ", "abc", "1,2,3", "1.234,5", "1e", "--1", "1 2", "1e30"})
        EXPECT_THROW((void)TextToFixed(bad), Error) << bad;
}

KOLVAR_UNDER_BOTH_SEPARATORS(FixedTextTest);

} // namespace
} // namespace kolvar::model
