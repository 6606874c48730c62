#include "model/format.h"

#include "model/decimal_digits.h"
#include "model/decimal_separator.h"
#include "model/error.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kolvar::model {

namespace {

// Largest width or precision accepted from a format; formats come from files.
constexpr int kMaxFieldSize = 4096;
// An 80-bit real carries 18 significant digits; more are never printed.
constexpr int kMaxRealDigits = 18;

[[noreturn]] void Fail(std::string_view format, const std::string& reason)
{
    throw Error("Ошибка формата \"" + std::string(format) + "\": " + reason);
}

// Counts every byte that is not a continuation byte (10xxxxxx). For example, "Ж1" has 3 bytes but
// 2 code points.
std::size_t CodePoints(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// First `count` code points of a UTF-8 text.
std::string_view FirstCodePoints(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts at the lead byte of code point count + 1, so a multi-byte character is never
            // split.
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

std::string NonFinite(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string Sign(const DecimalDigits& d)
{
    // A result that rounded to zero gets no minus sign. For example, -0.001 at two decimals prints
    // "0.00", because its digits round to empty.
    return d.negative && !d.IsZero() ? "-" : "";
}

std::string IntegerPart(const DecimalDigits& d)
{
    // Zero-pads when the exponent exceeds the digit count: digits "12" with exponent 4 give
    // "1200".
    if (d.exponent <= 0)
        return "0";
    std::string s;
    for (int i = 0; i < d.exponent; ++i)
        s += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    return s;
}

char DigitAt(const DecimalDigits& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(index)]
               : '0';
}

std::string ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    // For example, (-5, true, 3) gives "E-005" and (2, false, 0) gives "E2".
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    std::string sign = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    return "E" + sign + digits;
}

// General form keeps only the digits that remain after rounding, so 1234.5 at precision 3 gives
// "1.23E3". Fixed form always writes `precision` digits and a signed exponent of at least three
// digits, giving "1.23E+003".
std::string Scientific(long double value, int precision, bool general)
{
    DecimalDigits d = DecimalDigits::FromReal(value);
    d.RoundToSignificant(precision);
    const char sep = DecimalSeparator();
    if (general) {
        std::string s = Sign(d) + d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            s += sep + d.digits.substr(1);
        return s + ExponentText(d.exponent - 1, false, 0);
    }
    std::string s = Sign(d) + std::string(1, DigitAt(d, 0)) + sep;
    for (int i = 1; i < precision; ++i)
        s += DigitAt(d, i);
    // A zero value has no digits, so its exponent is forced to 0 and the result reads "0.00E+000".
    return s + ExponentText(d.IsZero() ? 0 : d.exponent - 1, true, 3);
}

} // namespace

std::string FormatFixed(long double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    DecimalDigits d = DecimalDigits::FromReal(value);
    // More than 18 integer digits cannot all be carried, so such values switch to general
    // scientific form with 15 digits.
    if (d.exponent > kMaxRealDigits)
        return Scientific(value, 15, true);
    d.RoundToDecimals(decimals);
    std::string s = Sign(d) + IntegerPart(d);
    if (decimals > 0) {
        s += DecimalSeparator();
        // DigitAt fills both positions before the first digit and positions past the last with
        // '0'. For example, 0.05 with three decimals has digits "5" and exponent -1, and reads
        // "0.050".
        for (int i = 0; i < decimals; ++i)
            s += DigitAt(d, d.exponent + i);
    }
    return s;
}

// Uses plain notation from 0.0001 (exponent -3) up to values with as many integer digits as
// `significantDigits`, and scientific notation otherwise. Trailing zeros are never printed.
std::string FormatGeneral(long double value, int significantDigits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    DecimalDigits d = DecimalDigits::FromReal(value);
    d.RoundToSignificant(significantDigits);
    if (d.IsZero())
        return "0";
    if (d.exponent > significantDigits || d.exponent < -3)
        return Scientific(value, significantDigits, true);
    std::string s = Sign(d) + IntegerPart(d);
    // Writes the decimal part only when there are digits past the point. Zeros go between the
    // separator and the digits when the exponent is negative, so "12" with exponent -2 gives
    // "0.0012".
    if (static_cast<int>(d.digits.size()) > d.exponent) {
        s += DecimalSeparator();
        for (int i = std::min(d.exponent, 0); i < 0; ++i)
            s += '0';
        s += d.digits.substr(static_cast<std::size_t>(std::max(d.exponent, 0)));
    }
    return s;
}

namespace {

// A width or precision of -1 means the specifier gave none.
struct Spec {
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

// The argument index persists across specifiers. Both constructors leave the other mode's members
// at their defaults.
class Formatter {
public:
    Formatter(std::string_view format, std::span<const FormatArg> args)
        : format_(format), args_(args)
    {
    }
    // Without arguments: records what each specifier takes instead of checking it.
    Formatter(std::string_view format, std::string& signature)
        : format_(format), signature_(&signature)
    {
    }

