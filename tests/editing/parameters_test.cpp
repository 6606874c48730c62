/*
 * Tests the parameter dialog's checks and helpers. CheckProgib, CheckModulus and CheckGammaC round
 * a typed number and return a Checked result holding either the stored value or a message.
 * MakeUserSection turns five section properties into a four-decimal fixed-point TS. ReadOutline
 * parses reference texts into depth-tagged nodes, from which ProgibFieldText and GammaCFieldText
 * derive a field's text. GammaCFieldValue formats a stored factor, and ModulusList supplies
 * material moduli that must pass CheckModulus.
 */
#include "editing/parameters.h"

#include "separators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace kolvar::editing {
namespace {

using testing::Sep;

// kRangeError appears when a value does not fit the stored integer or fixed-point type at all. It
// is distinct from each field's own bounds message.
constexpr const char* kRangeError = "Значение вне допустимого диапазона";
constexpr const char* kProgibRange = "Значение в диапазоне: 10 < x < 10000!";
constexpr const char* kModulusRange = "Значение в диапазоне: 1 < x < 100000000 МПа";
constexpr const char* kGammaCRange = "Значение в диапазоне: 0.1 < x < 1.5!";

// A field value, and the stored integer or the refusal it comes to.
struct IntegerCase {
    const char* name;
    long double typed;
    int stored;        // when accepted
    const char* error; // when refused
};
// gtest prints the case name instead of the struct's raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

// A non-empty error means a refusal with no value. Otherwise ASSERT_TRUE stops the test before the
// empty value would be dereferenced.
void ExpectChecked(const Checked<int>& got, const IntegerCase& c)
{
    if (*c.error) {
        EXPECT_FALSE(got.Value);
        EXPECT_EQ(got.Error, c.error);
    } else {
        ASSERT_TRUE(got.Value) << got.Error;
        EXPECT_EQ(*got.Value, c.stored);
        EXPECT_EQ(got.Error, "");
    }
}

template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info)
{
    // Case names become test-name suffixes, so they must be unique identifiers.
    return info.param.name;
}

class DialogProgibCheck : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(DialogProgibCheck, StoresOrRefuses) { ExpectChecked(CheckProgib(GetParam().typed), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Bounds, DialogProgibCheck,
    ::testing::Values(IntegerCase{"Lowest", 10, 10, ""}, IntegerCase{"Highest", 10000, 10000, ""},
                      IntegerCase{"BelowLowest", 9, 0, kProgibRange},
                      IntegerCase{"AboveHighest", 10001, 0, kProgibRange},
                      IntegerCase{"NineAndAHalfRoundsToTen", 9.5L, 10, ""},
                      IntegerCase{"TenAndAHalfRoundsToTen", 10.5L, 10, ""},
                      IntegerCase{"TopHalfRoundsDownInside", 10000.5L, 10000, ""},
                      IntegerCase{"JustOverTopHalf", 10000.51L, 0, kProgibRange},
                      IntegerCase{"EmptyFieldReadsZero", 0, 0, kProgibRange},
                      IntegerCase{"BeyondInt32", 3e9L, 0, kRangeError},
                      IntegerCase{"FarBelowInt32", -3e9L, 0, kRangeError}),
    NameOf<IntegerCase>);

class DialogModulusCheck : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(DialogModulusCheck, StoresOrRefuses) { ExpectChecked(CheckModulus(GetParam().typed), GetParam()); }

// 10000001 and 100000000 are accepted. 0.5 rounds to 0 and is refused. 2147483647 still fits an
// int, so it gets the bounds message, while 2147483648 gets kRangeError.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DialogModulusCheck,
    ::testing::Values(IntegerCase{"Lowest", 1, 1, ""},
                      IntegerCase{"HighestTheMessageNames", 100000000, 100000000, ""},
                      IntegerCase{"AboveTenMillion", 10000001, 10000001, ""},
                      IntegerCase{"AboveHighest", 100000001, 0, kModulusRange},
                      IntegerCase{"HalfRoundsToZero", 0.5L, 0, kModulusRange},
                      IntegerCase{"OneAndAHalfRoundsToTwo", 1.5L, 2, ""},
                      IntegerCase{"Negative", -206000, 0, kModulusRange},
                      IntegerCase{"BeyondInt32", 2147483648.0L, 0, kRangeError},
                      IntegerCase{"LargestInt32IsOnlyTooLarge", 2147483647.0L, 0, kModulusRange}),
    NameOf<IntegerCase>);

