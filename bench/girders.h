#pragma once

#include "girder.h"

#include <algorithm>

namespace kolvar::bench {

// Mixed loads spread over the girder: forces, moments, uniform and trapezoidal loads in turn.
inline void AddMixedLoads(testing::Girder& girder, int L, int count, long double scale = 1)
{
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>((static_cast<long long>(L) * (2 * i + 1)) / (2 * count));
        const long double v = (-1 - (i % 7)) * scale;
        switch (i % 4) {
        case 0: girder.Force(x, v); break;
        case 1: girder.Moment(x, v / 2); break;
        case 2: girder.Uniform(x, std::min(L, x + L / 10), v); break;
        default: girder.Trapezoid(x, std::min(L, x + L / 7), v, -v / 2); break;
        }
    }
}

// Equal hinged spans on intermediate supports.
inline testing::Girder ContinuousGirder(int spans, int spanLength, int loads, long double scale = 1)
{
    const int L = spans * spanLength;
    testing::Girder girder(L, model::FixingKind::Hinged, model::FixingKind::Hinged);
    for (int s = 1; s < spans; ++s)
        girder.Support(s * spanLength);
    AddMixedLoads(girder, L, loads, scale);
    return girder;
}

// Equal hinged spans on intermediate supports with a hinge at a fifth of every `hingeEvery`-th
// span (each between continuous spans, so the girder stays stable): a Gerber girder.
inline testing::Girder GerberGirder(int spans, int spanLength, int hingeEvery, int loads)
{
    testing::Girder girder = ContinuousGirder(spans, spanLength, loads);
    for (int s = hingeEvery / 2; s < spans - 1; s += hingeEvery)
        girder.Hinge(s * spanLength + spanLength / 5);
    return girder;
}

} // namespace kolvar::bench
