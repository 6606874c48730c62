#include "model/codepage.h"
#include "model/error.h"

#include <gtest/gtest.h>

namespace kolvar::model {
namespace {

TEST(CodePage1251, KnownLettersMapToTheirBytes)
{
    EXPECT_EQ(Utf8ToCp1251("АЯая Ёё№"), "\xC0\xDF\xE0\xFF\x20\xA8\xB8\xB9");
    EXPECT_EQ(Cp1251ToUtf8("\xCE\xF8\xE8\xE1\xEA\xE0! "), "Ошибка! ");
    EXPECT_EQ(Utf8ToCp1251("//Do not manual modify!\r\n"), "//Do not manual modify!\r\n");
}

TEST(CodePage1251, EveryDefinedByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) // the one byte the code page leaves undefined
            all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(CodePage1251, UnrepresentableTextIsAnErrorNotALoss)
{
    EXPECT_THROW((void)Utf8ToCp1251("Сталь 中"), Error);
    EXPECT_THROW((void)Utf8ToCp1251("\xFF\xFE"), Error); // not UTF-8
    EXPECT_THROW((void)Cp1251ToUtf8("\x98"), Error);
    try {
        (void)Utf8ToCp1251("ab中");
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("1251"), std::string::npos) << e.what();
    }
}

TEST(CodePages, OtherSingleByteCodePages)
{
    EXPECT_EQ(FromCodePage("caf\xE9", 1252), "café");
    EXPECT_EQ(ToCodePage("café", 1252), "caf\xE9");
    EXPECT_THROW((void)ToCodePage("Ж", 1252), Error);
    EXPECT_THROW((void)ToCodePage("a", 99999), Error);
}

} // namespace
} // namespace kolvar::model