struct GammaCCase {
    const char* name;
    long double typed;
    std::int64_t raw;  // stored γc × 10000, when accepted
    const char* error; // when refused
};
void PrintTo(const GammaCCase& c, std::ostream* os) { *os << c.name; }

class DialogGammaCCheck : public ::testing::TestWithParam<GammaCCase> {};

TEST_P(DialogGammaCCheck, StoresOrRefuses)
{
    const GammaCCase& c = GetParam();
    // The factor is kept as a fixed-point value with four decimals.
    const Checked<model::Fixed> got = CheckGammaC(c.typed);
    if (*c.error) {
        EXPECT_FALSE(got.Value);
        EXPECT_EQ(got.Error, c.error);
    } else {
        ASSERT_TRUE(got.Value) << got.Error;
        EXPECT_EQ(got.Value->Raw(), c.raw);
    }
}

// Rounding happens at the fifth decimal before the bounds check: 0.09996 → 0.1000 is accepted, and
// 1.50006 → 1.5001 is refused. 1e16 scaled by 10000 is 1e20, beyond a 64-bit raw value.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DialogGammaCCheck,
    ::testing::Values(GammaCCase{"Lowest", 0.1L, 1000, ""}, GammaCCase{"Highest", 1.5L, 15000, ""},
                      GammaCCase{"JustBelow", 0.09L, 0, kGammaCRange},
                      GammaCCase{"JustAbove", 1.51L, 0, kGammaCRange},
                      GammaCCase{"FifthDecimalRoundsIntoRange", 0.09996L, 1000, ""},
                      GammaCCase{"FifthDecimalRoundsOutOfRange", 1.50006L, 0, kGammaCRange},
                      GammaCCase{"ProductOfTwoFactors", 0.855L, 8550, ""},
                      GammaCCase{"KeepsFourDecimals", 0.85554L, 8555, ""},
                      GammaCCase{"BeyondTheFixedPoint", 1e16L, 0, kRangeError}),
    NameOf<GammaCCase>);

// A valid baseline in field order Q, Tst, Jx, Wx, Sx, which the refusal cases vary one field at a
// time.
UserSectionInput I20() { return {21, 5.2L, 1840, 184, 104}; }

TEST(DialogUserSection, TakesTheNumbersUnderTheUserName)
{
    // Each value is rounded to four decimals: 21.123456 → raw 211235 and 1840.00004 → raw
    // 18400000.
    const Checked<model::TS> got = MakeUserSection({21.123456L, 5.2L, 1840.00004L, 184, 104.5L});
    ASSERT_TRUE(got.Value) << got.Error;
    const model::TS& s = *got.Value;
    EXPECT_EQ(s.SortName, "--");
    EXPECT_EQ(s.Name, "Элемент пользователя");
    EXPECT_EQ(s.Q.Raw(), 211235);
    EXPECT_EQ(s.Tst.Raw(), 52000);
    EXPECT_EQ(s.Jx.Raw(), 18400000);
    EXPECT_EQ(s.Wx.Raw(), 1840000);
    EXPECT_EQ(s.Sx.Raw(), 1045000);
}

struct SectionCase {
    const char* name;
    UserSectionInput input;
    const char* error;
};
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class DialogUserSectionRefusal : public ::testing::TestWithParam<SectionCase> {};

TEST_P(DialogUserSectionRefusal, NamesTheFault)
{
    const Checked<model::TS> got = MakeUserSection(GetParam().input);
    EXPECT_FALSE(got.Value);
    EXPECT_EQ(got.Error, GetParam().error);
}

// Replaces one field, chosen by pointer to member, in a copy of the baseline.
UserSectionInput With(long double UserSectionInput::*field, long double value,
                      UserSectionInput input = I20())
{
    input.*field = value;
    return input;
}

