/*
 * Checks Format, a printf-like formatter over a vector of FormatArg, and FormatSignature, which
 * reduces a format to the index and kind of each argument it takes. The good cases are written
 * with a decimal comma and passed through Sep, so each suite runs under both separators. A
 * malformed format or a mismatched argument must throw Error, and the message must quote the
 * format. The signature checks show which translations of a format can stand in for it.
 */
#include "model/error.h"
#include "model/format.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kolvar::model {
namespace {

using kolvar::testing::Sep;

// One table row: the failure label, the format, its arguments, and the expected text. The error
// table leaves the expected text empty.
struct FormatCase {
    const char* name;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected; // decimal comma; Sep() adapts it
};

class FormatTest : public kolvar::testing::UnderBothSeparators {};

TEST_P(FormatTest, GoodFormats)
{
    // Unlike Fixed, %f rounds ties away from zero: 65.625 gives 65,63. %f without a precision
    // shows two decimals. %g switches to scientific notation for very small or large values. %e
    // shows a signed three-digit exponent. Precision and width in %s count characters, not bytes.
    // In "%1:s-%0:s-%s" the bare %s takes the argument after index 0, so it prints "b" again. A
    // star takes the width from an integer argument.
    const std::vector<FormatCase> cases = {
        {"fixed two decimals", "%1.2f", {12.5L}, "12,50"},
        {"fixed tie rounds away from zero", "%1.2f", {65.625L}, "65,63"},
        {"negative tie rounds away from zero", "%1.2f", {-65.625L}, "-65,63"},
        {"fixed default precision", "%f", {3.0L}, "3,00"},
        {"fixed four decimals", "%0.4f", {1.235L}, "1,2350"},
        {"fixed no decimals", "%0.0f", {2.5L}, "3"},
        {"fixed carry into a new digit", "%1.2f", {9.999L}, "10,00"},
        {"fixed tiny value", "%1.2f", {0.004L}, "0,00"},
        {"fixed negative rounding to zero has no sign", "%1.2f", {-0.001L}, "0,00"},
        {"fixed width pads left", "%8.3f", {3.14159L}, "   3,142"},
        {"fixed left aligned", "%-8.1f|", {3.14159L}, "3,1     |"},
        {"general whole value", "%g", {21.0L}, "21"},
        {"general keeps needed decimals", "%g", {21.5L}, "21,5"},
        {"general from four decimals", "%g", {12.3457L}, "12,3457"},
        {"general gamma", "%g", {0.8L}, "0,8"},
        {"general small fixed", "%g", {0.0001L}, "0,0001"},
        {"general small goes scientific", "%g", {0.000015L}, "1,5E-5"},
        {"general large goes scientific", "%g", {1e20L}, "1E20"},
        {"general 15 digits", "%g", {123456789012345678.0L}, "1,23456789012346E17"},
        {"general precision six", "%1.6g", {3.14159265L}, "3,14159"},
        {"general precision ten", "%1.10g", {2.0L / 3.0L}, "0,6666666667"},
        {"general zero", "%g", {0.0L}, "0"},
        {"general negative", "%g", {-1250.75L}, "-1250,75"},
        {"scientific", "%e", {1.5L}, "1,50000000000000E+000"},
        {"scientific precision", "%.3e", {-0.00123456L}, "-1,23E-003"},
        {"integer", "%d", {42}, "42"},
        {"integer negative with width", "%4d", {-5}, "  -5"},
        {"integer precision pads zeros", "%.3d", {7}, "007"},
        {"integer left aligned", "%-4d|", {7}, "7   |"},
        {"integer 64-bit", "%d", {static_cast<long long>(1) << 40}, "1099511627776"},
        {"unsigned", "%u", {17u}, "17"},
        {"hex", "%x", {255}, "FF"},
        {"text", "Файл \"%s\" сохранён.", {"a.kolvar"}, "Файл \"a.kolvar\" сохранён."},
        {"text precision counts characters", "%.3s", {"Сталь"}, "Ста"},
        {"text width counts characters", "%6s|", {"Ry"}, "    Ry|"},
        {"percent", "100%% %d%%", {5}, "100% 5%"},
        {"argument index", "%1:s-%0:s-%s", {"a", "b"}, "b-a-b"},
        {"star width", "%*d", {5, 42}, "   42"},
        {"mixed", "R[%d] = %s", {3000, "12 kN"}, "R[3000] = 12 kN"},
        {"extra arguments are ignored", "%d", {1, 2}, "1"},
        {"no specifiers", "Конец расчёта...", {}, "Конец расчёта..."},
    };
    // Sep converts the comma-written expectation to the separator in force for this run.
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, c.args), Sep(c.expected)) << c.name;
}

TEST_P(FormatTest, NonFiniteReals)
{
    // An infinite value prints as INF with its sign, whatever the precision.
    EXPECT_EQ(Format("%1.2f", {1.0L / 0.0L}), "INF");
    EXPECT_EQ(Format("%g", {-1.0L / 0.0L}), "-INF");
}

TEST_P(FormatTest, MalformedFormatsAndWrongArgumentsAreErrors)
{
    const std::vector<FormatCase> cases = {
        {"lone percent at the end", "50%", {}, ""},
        {"unterminated specifier", "%1.2", {1.0L}, ""},
        {"unknown type", "%1.2q", {1.0L}, ""},
        {"real for %d", "%d", {1.5L}, ""},
        {"integer for %f", "%1.2f", {3}, ""},
        {"integer for %s", "%s", {3}, ""},
        {"text for %g", "%g", {"1"}, ""},
        {"missing argument", "%d %d", {1}, ""},
        {"index past the arguments", "%2:d", {1}, ""},
        {"huge width", "%99999999999d", {1}, ""},
        {"star without integer", "%*d", {"x", 1}, ""},
    };
    // Returning normally counts as a failure. A throw passes only if its message contains the
    // format text.
    for (const auto& c : cases) {
        try {
            (void)Format(c.format, c.args);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.format), std::string::npos)
                << c.name << ": the message should name the format: " << e.what();
        }
    }
}

KOLVAR_UNDER_BOTH_SEPARATORS(FormatTest);

// A signature lists each argument the format takes as its index followed by s, i or r. Text with
// no specifiers gives an empty signature. Any malformed format gives nullopt.
TEST(FormatSignature, NamesTheArgumentsInTheOrderTheyAreTaken)
{
    const struct {
        const char* format;
        std::optional<std::string> signature;
    } cases[] = {
        {"plain text, 100%% sure", ""},
        {"- координаты промежуточных опор, %s (%d шт)", "0s1i"},
        {"%1.2f and %-8.3g and %e", "0r1r2r"},
        {"%u %x %5d", "0i1i2i"},
        {"%*.*f", "0i1i2r"},
        {"%1:s then %0:d", "1s0i"},
        {"%d", "0i"},
        {"%s", "0s"},
        {"50%", std::nullopt},
        {"%1.2q", std::nullopt},
        {"%99999999999d", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSignature(c.format), c.signature) << c.format;
    // What distinguishes a usable translation from a harmful one.
    EXPECT_EQ(FormatSignature("%s (%d pcs)"), FormatSignature("%s (%d шт)"));
    // Swapping the order of %s and %d changes the signature, so that translation would take its
    // arguments wrongly.
    EXPECT_NE(FormatSignature("%d (%s pcs)"), FormatSignature("%s (%d шт)"));
    // A different number of arguments also changes the signature.
    EXPECT_NE(FormatSignature("%s %s"), FormatSignature("%s"));
}

} // namespace
} // namespace kolvar::model
