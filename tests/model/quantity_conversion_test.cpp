/*
 * Checks ConvertQuantity, which turns a QuantityQuery into a factor, a result, unit labels, a
 * display text and an overflow flag. The query names a kind, a power, source and target force and
 * length units, a value and a number of decimals. Expected factors come from the unit definitions
 * below. The display texts are written with a comma and checked under both separators through Sep.
 */
#include "model/quantity_conversion.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvar::model {
namespace {

using kolvar::testing::Sep;

// Units per kN and per mm from their definitions, independent of the program's tables.
constexpr long double kKgPerKN = 1000 / 9.80665L;
// Taken as 4.45 N per pound.
constexpr long double kPoundPerKN = 1000 / 4.45L;
constexpr long double kMmPerInch = 25.4L;
constexpr long double kMmPerYard = 914.4L;

// One conversion. power is the exponent on the length part, and factor is the expected multiplier
// from source to target.
struct ConversionCase {
    const char* name;
    QuantityKind kind;
    int power;
    const char* sourceForce;
    const char* targetForce;
    const char* sourceLength;
    const char* targetLength;
    long double value;
    int decimals;
    long double factor; // closed form
    const char* sourceUnit;
    const char* targetUnit;
    const char* text; // written with ",", checked under both separators
};

const ConversionCase kCases[] = {
    {"KilonewtonToKilogram", QuantityKind::Force, 1, "kN", "kg", "mm", "mm", 1, 3, kKgPerKN, "kN", "kg",
     "1 kN\r\n = \r\n101,972 kg"},
    {"PoundToTonne", QuantityKind::Force, 1, "pound", "t", "mm", "mm", 2000, 2, kKgPerKN / 1000 / kPoundPerKN,
     "pound", "t", "2000 pound\r\n = \r\n0,91 t"},
    {"SquareMetreToSquareCentimetre", QuantityKind::Length, 2, "N", "N", "m", "cm", 1, 3, 100.0L * 100.0L, "m^2",
     "cm^2", "1 m^2\r\n = \r\n10000 cm^2"},
    {"ForcePowerIgnoredInLengthMode", QuantityKind::Length, 1, "kN", "N", "yard", "inch", 1, 3, 36, "yard", "inch",
     "1 yard\r\n = \r\n36 inch"},
    {"KilonewtonPerMetreToNewtonPerMillimetre", QuantityKind::ForcePerLength, 1, "kN", "N", "m", "mm", 1, 3, 1,
     "kN/m", "N/mm", "1 kN/m\r\n = \r\n1 N/mm"},
    {"PressureKilonewtonPerSquareMetre", QuantityKind::ForcePerLength, 2, "kN", "N", "m", "mm", 250, 3, 1e-3L,
     "kN/m^2", "N/mm^2", "250 kN/m^2\r\n = \r\n0,25 N/mm^2"},
    {"KilonewtonMetreToNewtonMillimetre", QuantityKind::ForceTimesLength, 1, "kN", "N", "m", "mm", 1, 3, 1e6L,
     "kN\u00B7m", "N\u00B7mm", "1 kN\u00B7m\r\n = \r\n1000000 N\u00B7mm"},
    {"InertiaInFourthPowers", QuantityKind::ForceTimesLength, 4, "N", "N", "inch", "mm", 1, 1,
     kMmPerInch * kMmPerInch * kMmPerInch * kMmPerInch, "N\u00B7inch^4", "N\u00B7mm^4",
     "1 N\u00B7inch^4\r\n = \r\n416231,4 N\u00B7mm^4"},
    {"NoDecimalsShowsWholeNumbers", QuantityKind::Length, 1, "N", "N", "inch", "mm", 12.7L, 0, kMmPerInch, "inch",
     "mm", "13 inch\r\n = \r\n323 mm"},
    {"NegativeValue", QuantityKind::Length, 1, "N", "N", "mm", "yard", -914.4L, 3, 1 / kMmPerYard, "mm", "yard",
     "-914,4 mm\r\n = \r\n-1 yard"},
    {"ZeroValue", QuantityKind::Force, 1, "N", "kg", "mm", "mm", 0, 18, kKgPerKN / 1000, "N", "kg",
     "0 N\r\n = \r\n0 kg"},
};

class QuantityConversion : public kolvar::testing::UnderBothSeparators {};

TEST_P(QuantityConversion, FactorsUnitsAndTexts)
{
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QuantityQuery q;
        q.Kind = c.kind;
        q.Power = c.power;
        q.SourceForce = c.sourceForce;
        q.TargetForce = c.targetForce;
        q.SourceLength = c.sourceLength;
        q.TargetLength = c.targetLength;
        q.Value = c.value;
        q.Decimals = c.decimals;
        const QuantityAnswer a = ConvertQuantity(q);
        // The factor and the result are compared relative to their size, since they span many
        // orders of magnitude.
        EXPECT_NEAR(static_cast<double>(a.Factor / c.factor), 1.0, 1e-12);
        EXPECT_NEAR(static_cast<double>(a.Result), static_cast<double>(c.value * c.factor),
                    1e-12 * std::fabs(static_cast<double>(c.value * c.factor)));
        EXPECT_EQ(a.SourceUnit, c.sourceUnit);
        EXPECT_EQ(a.TargetUnit, c.targetUnit);
        EXPECT_EQ(a.Text, Sep(c.text));
        EXPECT_FALSE(a.Overflow);
    }
}

// ResultText is the same for every Decimals setting. Only Text rounds to Decimals: 0 gives 102,
// and 18 shows the full digits.
TEST_P(QuantityConversion, ResultTextKeepsFifteenDigitsWhateverThePrecision)
{
    QuantityQuery q;
    q.SourceForce = "kN";
    q.TargetForce = "kg";
    q.Value = 1;
    for (const int decimals : {0, 3, 18}) {
        q.Decimals = decimals;
        const QuantityAnswer a = ConvertQuantity(q);
        EXPECT_EQ(a.ResultText, Sep("101,9716212978")) << decimals;
    }
    q.Decimals = 0;
    EXPECT_EQ(ConvertQuantity(q).Text, "1 kN\r\n = \r\n102 kg");
    q.Decimals = 18;
    EXPECT_EQ(ConvertQuantity(q).Text, Sep("1 kN\r\n = \r\n101,9716212978 kg"));
}

// Multiplying by 1000 overflows, so the answer reports Overflow and sets the factor, the result
// and the shown result to zero. The source value still appears in Text.
TEST_P(QuantityConversion, AResultBeyondTheRangeOfARealCountsAsFactorZero)
{
    QuantityQuery q;
    q.SourceForce = "kN";
    q.TargetForce = "N";
    q.Value = 1e4930L; // × 1000 passes the largest long double, about 1,19E4932
    const QuantityAnswer a = ConvertQuantity(q);
    EXPECT_TRUE(a.Overflow);
    EXPECT_EQ(a.Factor, 0.0L);
    EXPECT_EQ(a.Result, 0.0L);
    EXPECT_EQ(a.ResultText, "0");
    EXPECT_EQ(a.Text, "1E4930 kN\r\n = \r\n0 N");

    q.TargetForce = "t"; // a factor below 1 brings the same value down safely
    const QuantityAnswer down = ConvertQuantity(q);
    EXPECT_FALSE(down.Overflow);
    // 1e4930 times 0.1019716212978 gives 1,019716212978E4929.
    EXPECT_EQ(down.ResultText, Sep("1,019716212978E4929"));
}

KOLVAR_UNDER_BOTH_SEPARATORS(QuantityConversion);

} // namespace
} // namespace kolvar::model
