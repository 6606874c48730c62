/*
 * Turns a long double into decimal significant digits plus an exponent and rounds those digits.
 * For example, 65.625 prints as "6.56250000000000000e+01", which becomes digits "65625" with
 * exponent 2. Rounding to four digits sees '5' and gives "6563". Rounding "9996" to three digits
 * carries through the nines and gives "1" with the exponent raised by one. Rounding 0.7 to zero
 * decimals means count 0, which becomes "1" with exponent 1.
 */
#include "model/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kolvar::model {

namespace {

void TrimTrailingZeros(std::string& digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

DecimalDigits DecimalDigits::FromReal(long double value)
{
    DecimalDigits d;
    // Taken before the zero test, so -0 keeps its sign bit while its digits stay empty.
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    // "d.ddddddddddddddddde±XX": 18 significant digits, correctly rounded.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 17);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    TrimTrailingZeros(d.digits);
    return d;
}

void DecimalDigits::RoundToSignificant(int count)
{
    if (static_cast<int>(digits.size()) <= count)
        return;
    if (count < 0) {
        digits.clear();
        return;
    }
    // Only the first dropped digit decides, so a tie ('5' followed by anything) rounds away from
    // zero.
    const bool roundUp = digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        // Trailing nines become zeros (dropped below); a carry past the first digit
        // gives one digit more in front.
        while (!digits.empty() && digits.back() == '9')
            digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++exponent;
        } else {
            ++digits.back();
        }
    }
    TrimTrailingZeros(digits);
}

} // namespace kolvar::model
