/*
 * Converts between UTF-8 and UTF-16LE byte strings. The UTF-16 to UTF-8 direction never fails:
 * unpaired surrogates become U+FFFD and an odd trailing byte is dropped. The other direction
 * decodes one code point at a time with DecodeUtf8, throws Error on malformed input, and splits
 * code points above U+FFFF into surrogate pairs.
 */
#include "localisation/utf16.h"

#include "localisation/le_bytes.h"
#include "model/error.h"

#include <cstdint>

namespace kolvar::localisation {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    // Example: U+00E9 takes the two-byte branch and gives C3 A9.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

// One code point of UTF-8 starting at `at`; throws when the sequence is malformed, overlong,
// a surrogate or beyond U+10FFFF.
char32_t DecodeUtf8(std::string_view text, std::size_t& at)
{
    const auto invalid = [&] {
        return Error("Неверный текст UTF-8 (позиция " + std::to_string(at + 1) + ")");
    };
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Continuation bytes (0x80–0xBF) and leads from 0xF8 up match no length and are refused.
    const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || text.size() - at < static_cast<std::size_t>(length))
        throw invalid();
    // The lead keeps 7 − length payload bits: mask 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            throw invalid();
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // The smallest value each length may carry catches overlong forms: C0 80 decodes to 0, which
    // is below 0x80, and throws.
    if (c < kLeast[length] || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c))
        throw invalid();
    // at moves only on success, so an error names the 1-based position of the lead byte.
    at += length;
    return c;
}

} // namespace

std::string Utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // An odd final byte is not a whole unit and is ignored.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = *ReadLe16(bytes, 2 * i);
        if (IsHighSurrogate(u) && i + 1 < units) {
            const char32_t next = *ReadLe16(bytes, 2 * (i + 1));
            if (IsLowSurrogate(next)) {
                // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, IsHighSurrogate(u) || IsLowSurrogate(u) ? kReplacement : u);
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, at);
        if (c < 0x10000) {
            AppendLe16(out, static_cast<std::uint16_t>(c));
        } else {
            // U+1F600 splits back into D83D and DE00, since 0xF600 >> 10 is 0x3D and 0xF600 &
            // 0x3FF is 0x200.
            AppendLe16(out, static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            AppendLe16(out, static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

} // namespace kolvar::localisation
