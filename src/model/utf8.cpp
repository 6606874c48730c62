/*
 * Decodes and checks UTF-8 strictly, one sequence at a time, and builds on that the length of the
 * valid prefix of a text and a copy fit for XML. Utf8SequenceAt returns the sequence length or 0,
 * and both callers treat 0 as a stop or a bad byte.
 */
#include "model/utf8.h"

namespace kolvar::model {

std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& code)
{
    if (bytes.empty())
        return 0;
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // C0 and C1 are excluded because they can only begin overlong two-byte forms; F4 is the last
    // lead whose sequences can stay at or below U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // min rejects overlong forms, e.g. E0 80 80 decoding to 0 in three bytes; surrogates and the
    // noncharacters FFFE and FFFF are refused too.
    if (code < min || code > 0x10FFFF || surrogate || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

std::size_t ValidUtf8Prefix(std::string_view bytes)
{
    std::size_t i = 0;
    char32_t code = 0;
    while (i < bytes.size()) {
        const std::size_t length = Utf8SequenceAt(bytes.substr(i), code);
        if (length == 0)
            break;
        i += length;
    }
    return i;
}

std::string XmlSafeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char32_t code = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text.substr(i), code);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for one byte that begins no sequence
            ++i;
            continue;
        }
        // Drops control characters below U+0020 other than tab, LF and CR, which XML 1.0 does not
        // allow.
        if (code >= 0x20 || code == '\t' || code == '\n' || code == '\r')
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace kolvar::model