// A zero in Sx is reported over a negative Q before it. 0.00004 rounds to zero at four decimals,
// so it reads as zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, DialogUserSectionRefusal,
    ::testing::Values(
        SectionCase{"ZeroMass", With(&UserSectionInput::Q, 0), "Значение не может быть = 0"},
        SectionCase{"ZeroSx", With(&UserSectionInput::Sx, 0), "Значение не может быть = 0"},
        SectionCase{"ZeroWinsOverAnEarlierNegative",
                    With(&UserSectionInput::Sx, 0, With(&UserSectionInput::Q, -21)),
                    "Значение не может быть = 0"},
        SectionCase{"NegativeWeb", With(&UserSectionInput::Tst, -5.2L), "Значение не может быть < 0"},
        SectionCase{"TooSmallForFourDecimals", With(&UserSectionInput::Jx, 0.00004L),
                    "Значение не может быть = 0"},
        SectionCase{"TooLargeForTheFixedPoint", With(&UserSectionInput::Wx, 1e16L), kRangeError}),
    NameOf<SectionCase>);

TEST(DialogReferenceOutline, DeflectionTreeNestsAsTheTextsMarkIt)
{
    // The tree holds 23 nodes, starting and ending at depth 0.
    const std::vector<OutlineNode> nodes = ReadOutline(kProgibOutline);
    ASSERT_EQ(nodes.size(), 23u);
    EXPECT_EQ(nodes.front().Text, "1. Балки крановых путей под мостовые и подвесные краны, управляемые:");
    EXPECT_EQ(nodes.front().Depth, 0);
    EXPECT_EQ(nodes.back().Text, "5. Перемычки и навесные стеновые панели над оконными и дверными "
                                 "проемами (ригели и прогоны остекления) - L/200");
    EXPECT_EQ(nodes.back().Depth, 0);
    // Text 65174 starts one level down: it continues item 2 of the text before it.
    const auto cracking = std::find_if(nodes.begin(), nodes.end(), [](const OutlineNode& n) {
        return n.Text.starts_with("в) покрытий и перекрытий при наличии на них элементов");
    });
    ASSERT_NE(cracking, nodes.end());
    EXPECT_EQ(cracking->Depth, 1);
    const auto narrow = std::find_if(nodes.begin(), nodes.end(),
                                     [](const OutlineNode& n) { return n.Text == "узкоколейного - L/400"; });
    ASSERT_NE(narrow, nodes.end());
    EXPECT_EQ(narrow->Depth, 3);
    EXPECT_EQ((narrow - 1)->Text, "нагрузок от рельсового транспорта:");
    // No '#', tab or line-break characters may remain in any node's text.
    for (const OutlineNode& node : nodes)
        EXPECT_EQ(node.Text.find_first_of("#\t\r\n"), std::string::npos) << node.Text;
}

TEST(DialogReferenceOutline, FactorTreeHasElevenItems)
{
    // Only the depth-0 nodes are numbered, from 1. to 11., out of 25 nodes in all.
    const std::vector<OutlineNode> nodes = ReadOutline(kGammaCOutline);
    std::vector<std::string> items;
    for (const OutlineNode& node : nodes)
        if (node.Depth == 0)
            items.push_back(node.Text.substr(0, node.Text.find(' ')));
    EXPECT_EQ(items, (std::vector<std::string>{"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.",
                                               "10.", "11."}));
    EXPECT_EQ(nodes.size(), 25u);
}

struct NodeCase {
    const char* name;
    const char* node;
    const char* shown; // nullptr: the field is left alone
};
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class DialogProgibNode : public ::testing::TestWithParam<NodeCase> {};

