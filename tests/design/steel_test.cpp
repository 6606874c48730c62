/*
 * Checks the design resistance Ry that RyByThickness picks for a steel grade from the web
 * thickness in Tst. It also covers the user value for kUserSteelIndex together with UserRyError,
 * and the grade names and explanation texts. The table cases run as a parameterized suite of
 * RyCase rows, and an expected -1 means the grade gives no value.
 */
#include "design/steel.h"

#include <gtest/gtest.h>

namespace kolvar::design {
namespace {

// Parses the millimetre text with std::stold and stores it in Tst through Fixed::FromReal; every
// other field of the TS keeps its default.
model::TS WithWeb(const char* mm)
{
    model::TS s;
    s.Tst = model::Fixed::FromReal(std::stold(mm));
    return s;
}

struct RyCase {
    int index;
    const char* web; // mm
    bool doubled;
    int ry;
};

class RyTable : public ::testing::TestWithParam<RyCase> {};

TEST_P(RyTable, ByGradeAndWebThickness)
{
    SteelSettings steel;
    steel.SteelIndex = GetParam().index;
    EXPECT_EQ(RyByThickness(steel, WithWeb(GetParam().web), GetParam().doubled), GetParam().ry);
}

// Cases sit on each range edge and just past it. For example, grade 3 gives 250 at 10 mm and 240
// at 10.0001 mm, and grade 6 doubled at 20 mm reads 10 mm per web, the same 335 as a single 10 mm
// web.
INSTANTIATE_TEST_SUITE_P(
    Grades, RyTable,
    ::testing::Values(
        // Boundaries belong to the lower range; nothing is rolled over 40 mm.
        RyCase{1, "20", false, 230}, RyCase{1, "20.0001", false, 220}, RyCase{1, "40", false, 220},
        RyCase{1, "40.0001", false, -1}, RyCase{1, "1", false, 230},
        RyCase{2, "30", false, 230}, RyCase{2, "30.0001", false, -1},
        RyCase{3, "10", false, 250}, RyCase{3, "10.0001", false, 240}, RyCase{3, "12", false, 240},
        RyCase{4, "20.0001", false, -1}, RyCase{5, "15", false, 270},
        RyCase{6, "25", false, 300}, RyCase{6, "10", false, 335},
        RyCase{7, "10", false, 335}, RyCase{7, "10.5", false, -1},
        RyCase{8, "35", false, 325},
        // A pair of 12 mm webs is looked up at 12 mm; 20,0002 doubled is 10,0001 per web.
        RyCase{3, "24", true, 240}, RyCase{6, "20", true, 335}, RyCase{6, "20.0002", true, 315},
        RyCase{7, "21", true, -1}));

TEST(Ry, UserValueIsRoundedAndBounded)
{
    SteelSettings steel;
    steel.SteelIndex = kUserSteelIndex;
    const model::TS any = WithWeb("100"); // the thickness plays no part
    // Halves go to the even neighbour: 9.5 and 10.5 both give 10, and 1000.5 gives 1000. The
    // values 9.4 and 1000.6 fall outside 10..1000 and are refused, so RyByThickness returns -1 and
    // UserRyError returns the matching bound message; accepted values get an empty text.
    const struct {
        long double field;
        int ry;
        const char* error;
    } cases[] = {
        {9.5L, 10, ""},          {10.5L, 10, ""},
        {1000.5L, 1000, ""},     {1000.6L, -1, "Ry должен быть < 1000 МПа!"},
        {9.4L, -1, "Ry должен быть > 10 МПа!"}, {0, -1, "Ry должен быть > 10 МПа!"},
        {245, 245, ""},          {1e30L, -1, "Ry должен быть < 1000 МПа!"},
    };
    for (const auto& c : cases) {
        steel.UserRy = c.field;
        EXPECT_EQ(RyByThickness(steel, any, false), c.ry) << static_cast<double>(c.field);
        EXPECT_EQ(UserRyError(c.field), c.error) << static_cast<double>(c.field);
    }
}

TEST(Ry, AnItemBeyondTheTableIsReadAsANumber)
{
    SteelSettings steel;
    // The default list holds nine items, so these two take positions 9 and 10. An item past the
    // built-in table counts only when its text is a number, as 410 is and C440 is not.
    steel.GradeItems.push_back("410");
    steel.GradeItems.push_back("C440");
    steel.SteelIndex = 9;
    EXPECT_EQ(RyByThickness(steel, WithWeb("5"), false), 410);
    steel.SteelIndex = 10;
    EXPECT_EQ(RyByThickness(steel, WithWeb("5"), false), -1);
    steel.SteelIndex = 11;
    EXPECT_EQ(RyByThickness(steel, WithWeb("5"), false), -1);
    EXPECT_EQ(GradeName(steel), "Неизвестная марка");
}

TEST(SteelExplanation, ListsTheRangesOfTheGrade)
{
    EXPECT_EQ(ExplainSteel(3).Text,
              "при:\r\nt, мм -- Ry, МПа:\r\n4..10\t250\r\n10..20\t240\r\n20..40\t230");
    EXPECT_FALSE(ExplainSteel(3).UserValueEnabled);
    EXPECT_EQ(ExplainSteel(7).Text, "при:\r\nt, мм -- Ry, МПа:\r\n4..10\t335");
    EXPECT_EQ(ExplainSteel(0).Text, "Произвольное значение\r\nрасчётного сопротивления");
    EXPECT_TRUE(ExplainSteel(0).UserValueEnabled);
}

TEST(SteelGrades, ItemsInListOrder)
{
    EXPECT_EQ(DefaultSteelGradeItems(),
              (std::vector<std::string>{"Польз.", "C235", "C245", "C255", "C275", "C285", "C345",
                                        "C345K", "C375"}));
    // A default SteelSettings names item 1 of this list, not the user entry at 0.
    EXPECT_EQ(GradeName(SteelSettings{}), "C235");
}

} // namespace
} // namespace kolvar::design
