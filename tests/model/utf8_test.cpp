// Strict UTF-8 and the text that XML allows.
#include "model/text_lines.h"
#include "model/utf8.h"

#include <gtest/gtest.h>

namespace kolvar::model {
namespace {

// ValidUtf8Prefix returns the byte length of the longest well-formed prefix. The prefix stops at
// the start of the first rejected sequence, so "a" followed by an overlong form gives 1.
// IsValidUtf8 holds only when that prefix covers every byte.
TEST(Utf8, OnlyWellFormedSequencesAreUtf8)
{
    const struct {
        const char* what;
        std::string bytes;
        std::size_t validPrefix;
    } cases[] = {
        {"ASCII", "abc", 3},
        {"Cyrillic", "Балка", 10},
        {"the largest code point", "a\xF4\x8F\xBF\xBF", 5},
        {"U+FFFD", "\xEF\xBF\xBD", 3},
        {"an overlong NUL", "a\xC0\x80", 1},
        {"an overlong slash in three bytes", "a\xE0\x80\xAF", 1},
        {"an overlong form in four bytes", "a\xF0\x80\x80\x80", 1},
        {"a high surrogate", "ab\xED\xA0\x80", 2},
        {"a low surrogate", "\xED\xBF\xBF", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", 0},
        {"U+FFFE", "x\xEF\xBF\xBE", 1},
        {"U+FFFF", "x\xEF\xBF\xBF", 1},
        {"a cut sequence", "x\xD0", 1},
        {"a lone continuation byte", "x\x80y", 1},
        {"cp1251 Cyrillic", "\xC1\xE0\xEB\xEA\xE0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8Prefix(c.bytes), c.validPrefix) << c.what;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.validPrefix == c.bytes.size()) << c.what;
    }
}

// XmlSafeText keeps tab and line ends and drops the other controls listed in the cases. It
// replaces rejected sequences with replacement characters.
TEST(Utf8, XmlSafeTextReplacesBrokenBytesAndDropsControls)
{
    const struct {
        const char* what;
        std::string text;
        std::string safe;
    } cases[] = {
        {"plain text stays", "Балка Б1 <&>", "Балка Б1 <&>"},
        {"tab and line ends stay", "a\tb\r\nc", "a\tb\r\nc"},
        {"controls go", "a\x01\x1B[31mb\x7F", "a[31mb\x7F"},
        {"a surrogate becomes replacement characters", "a\xED\xA0\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"U+FFFF is replaced", "\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong NUL is replaced", "\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF is replaced", "\xF4\x90\x80\x80z", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlSafeText(c.text), c.safe) << c.what;
        // Whatever the input, the safe text must itself pass the strict UTF-8 check.
        EXPECT_TRUE(IsValidUtf8(XmlSafeText(c.text))) << c.what;
    }
}

// FirstLongLine returns the 1-based number of the first line longer than kMaxTextLineBytes, or 0
// when there is none. CR LF, LF and a lone CR each end a line, and line ends do not count toward
// the length. In "a\nb\rc\r\n" followed by an over-long line, that line is number 4.
TEST(TextLines, TheFirstLineLongerThanTheLimitIsNamed)
{
    // Exactly the limit, which is still allowed.
    const std::string limit(kMaxTextLineBytes, 'x');
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"empty", "", 0},
        {"lines at the limit", limit + "\r\n" + limit + "\n" + limit, 0},
        {"one byte more, first line", limit + "x", 1},
        {"CR LF ends a line", "a\r\nb\r\n" + limit + "x\r\n", 3},
        {"LF and CR end lines too", "a\nb\rc\r\n" + limit + "yz", 4},
        {"the last line without its end", "a\r\n" + limit + limit, 2},
    };
    // The last line counts even without a line end, as the "a\r\n" case followed by twice the
    // limit shows.
    for (const auto& c : cases)
        EXPECT_EQ(FirstLongLine(c.bytes), c.line) << c.what;
}

} // namespace
} // namespace kolvar::model