    std::string Run()
    {
        std::string out;
        std::size_t i = 0;
        while (i < format_.size()) {
            const char c = format_[i];
            if (c != '%') {
                out += c;
                ++i;
                continue;
            }
            // "%%" is a literal percent sign and consumes no argument.
            if (i + 1 < format_.size() && format_[i + 1] == '%') {
                out += '%';
                i += 2;
                continue;
            }
            const std::size_t start = i;
            const Spec spec = ParseSpec(i);
            // Keeps the specifier's own text for error messages, for Quoted().
            current_ = format_.substr(start, i - start);
            out += Pad(Convert(spec), spec);
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { model::Fail(format_, reason); }

    std::string Quoted() const { return "\"" + std::string(current_) + "\""; }

    // A number or "*" at position i; -1 when there is none.
    int ReadNumber(std::size_t& i)
    {
        // "*" takes the next argument, which must be an integer from 0 to kMaxFieldSize.
        if (i < format_.size() && format_[i] == '*') {
            ++i;
            const FormatArg& arg = NextArg('i');
            if (!arg.Integer())
                model::Fail(format_, "ширина или точность \"*\" требует целого аргумента");
            const std::int64_t v = *arg.Integer();
            if (v < 0 || v > kMaxFieldSize)
                model::Fail(format_, "недопустимая ширина или точность");
            return static_cast<int>(v);
        }
        if (i >= format_.size() || format_[i] < '0' || format_[i] > '9')
            return -1;
        long value = 0;
        while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
            value = value * 10 + (format_[i] - '0');
            // Checking after each digit also stops a long run of digits from overflowing `value`.
            if (value > kMaxFieldSize)
                model::Fail(format_, "слишком большая ширина или точность");
            ++i;
        }
        return static_cast<int>(value);
    }

    Spec ParseSpec(std::size_t& i)
    {
        Spec spec;
        ++i; // '%'
        int number = ReadNumber(i);
        // A number followed by ':' selects the argument index, and later specifiers continue from
        // it. For example, "%1:d %d" takes arguments 1 and then 2.
        if (i < format_.size() && format_[i] == ':') {
            if (number < 0)
                model::Fail(format_, "неверный номер аргумента");
            argIndex_ = static_cast<std::size_t>(number);
            ++i;
            number = -1;
        }
        // After an index, or when no number came first, an optional '-' and a width may follow. In
        // "%5d" the width is the number already read.
        if (number < 0) {
            if (i < format_.size() && format_[i] == '-') {
                spec.leftAlign = true;
                ++i;
            }
            number = ReadNumber(i);
        }
        spec.width = number;
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            // "%.d" has no digits after the dot and gets precision 0.
            spec.precision = std::max(ReadNumber(i), 0);
        }
        if (i >= format_.size())
            model::Fail(format_, "незавершённый спецификатор в конце формата");
        // The type is case-insensitive, so "%D" works like "%d".
        spec.type = static_cast<char>(std::tolower(static_cast<unsigned char>(format_[i])));
        ++i;
        return spec;
    }

