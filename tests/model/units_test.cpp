/*
 * Checks the unit tables, conversions between display units and the internal kN, kN·m, kN/m and
 * whole millimetres, and the number texts built and read for each display. The length and value
 * tests run under both separators. A randomized check requires ParseReal to return exactly what
 * std::from_chars gives for the same decimal text, and for its comma-written negation to give the
 * negated result.
 */
#include "model/error.h"
#include "model/number_text.h"
#include "model/units.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kolvar::model {
namespace {

using kolvar::testing::Sep;

// Builds display units from force and length names, kN and m by default.
DisplayUnits Units(const char* force = "kN", const char* length = "m")
{
    DisplayUnits u;
    u.ForceUnit = ForceUnitNamed(force);
    u.LengthUnit = LengthUnitNamed(length);
    return u;
}

TEST(UnitTables, FactorsAndUnknownNames)
{
    // Each factor gives display units per internal unit. For force the internal unit is kN, so N
    // is 1000. For length it is mm, so m is 0.001.
    EXPECT_EQ(ForceFactor("kN"), 1.0L);
    EXPECT_EQ(ForceFactor("N"), 1000.0L);
    EXPECT_EQ(ForceFactor("kg"), 101.9716212978L);
    EXPECT_EQ(ForceFactor("t"), 0.1019716212978L);
    EXPECT_EQ(ForceFactor("pound"), 224.7191011235955L);
    EXPECT_EQ(LengthFactor("mm"), 1.0L);
    EXPECT_EQ(LengthFactor("m"), 0.001L);
    EXPECT_NEAR(static_cast<double>(LengthFactor("inch") * 25.4L), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(LengthFactor("feet") * 304.8L), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(LengthFactor("yard") * 914.4L), 1.0, 1e-15);
    // An unknown or miscased name gets a factor of 1. LengthUnitNamed keeps the given name.
    EXPECT_EQ(ForceFactor("furlong"), 1.0L);
    EXPECT_EQ(LengthFactor("KN"), 1.0L); // names are case-sensitive
    EXPECT_EQ(LengthUnitNamed("parsec"), (TEd{"parsec", 1.0L}));
}

TEST(UnitConversions, UserValuesToInternalUnits)
{
    // 1 kN·m = 1000 N·m = 100000 N·cm; 1 kN/m = 1 N/mm
    const DisplayUnits ncm = Units("N", "cm");
    // 100000 N·cm is 1000 N·m, which is 1 kN·m. 10 N/cm is 1000 N/m, which is 1 kN/m.
    EXPECT_NEAR(static_cast<double>(MomentToKNm(100000, ncm)), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(DistToKNPerM(10, Units("N", "cm"))), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(ForceToKN(1000, ncm)), 1.0, 1e-15);
    // 2.5 kN times 0.1019716212978 t/kN gives 0.2549290532445 t.
    EXPECT_NEAR(static_cast<double>(KNToForce(2.5L, Units("t", "m"))), 0.2549290532445, 1e-13);
    // Displays go back the other way.
    const DisplayUnits knm = Units();
    // Turning a moment into text and reading it back must return the same 12.5 kN·m.
    EXPECT_NEAR(static_cast<double>(MomentToKNm(TextToReal(MomentToStr(12.5L, knm)), knm)), 12.5, 1e-15);
}

class NumberTextTest : public kolvar::testing::UnderBothSeparators {};

TEST_P(NumberTextTest, LengthTexts)
{
    struct Case {
        int mm;
        const char* unit;
        const char* text;
    };
    // 1000 mm is 39.37007874 inch, shown to four decimals as 39,3701. Whole values show with no
    // decimals.
    for (const auto& c : {Case{6000, "m", "6"}, Case{1250, "m", "1,25"}, Case{3, "m", "0,003"},
                          Case{0, "m", "0"}, Case{10000001, "m", "10000,001"},
                          Case{1235, "cm", "123,5"}, Case{1235, "mm", "1235"},
                          Case{1000, "inch", "39,3701"}, Case{-250, "dm", "-2,5"}})
        EXPECT_EQ(MMToStr(c.mm, Units("kN", c.unit)), Sep(c.text)) << c.mm << ' ' << c.unit;
}

TEST_P(NumberTextTest, TypedCoordinatesPassThroughWholeMillimetres)
{
    const DisplayUnits m = Units();
    // 1,23456 m is read as 1,2346, held as 1235 mm and shown as 1,235.
    const int mm = CurrToMM(TextToFixed(Sep("1,23456")), m);
    EXPECT_EQ(mm, 1235);
    EXPECT_EQ(MMToStr(mm, m), Sep("1,235"));
    struct Case {
        const char* text;
        int mm;
    };
    // Ties go to the even millimetre.
    for (const auto& c : {Case{"0,0025", 2}, Case{"0,0035", 4}, Case{"0,0045", 4},
                          Case{"0,0004", 0}, Case{"10000,001", 10000001},
                          Case{"10000,002", 10000002}, Case{"-0,0015", -2}})
        EXPECT_EQ(CurrToMM(TextToFixed(c.text), m), c.mm) << c.text;
    EXPECT_EQ(CurrToMM(TextToFixed("1"), Units("kN", "inch")), 25); // 25,4 mm
    // 3000000 m is 3e9 mm.
    EXPECT_THROW((void)CurrToMM(TextToFixed("3000000"), m), Error);  // beyond 32 bits of mm
}

TEST_P(NumberTextTest, LoadValueTexts)
{
    const DisplayUnits knm = Units();
    // The default display rounds to two decimals and drops trailing zeros: 3 gives "3", and 2.345
    // gives 2,35.
    EXPECT_EQ(ForceToStr(-12.5L, knm), Sep("-12,5"));
    EXPECT_EQ(ForceToStr(3, knm), "3");
    EXPECT_EQ(ForceToStr(2.345L, knm), Sep("2,35"));
    EXPECT_EQ(ForceToStr(12, Units("N")), "12000");
    // 1.5 kN·m is 150 kN·cm, and 2 kN/m is 0.02 kN/cm.
    EXPECT_EQ(MomentToStr(1.5L, Units("kN", "cm")), "150");
    EXPECT_EQ(DistToStr(2, Units("kN", "cm")), Sep("0,02"));
    DisplayUnits precise = knm;
    precise.fmt = "%1.4f";
    EXPECT_EQ(ForceToStr(1.23456L, precise), Sep("1,2346"));
}

TEST_P(NumberTextTest, NormDecimalAndTrimZeros)
{
    // NormDecimal turns either mark into the current separator, even in "1.234,5". TextToReal then
    // rejects that text because it has two marks.
    EXPECT_EQ(NormDecimal("1.5"), Sep("1,5"));
    EXPECT_EQ(NormDecimal("1,5"), Sep("1,5"));
    EXPECT_EQ(NormDecimal("1.234,5"), Sep("1,234,5"));
    EXPECT_EQ(TextToReal("1.5"), 1.5L);
    EXPECT_EQ(TextToReal("1,5"), 1.5L);
    EXPECT_THROW((void)TextToReal("1.234,5"), Error);
    EXPECT_THROW((void)TextToReal("12 kN"), Error);

    struct Case {
        const char* in;
        const char* out;
    };
    // Trailing zeros after the mark are dropped, along with a mark left bare. "0,000" becomes "0",
    // and empty text stays empty.
    for (const auto& c : {Case{"100", "100"}, Case{"0,000", "0"}, Case{"1,50", "1,5"},
                          Case{"10,", "10"}, Case{"-2,500", "-2,5"}, Case{"", ""}})
        EXPECT_EQ(TrimZeros(Sep(c.in)), Sep(c.out)) << c.in;
}

TEST_P(NumberTextTest, ParseTwoValues)
{
    struct Case {
        const char* text;
        long double a;
        long double b;
    };
    // A value pair is written "a : b". A missing or unreadable part on either side makes both
    // values 0.
    for (const auto& c : {Case{"2,5 : 7", 2.5L, 7}, Case{"2.5 : 7", 2.5L, 7},
                          Case{"-1,5 : -3 ", -1.5L, -3}, Case{"5", 0, 0}, Case{"", 0, 0},
                          Case{": 5", 0, 0}, Case{"x : 7", 0, 0}, Case{"2 : y", 0, 0},
                          Case{"2 :", 0, 0}}) {
        const auto [a, b] = ParseTwoValues(c.text);
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
    }
}

TEST_P(NumberTextTest, ConvertLengthText)
{
    const DisplayUnits m = Units();
    // The text is read in the source unit, held as whole millimetres, then shown in the target
    // unit. An unknown target has a factor of 1, so 1 m shows as 1000.
    EXPECT_EQ(ConvertLengthText(Sep("1,235"), m, "mm"), "1235");
    EXPECT_EQ(ConvertLengthText(Sep("1,235"), m, "cm"), Sep("123,5"));
    EXPECT_EQ(ConvertLengthText("1", m, "inch"), Sep("39,37007874"));
    EXPECT_EQ(ConvertLengthText("1", m, "unknown"), "1000");
    EXPECT_EQ(ConvertLengthText("1", Units("kN", "inch"), "mm"), "25"); // whole mm first
    EXPECT_THROW((void)ConvertLengthText("one", m, "mm"), Error);
}

KOLVAR_UNDER_BOTH_SEPARATORS(NumberTextTest);

} // namespace
} // namespace kolvar::model

