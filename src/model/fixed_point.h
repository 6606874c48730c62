#pragma once

#include <compare>
#include <cstdint>

namespace kolvar::model {

// Fixed point with four decimals: a signed 64-bit integer holding value × 10000.
// Used for section numbers, γc and typed coordinates on their way to millimetres.
// Every conversion from a real rounds to the nearest step, halves to even.
class Fixed {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Fixed() = default;
    static constexpr Fixed FromRaw(std::int64_t raw)
    {
        Fixed f;
        f.raw_ = raw;
        return f;
    }
    // Throws kolvar::Error for NaN, infinity or a value beyond the 64-bit range.
    static Fixed FromReal(long double value);

    constexpr std::int64_t Raw() const { return raw_; }
    long double ToReal() const { return static_cast<long double>(raw_) / kScale; }

    // value × factor, rounded back to four decimals (halves to even).
    Fixed Scaled(long double factor) const;

    friend constexpr auto operator<=>(Fixed, Fixed) = default;

private:
    std::int64_t raw_ = 0;
};

// Nearest integer, halves to even, as every rounding to integers in the program.
long double RoundHalfEven(long double value);

} // namespace kolvar::model