TEST_P(DialogProgibNode, FillsTheField)
{
    // A three-digit limit at the end yields its number, and text without "L/" yields nullopt. A
    // two-digit limit, or text after the limit, yields the error text instead.
    const std::optional<std::string> got = ProgibFieldText(GetParam().node);
    if (GetParam().shown) {
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, GetParam().shown);
    } else {
        // gtest builds the streamed message only when the check fails, which is when got holds a
        // value, so the dereference is reached only then.
        EXPECT_FALSE(got) << *got;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, DialogProgibNode,
    ::testing::Values(NodeCase{"Limit", "L <= 1м - L/120", "120"},
                      NodeCase{"LimitAfterCyrillic", "из кабины - L/400", "400"},
                      NodeCase{"Heading", "2. Балки, ригели, прогоны:", nullptr},
                      NodeCase{"HeadingWithSpanL", "а) покрытий и перекрытий, открытых для обзора, при пролете L, м:",
                               nullptr},
                      NodeCase{"TwoDigitLimitDoesNotRead", "кромка - L/50", "Ошибка! "},
                      NodeCase{"UnitAfterTheLimit", "L/200 мм", "Ошибка! "}),
    NameOf<NodeCase>);

struct ProductCase {
    const char* name;
    std::vector<std::string> nodes;
    const char* shown; // "," standing for the separator in force; nullptr: field left alone
};

class DialogGammaCProduct : public testing::UnderBothSeparators {};

const ProductCase kProducts[] = {
    {"OneFactor", {"5. Затяжки, тяги, оттяжки, подвески, выполненные из прокатной стали = 0,9"}, "0,9"},
    {"BlankBeforeTheFactor", {"а) до 40 = 1,2"}, "1,2"},
    {"TwoFactors", {"2. Колонны = 0,95", "5. Затяжки = 0,9"}, "0,855"},
    {"TieRoundsHalfToEven", {"2. Колонны = 0,95", "4. Балки = 0,95", "5. Затяжки = 0,9"}, "0,8122"},
    {"OtherDecimalMark", {"2. Columns = 0.95"}, "0,95"},
    {"HeadingsAreSkipped", {"6. Элементы стержневых конструкций покрытий и перекрытий:", "а) до 40 = 1,2"}, "1,2"},
    {"OnlyHeadings", {"6. Элементы стержневых конструкций покрытий и перекрытий:"}, nullptr},
    {"BadFactorLast", {"а) до 40 = 1,2", "фасонка = x,yz"}, "Ошибка! "},
    {"BadFactorThenGood", {"фасонка = x,yz", "2. Колонны = 0,95"}, "0,95"},
};

TEST_P(DialogGammaCProduct, ShowsTheProductOfTheSelectedFactors)
{
    for (const ProductCase& c : kProducts) {
        SCOPED_TRACE(c.name);
        // The expected text is passed through Sep, so it matches under either separator.
        const std::optional<std::string> got = GammaCFieldText(c.nodes);
        if (c.shown) {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, Sep(c.shown));
        } else {
            EXPECT_FALSE(got);
        }
    }
}

TEST_P(DialogGammaCProduct, FieldShowsTwoDecimalsUnlessMoreAreStored)
{
    // The field shows at least two decimals and up to the four stored, so raw 8000 shows 0,80 and
    // raw 8550 shows 0,855.
    EXPECT_EQ(GammaCFieldValue(model::Fixed::FromRaw(8000)), Sep("0,80"));
    EXPECT_EQ(GammaCFieldValue(model::Fixed::FromRaw(11500)), Sep("1,15"));
    EXPECT_EQ(GammaCFieldValue(model::Fixed::FromRaw(8550)), Sep("0,855"));
    EXPECT_EQ(GammaCFieldValue(model::Fixed::FromRaw(8122)), Sep("0,8122"));
}

KOLVAR_UNDER_BOTH_SEPARATORS(DialogGammaCProduct);

TEST(DialogModulusList, TenMaterialsWithTheirModuli)
{
    const std::vector<ModulusRow> rows = ModulusList();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].Material, "Сталь");
    EXPECT_EQ(rows[0].Value, 206000);
    EXPECT_EQ(rows[3].Material, "Алюминий");
    EXPECT_EQ(rows[3].Value, 70000);
    EXPECT_EQ(rows[8].Material, "Алмаз");
    EXPECT_EQ(rows[8].Value, 1050000);
    EXPECT_EQ(rows[9].Material, "Стекловолокно");
    // Every listed modulus must also pass the dialog's own check, which keeps the list within the
    // accepted range.
    for (const ModulusRow& row : rows)
        EXPECT_TRUE(CheckModulus(row.Value).Value) << row.Material;
}

} // namespace
} // namespace kolvar::editing