namespace kolvar::model {
namespace {

// Every number text reads as the correctly rounded extended real, whichever way it is read
// inside: the library's full parse of the same decimal is the reference.
TEST(ParseRealRounding, EveryDecimalIsTheCorrectlyRoundedReal)
{
    // The reference is the standard library's parse of the same text with a '.' mark.
    const auto reference = [](const std::string& text) {
        long double value = 0;
        (void)std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // Texts at the edges: 19 and 20 digits, powers of ten 10^±27 and just beyond, ties of
    // the last bit, values that no binary real holds.
    const std::vector<std::string> edges = {
        "0.1", "0.3", "1e-27", "1e27", "1e28", "1e-28", "9999999999999999999", "18446744073709551615",
        "99999999999999999999", "0.0000000000000000000000000001", "123456789012345678.9", "4.35",
        "1.0000000000000000000542101086242752217", "2.7755575615628914e-17", "36893488147419103231",
        "5e-324", "7.2e-9", "206000", "0.0000001", "1234567890123456789e-27", "1234567890123456789e8"};
    for (const std::string& text : edges)
        EXPECT_EQ(ParseReal(text, '.'), reference(text)) << text;

    // A fixed seed makes every run draw the same texts. Each draws up to 19 digits, truncated to 1
    // to 19 of them, with an exponent from -30 to 30.
    std::mt19937_64 draw(25);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(draw() % 10000000000000000000ull);
        digits.resize(1 + draw() % digits.size());
        const int exponent = static_cast<int>(draw() % 61) - 30;
        const std::string text = digits + "e" + std::to_string(exponent);
        ASSERT_EQ(ParseReal(text, '.'), reference(text)) << text;
        // The same digits, written negative with a ',' mark, must give exactly the negated
        // reference value.
        const std::string negative = "-" + digits + "," + digits;
        ASSERT_EQ(ParseReal(negative, ','), -reference(digits + "." + digits)) << negative;
    }
}

} // namespace
} // namespace kolvar::model
