#include "analysis/mechanism.h"

#include <algorithm>
#include <vector>

namespace kolvar::analysis {

namespace {

// The motions v(x) = a + b·x that the constraints met so far still allow the current rigid
// part. They form a subspace of the (a, b) plane, and every one-dimensional subspace that
// arises is a rotation about a point: held at one abscissa.
struct Freedom {
    enum Kind { Free, Pinned, Held } kind;
    long long pin = 0; // the abscissa of a Pinned part
};

struct Event {
    long long x;
    bool hinge; // at equal x a support comes first: its equation does not see that hinge
};

// The part must stand still at x.
Freedom AtRest(Freedom f, long long x)
{
    switch (f.kind) {
    case Freedom::Free: return {Freedom::Pinned, x};
    case Freedom::Pinned: return f.pin == x ? f : Freedom{Freedom::Held};
    case Freedom::Held: return f;
    }
    return f;
}

} // namespace

bool IsMechanism(int L, int left, int right, std::span<const int> supports, std::span<const int> hinges)
{
    std::vector<Event> events;
    events.reserve(supports.size() + hinges.size() + 1);
    for (const int x : supports)
        events.push_back({x, false});
    for (const int x : hinges)
        events.push_back({x, true});
    // The right end's deflection equation sees only the hinges left of L.
    if (right != 0)
        events.push_back({L, false});
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.x != b.x ? a.x < b.x : (!a.hinge && b.hinge);
    });

    Freedom f = left == 0 ? Freedom{Freedom::Free} : left == 1 ? Freedom{Freedom::Pinned, 0} : Freedom{Freedom::Held};
    for (const Event& e : events) {
        if (!e.hinge) {
            f = AtRest(f, e.x);
            continue;
        }
        // The next part continues the deflection at the hinge and turns freely. The part left
        // of it moves while the next one rests unless it was held already or only turned
        // about another point.
        switch (f.kind) {
        case Freedom::Free: return true;
        case Freedom::Pinned:
            if (f.pin == e.x)
                return true;
            f = {Freedom::Free};
            break;
        case Freedom::Held: f = {Freedom::Pinned, e.x}; break;
        }
    }
    // A clamp at the right end also holds the rotation of the last part: a rotation about a
    // point ends, a part free before keeps its translation.
    if (right >= 3 && f.kind == Freedom::Pinned)
        f = {Freedom::Held};
    return f.kind != Freedom::Held;
}

} // namespace kolvar::analysis
