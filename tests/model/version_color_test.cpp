#include "model/color.h"
#include "model/version.h"

#include <gtest/gtest.h>

#include <regex>

namespace kolvar::model {
namespace {

TEST(DarkenColor, EachComponentLessTheAmountOrZero)
{
    struct Case {
        Rgb in;
        int amount;
        Rgb out;
    };
    for (const auto& c : {Case{{255, 255, 255}, 40, {215, 215, 215}}, Case{{0, 0, 0}, 40, {0, 0, 0}},
                          Case{{30, 100, 41}, 40, {0, 60, 1}}, Case{{40, 41, 39}, 40, {0, 1, 0}},
                          Case{{12, 34, 56}, 0, {12, 34, 56}}, Case{{255, 128, 1}, 255, {0, 0, 0}}}) {
        EXPECT_EQ(DarkenColor(c.in, c.amount), c.out) << int(c.in.red) << ',' << int(c.in.green) << ','
                                                      << int(c.in.blue) << " by " << c.amount;
    }
}

TEST(GetVersionString, ProgramVersionInformation)
{
    EXPECT_EQ(GetVersionString("ProductName"), "Kolvar");
    EXPECT_EQ(GetVersionString("OriginalFileName"), "kolvar");
    EXPECT_TRUE(std::regex_match(GetVersionString("FileVersion"),
                                 std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_EQ(GetVersionString("NoSuchKey"), "");
}

} // namespace
} // namespace kolvar::model
