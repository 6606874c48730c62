#include "model/fixed_point.h"

#include "model/texts.h"
#include "model/error.h"

#include <cfenv>
#include <cmath>

namespace kolvar::model {

long double RoundHalfEven(long double value)
{
    // nearbyint follows the current rounding mode; the program never changes it
    // from round-to-nearest-even, but be explicit for callers that might.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::nearbyint(value);
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

namespace {

Fixed FromScaled(long double scaled)
{
    const long double rounded = RoundHalfEven(scaled);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr long double limit = 9223372036854775808.0L;
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit)
        throw Error(model::Txt(65660));
    return Fixed::FromRaw(static_cast<std::int64_t>(rounded));
}

} // namespace

Fixed Fixed::FromReal(long double value)
{
    return FromScaled(value * kScale);
}

Fixed Fixed::Scaled(long double factor) const
{
    // Scale the raw integer directly, so that ×2 and ×0,5 meet exact ties.
    return FromScaled(static_cast<long double>(raw_) * factor);
}

} // namespace kolvar::model
