#pragma once

#include <cstdint>

namespace kolvar::model {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Each component less `amount` (0 … 255), or 0 where the amount is not below it.
// A system colour must be resolved to its RGB value by the caller first.
Rgb DarkenColor(Rgb color, int amount);

} // namespace kolvar::model
