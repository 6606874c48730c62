#pragma once

#include <cmath>

namespace kolvar::graphics {

// Rounds a pixel offset to the nearest integer, halves to even. Values beyond the range any
// paint device can address are held at ±1e6 and a value that is no number counts as 0, so a
// degenerate girder still draws.
inline int RoundPx(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value > 1e6L)
        return 1000000;
    if (value < -1e6L)
        return -1000000;
    return static_cast<int>(std::nearbyintl(value));
}

// Where the girder lies in a drawing W × H px whose top-left corner is (0, 0). Each scheme
// drawing makes one; the pointer and dragging code reads the latest (screen or picture).
struct ViewMapping {
    int GirderLeftX = 60;        // px
    int GirderRightX = 250;      // px, W − 50
    int GirderY = 55;            // px, H − 105
    long double PxPerMm = 10;    // px per mm of girder; 10 when L is 0

    // The mapping of a W × H drawing of a girder of L mm.
    static ViewMapping For(int W, int H, int L)
    {
        ViewMapping m;
        m.GirderLeftX = 60;
        m.GirderRightX = W - 50;
        m.GirderY = H - 105;
        m.PxPerMm = L == 0 ? 10.0L : static_cast<long double>(m.GirderRightX - m.GirderLeftX) / L;
        return m;
    }

    // Pixel column of girder coordinate x (mm).
    int Px(int x) const { return GirderLeftX + RoundPx(x * PxPerMm); }
};

} // namespace kolvar::graphics
