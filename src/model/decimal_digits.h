#pragma once

#include <string>

namespace kolvar::model {

// A real as decimal digits, the way number texts are made: value = ±0.d1d2d3… × 10^exponent.
// Taken with 18 significant digits (what an 80-bit real carries) and then rounded on the
// decimal digits, halves away from zero, so 65,625 rounds to 65,63 at two decimals.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // significant digits without leading or trailing zeros; empty = 0
    int exponent = 0;

    static DecimalDigits FromReal(long double value);
    bool IsZero() const { return digits.empty(); }
    // Keeps `count` significant digits (none when count <= 0, which may round up to one).
    void RoundToSignificant(int count);
    // Keeps `decimals` digits after the decimal point.
    void RoundToDecimals(int decimals) { RoundToSignificant(exponent + decimals); }
};

} // namespace kolvar::model
