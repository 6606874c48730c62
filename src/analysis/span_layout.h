#pragma once

#include <vector>

namespace kolvar::analysis {

struct AnalysisResult;

// Where the girder is held, as a deflection limit by span needs it: the spans lie between
// the intermediate supports and the held ends; a part that ends at a free end is a cantilever.
struct SpanLayout {
    int L = 0;                 // mm; 0: nothing analysed
    std::vector<int> SupportX; // ascending, mm
    bool LeftEndFree = false;
    bool RightEndFree = false;
    int E = 0; // MPa, of the run: the points' EI·v to a deflection
    bool LeftEndClamped = false; // rotation held too
    bool RightEndClamped = false;

    bool operator==(const SpanLayout&) const = default;
};

// The layout of the last run's girder.
SpanLayout SpanLayoutOf(const AnalysisResult& result);

// One span as the deflection limit takes it.
struct SpanPart {
    int From = 0, To = 0; // mm
    bool Cantilever = false;
    int Length() const { return To - From; }
};

// The spans from left to right; empty without a layout.
std::vector<SpanPart> SpanParts(const SpanLayout& layout);

// One span on two supports that hold no rotation, with no cantilever: a simply supported girder.
bool SimplySupported(const SpanLayout& layout);

} // namespace kolvar::analysis
