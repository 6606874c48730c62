/*
 * Reads decimal number texts either into a long double or exactly into four-decimal Fixed values,
 * both through Split, which breaks a text into its sign, significant digits and power of ten.
 * TextToReal and TextToFixed first pass typed text through NormDecimal so that either "." or ","
 * is accepted. They then read it with the process separator and throw the shared conversion
 * message on failure. TrimZeros shortens texts written with that same separator.
 */
#include "model/number_text.h"

#include "model/texts.h"
#include "model/decimal_separator.h"
#include "model/error.h"
#include "model/format.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace kolvar::model {

namespace {

// A number text split into its decimal digits: value = ±digits × 10^exponent.
struct DecimalText {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only spaces are trimmed. Digits before and after the separator join into one string, and each
// fraction digit lowers the exponent: "-12,50E2" gives negative, digits "1250" and exponent -2 + 2
// = 0.
std::optional<DecimalText> Split(std::string_view text, char separator)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);

    DecimalText d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        d.digits += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            d.digits += text[i++];
            --d.exponent;
            anyDigit = true;
        }
    }
    // A bare sign or separator is refused, while "5," and ",5" are both read.
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= text.size() || !IsDigit(text[i]))
            return std::nullopt;
        long e = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Exponent digits past this bound are still consumed but no longer accumulated, so a
            // huge exponent stays huge without overflowing the long.
            if (e < 100000)
                e = e * 10 + (text[i] - '0');
            ++i;
        }
        d.exponent += negativeExponent ? -e : e;
    }
    if (i != text.size())
        return std::nullopt;
    // Leading zeros carry nothing.
    const auto first = d.digits.find_first_not_of('0');
    // All-zero digits become empty, which both parsers read as zero whatever the exponent is.
    d.digits = first == std::string::npos ? std::string() : d.digits.substr(first);
    return d;
}

} // namespace

std::optional<long double> ParseReal(std::string_view text, char separator)
{
    const auto d = Split(text, separator);
    if (!d)
        return std::nullopt;
    if (d->digits.empty())
        return d->negative ? -0.0L : 0.0L;
    // Up to 19 digits and a power of ten up to 10^27 are both exact in an extended real, so
    // one multiplication or division rounds the value correctly, as the full parse would.
    if (d->digits.size() <= 19 && d->exponent >= -27 && d->exponent <= 27) {
        std::uint64_t mantissa = 0;
        for (const char c : d->digits)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        long double power = 1;
        for (long e = d->exponent < 0 ? -d->exponent : d->exponent; e > 0; --e)
            power *= 10;
        const long double value = d->exponent < 0 ? static_cast<long double>(mantissa) / power
                                                  : static_cast<long double>(mantissa) * power;
        return d->negative ? -value : value;
    }
    // Otherwise the value is rebuilt as "digits e exponent" for from_chars, which ignores the
    // locale and reports values beyond the range of a long double.
    const std::string plain = d->digits + "e" + std::to_string(d->exponent);
    long double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return std::nullopt; // out of the range of a real
    return d->negative ? -value : value;
}

std::optional<Fixed> ParseFixed(std::string_view text, char separator)
{
    const auto d = Split(text, separator);
    if (!d)
        return std::nullopt;
    // Shift to four decimals: digits × 10^(exponent + 4) = kept + rest.
    const long shift = d->exponent + 4;
    std::string kept = d->digits;
    std::string rest;
    if (shift >= 0) {
        // Twenty or more appended zeros cannot fit in a uint64, so only a zero passes.
        if (shift > 19)
            return d->digits.empty() ? std::optional<Fixed>(Fixed()) : std::nullopt;
        kept.append(static_cast<std::size_t>(shift), '0');
    } else {
        const auto drop = static_cast<std::size_t>(-shift);
        // Dropping more digits than remain means a value below 0,00001, and such a value rounds to
        // zero, losing the sign.
        if (drop > kept.size())
            return Fixed(); // below half of the last decimal
        if (drop == kept.size()) {
            rest = kept;
            kept.clear();
        } else {
            rest = kept.substr(kept.size() - drop);
            kept.resize(kept.size() - drop);
        }
    }
    const auto first = kept.find_first_not_of('0');
    kept = first == std::string::npos ? std::string() : kept.substr(first);
    // At most 19 digits are at most 9,99·10^18, which cannot overflow the uint64 accumulation
    // below.
    if (kept.size() > 19)
        return std::nullopt;
    std::uint64_t raw = 0;
    for (const char c : kept)
        raw = raw * 10 + static_cast<std::uint64_t>(c - '0');
    // Halves to even on the dropped decimal digits.
    if (!rest.empty() && rest[0] >= '5') {
        // For the example, the rest "5" is an exact half and raw 12345 is odd, so the result is
        // 12346, that is 1,2346.
        const bool exactHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || raw % 2 == 1)
            ++raw;
    }
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Rounding up or 19 large digits can still exceed the int64 range of Fixed.
    if (raw > limit)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(raw);
    return Fixed::FromRaw(d->negative ? -value : value);
}

std::string NotANumberMessage(std::string_view text)
{
    return Format(model::Txt(65700), {std::string(text)});
}

long double TextToReal(std::string_view text)
{
    const auto value = ParseReal(NormDecimal(text), DecimalSeparator());
    if (!value)
        throw Error(NotANumberMessage(text));
    return *value;
}

Fixed TextToFixed(std::string_view text)
{
    const auto value = ParseFixed(NormDecimal(text), DecimalSeparator());
    if (!value)
        throw Error(NotANumberMessage(text));
    return *value;
}

std::string NormDecimal(std::string_view text)
{
    std::string s(text);
    const char separator = DecimalSeparator();
    // With separator ",", "1.234,5" becomes "1,234,5", which Split then refuses because of the
    // second mark. With separator ".", "1,5" becomes "1.5".
    if (const auto dot = s.find('.'); dot != std::string::npos)
        s[dot] = separator;
    // The comma is searched in the original text, so a "." just turned into "," is not
    // taken for the first comma.
    if (const auto comma = text.find(','); comma != std::string_view::npos)
        s[comma] = separator;
    return s;
}

std::string TrimZeros(std::string_view text)
{
    std::string s(text);
    const char separator = DecimalSeparator();
    // Zeros are stripped only while the text holds a separator, so "100" is kept, while "2,500"
    // gives "2,5" and "3,000" gives "3".
    while (s.find(separator) != std::string::npos && !s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == separator)
        s.pop_back();
    return s;
}

} // namespace kolvar::model
