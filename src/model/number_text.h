#pragma once

#include "model/fixed_point.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolvar::model {

// Reads a number text in which only `separator` counts as the decimal point: blanks
// around it, an optional sign, digits with at most one separator, an optional exponent
// ("1,5E3"). Nothing else: no thousands separators, no second mark.
std::optional<long double> ParseReal(std::string_view text, char separator);
// The same text read exactly into four decimals, rounding halves to even on the
// decimal digits themselves (1,23455 gives 1,2346 and 1,23445 gives 1,2344).
std::optional<Fixed> ParseFixed(std::string_view text, char separator);

// Typed numbers: NormDecimal first, then read with the process decimal separator.
// Throw kolvar::Error with the conversion message for a text that is no number.
long double TextToReal(std::string_view text);
Fixed TextToFixed(std::string_view text);

// The first "." and the first "," each replaced by the decimal separator.
std::string NormDecimal(std::string_view text);
// Drops trailing zeros after the decimal separator, then a trailing separator.
std::string TrimZeros(std::string_view text);

// The conversion error's message for a text that is no number.
std::string NotANumberMessage(std::string_view text);

} // namespace kolvar::model
