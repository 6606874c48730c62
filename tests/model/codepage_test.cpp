/*
 * Tests conversion between UTF-8 and Windows code pages: the dedicated 1251 functions, the generic
 * FromCodePage/ToCodePage taking a page number, and the Error raised for malformed UTF-8,
 * unrepresentable characters, undefined bytes and unknown pages. The C library's iconv is used as
 * an independent reference for all 256 bytes when it offers CP1251.
 */
#include "model/codepage.h"
#include "model/error.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace kolvar::model {
namespace {

TEST(CodePage1251, KnownLettersMapToTheirBytes)
{
    // Both ends of the Cyrillic alphabet are checked in each case, along with the letters Ё/ё and
    // the sign №, which lie outside that run; the space passes unchanged.
    EXPECT_EQ(Utf8ToCp1251("АЯая Ёё№"), "\xC0\xDF\xE0\xFF\x20\xA8\xB8\xB9");
    EXPECT_EQ(Cp1251ToUtf8("\xCE\xF8\xE8\xE1\xEA\xE0! "), "Ошибка! ");
    EXPECT_EQ(Utf8ToCp1251("//Do not manual modify!\r\n"), "//Do not manual modify!\r\n");
}

// Byte 0 is left out of this string; the iconv test covers it on its own.
TEST(CodePage1251, EveryDefinedByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) // the one byte the code page leaves undefined
            all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

// The C library's converter as an independent reference for every byte of our table.
std::string ThroughIconv(const std::string& bytes)
{
    // If the converter cannot be opened, an empty string is returned, which the caller reads as
    // "not available".
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Four output bytes per input byte is enough for any UTF-8 result of a single-byte code page.
    std::string out(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const bool converted = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    // Trims the buffer to what iconv actually wrote.
    out.resize(out.size() - outLeft);
    // A failed conversion returns a sentinel, so the test can tell an undefined byte from a
    // missing converter.
    return converted ? out : std::string("(undefined)");
}

TEST(CodePage1251, TableAgreesWithTheCLibraryForEveryByte)
{
    // A working converter never turns "a" into an empty string, so an empty result here means
    // there is no converter.
    if (ThroughIconv("a").empty())
        GTEST_SKIP() << "the C library has no CP1251 converter";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string expected = ThroughIconv(byte);
        // Any byte the library rejects must also be rejected by our table, not mapped to
        // something.
        if (expected == "(undefined)") {
            EXPECT_THROW((void)Cp1251ToUtf8(byte), Error) << "byte " << b;
            continue;
        }
        EXPECT_EQ(Cp1251ToUtf8(byte), expected) << "byte " << b;
        EXPECT_EQ(Utf8ToCp1251(expected), byte) << "byte " << b;
    }
}

TEST(CodePage1251, MalformedUtf8IsRefusedWithItsPosition)
{
    struct Case {
        const char* name;
        std::string text;
        const char* position;
    };
    // Positions are 1-based byte offsets of the bad sequence's first byte: in "Ж\xD0" the letter
    // takes bytes 1 and 2, so the cut-off lead byte is at 3.
    const Case cases[] = {
        {"overlong slash", "ab\xC0\xAF", "(позиция 3)"},
        {"surrogate", "\xED\xA0\x80", "(позиция 1)"},
        {"cut off at the end", "Ж\xD0", "(позиция 3)"},
        {"lone continuation", "a\x80", "(позиция 2)"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "(позиция 1)"},
    };
    for (const Case& c : cases) {
        try {
            (void)Utf8ToCp1251(c.text);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.position), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // The generic functions with page 1251 give the same bytes as the dedicated ones.
    EXPECT_EQ(FromCodePage("\xC0\xFF", 1251), "Ая");
    EXPECT_EQ(ToCodePage("№", 1251), "\xB9");
}

TEST(CodePage1251, UnrepresentableTextIsAnErrorNotALoss)
{
    // A character outside the code page throws instead of being dropped or replaced.
    EXPECT_THROW((void)Utf8ToCp1251("Сталь 中"), Error);
    EXPECT_THROW((void)Utf8ToCp1251("\xFF\xFE"), Error); // not UTF-8
    EXPECT_THROW((void)Cp1251ToUtf8("\x98"), Error);
    try {
        (void)Utf8ToCp1251("ab中");
    } catch (const Error& e) {
        // The message names the code page that could not hold the text.
        EXPECT_NE(std::string(e.what()).find("1251"), std::string::npos) << e.what();
    }
}

TEST(CodePages, OtherSingleByteCodePages)
{
    EXPECT_EQ(FromCodePage("caf\xE9", 1252), "café");
    EXPECT_EQ(ToCodePage("café", 1252), "caf\xE9");
    EXPECT_THROW((void)ToCodePage("Ж", 1252), Error);
    // An unknown code page number is an error, not an identity conversion.
    EXPECT_THROW((void)ToCodePage("a", 99999), Error);
}

} // namespace
} // namespace kolvar::model
