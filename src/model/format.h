#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kolvar::model {

// One argument of Format: an integer, a real or a text. The kind is fixed by the C++
// type, and the format must ask for the same kind ("%d" an integer, "%f" a real).
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : value_(static_cast<long double>(value)) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text)) {}

    const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&value_); }
    const long double* Real() const { return std::get_if<long double>(&value_); }
    const std::string* Text() const { return std::get_if<std::string>(&value_); }

private:
    std::variant<std::int64_t, long double, std::string> value_;
};

// Delphi-style formatting: "%" [index ":"] ["-"] [width] ["." precision] type, with the
// types d, u, x (integers), f, g, e (reals), s (texts) and "%%". Width and precision may
// be "*" (taken from the next integer argument). Reals use the process decimal separator.
//   %f: fixed, precision 2 by default; decimal ties round half away from zero.
//   %g: general with 15 significant digits by default: no trailing zeros, exponent form
//       ("1,5E-5", "1E20") only when the fixed form would not fit.
//   %e: scientific, 15 significant digits by default ("1,50000000000000E+000").
// Formats may come from files and options, so a malformed format or an argument of the
// wrong kind throws kolvar::Error naming the format; nothing is ever handed to printf.
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// The arguments a format takes, in the order it takes them: per argument its index and kind
// ("0s1i": a text, then an integer; 'r' for a real; every "*" takes an integer). None when
// the format is malformed. Two formats with the same signature accept the same arguments.
std::optional<std::string> FormatSignature(std::string_view format);

// Real number texts as Format makes them, for callers that need them without a format.
std::string FormatFixed(long double value, int decimals);
std::string FormatGeneral(long double value, int significantDigits = 15);

} // namespace kolvar::model
