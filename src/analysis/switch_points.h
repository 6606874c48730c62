#pragma once

#include <cstdint>
#include <vector>

namespace kolvar::analysis {

// One point of the sampling list with its flags (each 0 or 1).
struct TSwitchPoint {
    int X = 0;
    std::uint8_t Node = 0;  // an end, support, hinge, point-load position or distributed-load end
    std::uint8_t QZero = 0; // the shear changes sign at or just before X
    std::uint8_t MZero = 0; // the moment changes sign there
    std::uint8_t UZero = 0; // the rotation changes sign there
    bool operator==(const TSwitchPoint&) const = default;
};

using SwitchPointList = std::vector<TSwitchPoint>;

// An X already in the list gets the given flags OR-ed in. A new X is appended (insert
// false; sort afterwards) or inserted before the first point whose X is not smaller (insert
// true: the list must be ascending, and is searched by halves).
void AddSwitchPoint(SwitchPointList& points, int X, int node, int qZero, int mZero, int uZero,
                    bool insert);

// Ascending by X; the list holds each X once.
void SortSwitchPoints(SwitchPointList& points);

// Adds many points at once to an ascending list, as AddSwitchPoint would one by one: flags
// of an X that is already there (or given twice) are OR-ed together. O((n + m) log m).
void MergeSwitchPoints(SwitchPointList& points, std::vector<TSwitchPoint> added);

} // namespace kolvar::analysis
