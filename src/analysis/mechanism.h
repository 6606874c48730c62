#pragma once

#include <span>

namespace kolvar::analysis {

// Whether the girder can move without deforming: a rigid-body motion (piecewise linear, kinked
// only at hinges) that keeps every support and end restraint at rest. It depends on the
// geometry alone and is decided exactly on the whole-millimetre coordinates; no pivot or
// tolerance enters. `left`, `right` are the restraints of the ends (3, 1, 0); the coordinates
// need not be sorted. The conditions are those of the equations: a support holds the
// deflection of the part left of the hinges at its own coordinate, the right end's rotation
// is that of the part right of every hinge.
bool IsMechanism(int L, int left, int right, std::span<const int> supports, std::span<const int> hinges);

} // namespace kolvar::analysis
