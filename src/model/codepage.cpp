/*
 * Converts text between UTF-8 and single-byte code pages, and reports any failure as a
 * kolvar::Error that gives the 1-based byte position of the offending input. Code page 1251 goes
 * through the built-in table in both directions, through Cp1251Char, Cp1251Byte and AppendUtf8.
 * Every other code page goes through iconv, under the name CodePageName builds. Neither path drops
 * or replaces a character it cannot convert.
 */
#include "model/codepage.h"

#include "model/utf8.h"

#include "model/error.h"

#include <cerrno>
#include <iconv.h>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace kolvar::model {

namespace {

// Closes the iconv descriptor when the unique_ptr holding it goes out of scope, so each throw
// inside Convert still releases it.
struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

std::string CodePageName(int codePage)
{
    // For example, 1252 gives "CP1252", the name handed to iconv_open.
    return "CP" + std::to_string(codePage);
}

// `what` is the error text for a byte or character that cannot be converted; the failing position
// is appended to it.
std::string Convert(std::string_view input, const std::string& from, const std::string& to,
                    const std::string& what)
{
    // iconv_open takes the target encoding first and signals failure with (iconv_t)-1.
    iconv_t raw = iconv_open(to.c_str(), from.c_str());
    if (raw == reinterpret_cast<iconv_t>(-1))
        throw Error("Кодовая страница не поддерживается: " + (from == "UTF-8" ? to : from));
    const IconvHandle cd(raw);

    // Room for four output bytes per input byte, plus a margin.
    std::string out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data()); // iconv's interface is not const-correct
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            // iconv advances `in` past what it converted, so the bytes used so far give the
            // failing byte. For example, 10 input bytes with 4 left give offset 6, shown as
            // position 7.
            const std::size_t offset = input.size() - inLeft;
            throw Error(what + " (позиция " + std::to_string(offset + 1) + ")");
        }
    }
    // Drops the unused tail of the buffer, so only the bytes iconv wrote remain.
    out.resize(out.size() - outLeft);
    return out;
}

std::string UnrepresentableText(int codePage)
{
    return "Текст содержит символ, которого нет в кодовой странице " + std::to_string(codePage);
}

std::string UndefinedByteText(int codePage)
{
    return "Текст содержит байт, не определённый в кодовой странице " + std::to_string(codePage);
}

} // namespace

std::string ToCodePage(std::string_view utf8, int codePage)
{
    // 1251 never reaches iconv; ToCodePage and FromCodePage share the table-based routines below.
    if (codePage == 1251)
        return Utf8ToCp1251(utf8);
    return Convert(utf8, "UTF-8", CodePageName(codePage), UnrepresentableText(codePage));
}

std::string FromCodePage(std::string_view bytes, int codePage)
{
    if (codePage == 1251)
        return Cp1251ToUtf8(bytes);
    return Convert(bytes, CodePageName(codePage), "UTF-8", UndefinedByteText(codePage));
}

namespace {

// Code page 1251 above ASCII: the character of bytes 0x80 … 0xBF (0: the undefined 0x98);
// 0xC0 … 0xFF are А … я (U+0410 … U+044F) in order. Our own table, so that no code-page
// module is loaded at run time.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// ASCII maps to itself, 0xC0 and above map by offset (0xC1 gives U+0411), and the rest come from
// the table. The undefined byte yields 0.
char32_t Cp1251Char(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return U'\u0410' + (byte - 0xC0);
    return kCp1251High[byte - 0x80];
}

// The byte of a character, none when code page 1251 cannot hold it.
std::optional<unsigned char> Cp1251Byte(char32_t c)
{
    // Reverses Cp1251Char. For example, U+0430 gives 0xC0 + 0x20 = 0xE0, and table characters are
    // found by a linear search of the 64 entries.
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= U'\u0410' && c <= U'\u044F')
        return static_cast<unsigned char>(0xC0 + (c - U'\u0410'));
    for (std::size_t i = 0; i < std::size(kCp1251High); ++i)
        if (kCp1251High[i] != 0 && kCp1251High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Writes at most three bytes, which is enough for every character the table or the letter range
// produces. For example, U+0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8SequenceAt(utf8.substr(at), code);
        // A sequence length of 0 from Utf8SequenceAt counts as a failure, the same as a character
        // outside the code page. The position in the message is the 1-based byte offset where that
        // sequence starts.
        const std::optional<unsigned char> byte = length > 0 ? Cp1251Byte(code) : std::nullopt;
        if (!byte)
            throw Error(UnrepresentableText(1251) + " (позиция " + std::to_string(at + 1) + ")");
        out += static_cast<char>(*byte);
        at += length;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (std::size_t at = 0; at < cp1251.size(); ++at) {
        const char32_t c = Cp1251Char(static_cast<unsigned char>(cp1251[at]));
        // Only the table's 0 entry marks the undefined byte. A real NUL byte also maps to 0,
        // through the ASCII branch, and passes through unchanged.
        if (c == 0 && cp1251[at] != '\0')
            throw Error(UndefinedByteText(1251) + " (позиция " + std::to_string(at + 1) + ")");
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace kolvar::model