    // The next argument, of the kind the specifier takes: 'i' integer, 'r' real, 's' text.
    const FormatArg& NextArg(char kind)
    {
        if (signature_) {
            // Returns shared placeholders of the requested kind, so the type checks in IntegerArg,
            // RealArg and Convert pass without real arguments. For example, "%s %2:d" records
            // "0s2i".
            static const FormatArg integer(std::int64_t{0}), real(0.0L), text("");
            *signature_ += std::to_string(argIndex_++) + kind;
            return kind == 'i' ? integer : kind == 'r' ? real : text;
        }
        if (argIndex_ >= args_.size())
            model::Fail(format_, "не хватает аргументов");
        return args_[argIndex_++];
    }

    std::int64_t IntegerArg()
    {
        const FormatArg& arg = NextArg('i');
        if (!arg.Integer())
            Fail("аргумент для " + Quoted() + " должен быть целым числом");
        return *arg.Integer();
    }

    long double RealArg()
    {
        const FormatArg& arg = NextArg('r');
        if (!arg.Real())
            Fail("аргумент для " + Quoted() + " должен быть вещественным числом");
        return *arg.Real();
    }

    std::string Convert(const Spec& spec)
    {
        switch (spec.type) {
        case 'd':
        case 'u':
        case 'x': {
            const std::int64_t v = IntegerArg();
            // 'u' and 'x' read the 64-bit value as unsigned, so -1 under 'x' gives
            // "FFFFFFFFFFFFFFFF".
            const bool negative = spec.type == 'd' && v < 0;
            std::string digits;
            if (spec.type == 'x') {
                static constexpr char hex[] = "0123456789ABCDEF";
                auto u = static_cast<std::uint64_t>(v);
                do {
                    digits.insert(digits.begin(), hex[u % 16]);
                    u /= 16;
                } while (u != 0);
            } else if (spec.type == 'u') {
                digits = std::to_string(static_cast<std::uint64_t>(v));
            } else {
                digits = std::to_string(v);
                // The sign is removed so that precision zeros go between it and the digits: -5
                // with "%.3d" gives "-005".
                if (negative)
                    digits.erase(0, 1);
            }
            while (static_cast<int>(digits.size()) < spec.precision)
                digits.insert(digits.begin(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'f':
            // 'f' defaults to 2 decimals and never prints more than 18.
            return FormatFixed(RealArg(), std::min(spec.precision < 0 ? 2 : spec.precision,
                                                   kMaxRealDigits));
        case 'g': {
            // A missing precision or a precision of 0 means 15 significant digits.
            int p = spec.precision <= 0 ? 15 : std::min(spec.precision, kMaxRealDigits);
            return FormatGeneral(RealArg(), p);
        }
        case 'e': {
            const long double v = RealArg();
            if (!std::isfinite(v))
                return NonFinite(v);
            int p = spec.precision <= 0 ? 15 : std::min(spec.precision, kMaxRealDigits);
            return Scientific(v, p, false);
        }
        case 's': {
            const FormatArg& arg = NextArg('s');
            if (!arg.Text())
                Fail("аргумент для " + Quoted() + " должен быть текстом");
            std::string_view text = *arg.Text();
            // The precision limits text by code points, not bytes.
            if (spec.precision >= 0)
                text = FirstCodePoints(text, static_cast<std::size_t>(spec.precision));
            return std::string(text);
        }
        default:
            Fail("неизвестный спецификатор " + Quoted());
        }
    }

    // Counts width in code points, so Cyrillic text pads like ASCII. Text longer than the width is
    // left whole.
    static std::string Pad(std::string text, const Spec& spec)
    {
        const std::size_t length = CodePoints(text);
        if (spec.width > 0 && length < static_cast<std::size_t>(spec.width)) {
            const std::string blanks(static_cast<std::size_t>(spec.width) - length, ' ');
            text = spec.leftAlign ? text + blanks : blanks + text;
        }
        return text;
    }

    std::string_view format_;
    std::span<const FormatArg> args_;
    std::string* signature_ = nullptr;
    std::size_t argIndex_ = 0;
    std::string_view current_;
};

} // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args)
{
    return Formatter(format, args).Run();
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// Returns none for any format that fails to parse. Two formats with equal signatures take
// arguments of the same kinds at the same indices.
std::optional<std::string> FormatSignature(std::string_view format)
{
    std::string signature;
    try {
        Formatter(format, signature).Run();
    } catch (const Error&) {
        return std::nullopt;
    }
    return signature;
}

} // namespace kolvar::model
