#pragma once

#include "model/scheme.h"

#include <string>
#include <vector>

namespace kolvar::design {

// The report's lines on the section's geometry after the five numbers: the numbers known of
// h, b, tw, tf, A, Iy and It formatted by `fmt`, then which of them are "нет данных", then,
// for a pair that lacks them, that its minor-axis numbers depend on how the profiles are
// joined.
std::vector<std::string> SectionGeometryLines(const model::TS& section, bool doubleSection,
                                              const std::string& fmt);

} // namespace kolvar::design
