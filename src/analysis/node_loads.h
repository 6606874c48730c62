#pragma once

#include "analysis/calc_epur.h"
#include "analysis/wide_real.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace kolvar::analysis {

// One polynomial entry of the girder's sums: `value` at `level` (−2 slope of a distributed
// load, −1 its intensity, 0 Q, 1 M, 2 EI·θ, 3 EI·v) from `origin` on, counted from `start`
// (a distributed entry only past it, a point entry at it too).
struct LevelImpulse {
    int start;
    int origin;
    int level;
    long double value;
    bool distributed;
};

// Q (kN), M (kN·m), EI·θ (kN·m²), EI·v (kN·m³) just right of an abscissa.
using WideLevels = std::array<WideReal, 4>;

// Called with the place of an abscissa in the list given and the sums just left of it (the
// point entries there not yet counted) and just right of it.
using SidesVisitor = std::function<void(std::size_t, const WideLevels& left, const WideLevels& right)>;

// The sums of `impulses` and of a polynomial given by its levels `atZero` at x = 0 (the
// initial parameters), at each abscissa of `xs` (any order; visited in ascending order), in
// twice the working precision: all entries are carried as one expansion around the last
// abscissa, the physical sums, so that where the terms of a long girder cancel by many orders
// of magnitude the sums keep their own accuracy. O(impulses + xs).
void SidesAt(std::span<const LevelImpulse> impulses, const WideLevels& atZero, std::span<const int> xs,
             const SidesVisitor& visit);

// The right sides of SidesAt without a polynomial, in the order of `xs`.
std::vector<WideLevels> LevelsAt(std::span<const LevelImpulse> impulses, std::span<const int> xs);

// The forces, moments and distributed loads of `epur` as impulses (the same sums as the
// sweep's groups of loads).
std::vector<LevelImpulse> LoadImpulses(const CalcEpur& epur);

} // namespace kolvar::analysis
