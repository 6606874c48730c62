#include "storage/comma_text.h"

#include <gtest/gtest.h>

namespace kolvar::storage {
namespace {

using Items = std::vector<std::string>;

TEST(CommaText, QuotesOnlyWhatWouldSplitAndReadsItBack)
{
    const struct {
        Items items;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"2", "3.5"}, "2,3.5"},
        {{"2,5"}, "\"2,5\""},
        {{"0", "1,5"}, "0,\"1,5\""},
        {{"a b"}, "\"a b\""},
        {{"x\"y"}, "\"x\"\"y\""},
        {{"a", ""}, "a,"},
        {{"a", "", "b"}, "a,,b"},
        {{"-"}, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommaText(c.items), c.text);
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
    }
}

TEST(CommaText, ReadsWhatOthersMightHaveWritten)
{
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"\t\"q\"x,y", {"q", "x", "y"}},
        {"\"unterminated", {"unterminated"}},
        {",", {"", ""}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
}

} // namespace
} // namespace kolvar::storage
