#pragma once

#include <random>

namespace kolvar::testing {

// Portable draws for generated girders: the raw engine output is specified, the library
// distributions are not, so the same seed gives the same girders everywhere.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    int Int(int lo, int hi) { return lo + static_cast<int>(engine_() % static_cast<unsigned>(hi - lo + 1)); }
    // A load value with two decimals, as the load list shows it.
    long double Value() { return Int(-5000, 5000) / 100.0L; }

private:
    std::mt19937 engine_;
};

} // namespace kolvar::testing
