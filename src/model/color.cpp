/*
 * Darkens a colour by subtracting one amount from each RGB component, clamping at zero: (200, 30,
 * 90) darkened by 50 gives (150, 0, 40).
 */
#include "model/color.h"

namespace kolvar::model {

namespace {

std::uint8_t Darken(std::uint8_t component, int amount)
{
    return amount < component ? static_cast<std::uint8_t>(component - amount) : 0;
}

} // namespace

Rgb DarkenColor(Rgb color, int amount)
{
    return {Darken(color.red, amount), Darken(color.green, amount), Darken(color.blue, amount)};
}

} // namespace kolvar::model
