// Many generated girders: whatever the solver does inside, the girder it returns must be in
// equilibrium and must meet every support, hinge and end condition.
#include "girder.h"
#include "random_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace kolvar::analysis {
namespace {

using model::FixingKind;

using testing::Draw;

struct Generated {
    testing::Girder girder;
    // Kept beside the builder so the load totals are computed from the input, not from the
    // solver's response.
    std::vector<model::TLoad> loads; // the same loads in internal units
};

// Distinct coordinates strictly inside the girder.
std::vector<int> InnerPoints(Draw& draw, int L, int count)
{
    // The set drops duplicates and keeps order; the loop ends only if count ≤ L − 1, which
    // Generate meets with L/100 ≥ 30 and at most 7 points.
    std::set<int> xs;
    while (static_cast<int>(xs.size()) < count)
        xs.insert(draw.Int(1, L - 1));
    return {xs.begin(), xs.end()};
}

// Constraints an end puts on its segment: a clamp holds deflection and rotation.
int EndConstraints(FixingKind kind) { return std::min(2, model::Restraint(kind)); }

// True when, going from the left, every rigid segment between hinges is held by at least two
// independent constraints: the hinge to a held neighbour, its supports, its end.
bool HeldFromTheLeft(const std::vector<int>& supports, const std::vector<int>& hinges, int L,
                     FixingKind left, FixingKind right)
{
    // Hinges cut the girder into segments and L closes the last one; hinges must be sorted, as
    // Generate does.
    std::vector<int> cuts = hinges;
    cuts.push_back(L);
    int from = 0;
    bool previousHeld = true;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        // The first segment draws on the left end; later ones gain 1 from the hinge joining them
        // to a held neighbour.
        int constraints = i == 0 ? EndConstraints(left) : (previousHeld ? 1 : 0);
        if (i + 1 == cuts.size())
            constraints += EndConstraints(right);
        // Only supports strictly inside the segment count; InnerPoints draws distinct points, so
        // no support shares a hinge's position.
        constraints += static_cast<int>(std::count_if(supports.begin(), supports.end(),
                                                      [&](int x) { return from < x && x < cuts[i]; }));
        // For example, a segment with a hinge on its left and one support inside has 1 + 1 = 2 and
        // is held.
        previousHeld = constraints >= 2;
        if (!previousHeld)
            return false;
        from = cuts[i];
    }
    return true;
}

Generated Generate(Draw& draw, FixingKind left, FixingKind right)
{
    // Length in millimetres, a multiple of 100 from 3000 to 30000.
    const int L = 100 * draw.Int(30, 300); // 3 … 30 m in whole decimetres
    Generated g{testing::Girder(L, left, right), {}};
    std::vector<int> supports, hinges;
    // Layouts are redrawn until every segment is held, so the solver only sees girders with enough
    // constraints.
    do {
        const int nS = draw.Int(0, 4);
        const int nH = draw.Int(0, 3);
        // Points are drawn in decimetres and then scaled, so supports and hinges fall on whole 100
        // mm steps.
        std::vector<int> points = InnerPoints(draw, L / 100, nS + nH);
        for (int& x : points)
            x *= 100;
        // Shuffling before the split makes it random which points become supports and which become
        // hinges. draw.Int is used instead of std::shuffle, whose algorithm varies between
        // standard libraries.
        for (std::size_t i = points.size(); i > 1; --i) // Fisher–Yates with the portable draws
            std::swap(points[i - 1], points[static_cast<std::size_t>(draw.Int(0, static_cast<int>(i) - 1))]);
        supports.assign(points.begin(), points.begin() + nS);
        hinges.assign(points.begin() + nS, points.end());
        std::sort(supports.begin(), supports.end());
        std::sort(hinges.begin(), hinges.end());
    } while (!HeldFromTheLeft(supports, hinges, L, left, right));
    for (const int x : supports)
        g.girder.Support(x);
    for (const int x : hinges)
        g.girder.Hinge(x);
    // Kinds: 0 force, 1 moment, 2 uniform, 3 trapezoid.
    const int nLoads = draw.Int(1, 8);
    for (int i = 0; i < nLoads; ++i) {
        const int kind = draw.Int(0, 3);
        int x1 = draw.Int(0, L);
        int x2 = draw.Int(0, L);
        // A distributed load needs nonzero length, so a zero-length draw is stretched to the far
        // end: L when x1 < L, 0 when x1 = L.
        if (kind >= 2 && x1 == x2)
            x2 = x1 == L ? 0 : L;
        if (x1 > x2)
            std::swap(x1, x2);
        // Both values are drawn for every kind, so the draw sequence does not depend on the kind.
        const long double v1 = draw.Value();
        const long double v2 = draw.Value();
        switch (kind) {
        case 0: g.girder.Force(x1, v1); g.loads.push_back({model::LoadKind::F, v1, v1, x1, x1}); break;
        case 1: g.girder.Moment(x1, v1); g.loads.push_back({model::LoadKind::M, v1, v1, x1, x1}); break;
        case 2: g.girder.Uniform(x1, x2, v1); g.loads.push_back({model::LoadKind::Q, v1, v1, x1, x2}); break;
        default: g.girder.Trapezoid(x1, x2, v1, v2); g.loads.push_back({model::LoadKind::QTR, v1, v2, x1, x2}); break;
        }
    }
    return g;
}

// Σ forces and Σ moments about x = 0 of the loads alone, from the load list (not from the
// response functions): resultant and first moment of each trapezoid in closed form.
struct LoadTotals {
    // scale sums magnitudes weighted by their levers and sets the tolerance of both balance
    // checks.
    long double force = 0, moment = 0, scale = 0;
};

LoadTotals Totals(const std::vector<model::TLoad>& loads)
{
    LoadTotals t;
    for (const model::TLoad& load : loads) {
        // Millimetres to metres.
        const long double a = load.X1 / 1000.0L, b = load.X2 / 1000.0L;
        switch (load.Kind) {
        case model::LoadKind::F:
            t.force += load.Value1;
            t.moment -= load.Value1 * a;
            t.scale += std::fabs(load.Value1) * (1 + a);
            break;
        case model::LoadKind::M:
            t.moment += load.Value1;
            t.scale += std::fabs(load.Value1);
            break;
        default: {
            const long double length = b - a;
            t.force += (load.Value1 + load.Value2) / 2 * length;
            // First moment ∫q·x dx of a linear load in closed form: uniform 2 from 1 to 3 m gives
            // 2·(2·2·5... simplified, 2·(10 + 14)/6 = 8, which is resultant 4 times centroid 2.
            t.moment -= length * (load.Value1 * (2 * a + b) + load.Value2 * (a + 2 * b)) / 6;
            // The factor 1 + b bounds both the force and the moment contribution.
            t.scale += (std::fabs(load.Value1) + std::fabs(load.Value2)) * length * (1 + b);
        }
        }
    }
    return t;
}

long double MaxAbsOver(const AnalysisResult& r, DiagramKind kind)
{
    // Starting at 1 keeps the tolerance from dropping below 1e-9 when a diagram is zero; values
    // are sampled only at the switch points.
    long double m = 1;
    for (const TSwitchPoint& p : r.SwitchPoints) {
        const TDiagValue v = r.Epur(kind, p.X, testing::TestSection());
        m = std::max({m, std::fabs(v.Left), std::fabs(v.Right)});
    }
    return m;
}

TEST(Equilibrium, GeneratedGirdersBalanceAndMeetTheirConditions)
{
    const FixingKind kinds[] = {FixingKind::Fixed, FixingKind::Hinged, FixingKind::Free};
    const model::TS section = testing::TestSection();
    // A fixed seed makes every run generate the same girders.
    Draw draw(20261212);
    // 30 rounds over 9 fixing pairs give 270 girders.
    for (int round = 0; round < 30; ++round)
        for (const FixingKind left : kinds)
            for (const FixingKind right : kinds) {
                const Generated g = Generate(draw, left, right);
                const testing::Analysed run(g.girder.Doc());
                const AnalysisResult& r = run.result;
                ASSERT_TRUE(r.Calculated) << run.console.Text();
                const std::string where = "round " + std::to_string(round) + ", L " +
                                          std::to_string(r.L) + ", fixings " +
                                          std::to_string(static_cast<int>(left)) +
                                          std::to_string(static_cast<int>(right));
                const long double L = r.L / 1000.0L;
                const TEndReaction& e0 = r.EndReactions[0];
                const TEndReaction& eL = r.EndReactions[1];

                LoadTotals t = Totals(g.loads);
                long double force = t.force + e0.Q + eL.Q;
                // The right-end shear acts at L, so it adds −Q·L about x = 0, while end moments
                // add directly.
                long double moment = t.moment + e0.M + eL.M - eL.Q * L;
                long double scale = t.scale + std::fabs(e0.Q) + std::fabs(e0.M) + std::fabs(eL.M) +
                                    std::fabs(eL.Q) * (1 + L);
                for (const TPointValue& s : r.SupportReactions) {
                    force += s.Value;
                    moment -= s.Value * s.X / 1000.0L;
                    scale += std::fabs(s.Value) * (1 + s.X / 1000.0L);
                }
                EXPECT_LE(std::fabs(force), 1e-9L * scale) << where;
                EXPECT_LE(std::fabs(moment), 1e-9L * scale) << where;

                const long double maxP = MaxAbsOver(r, DiagramKind::P);
                const long double maxU = MaxAbsOver(r, DiagramKind::U);
                const long double maxM = MaxAbsOver(r, DiagramKind::M);
                const long double maxQ = MaxAbsOver(r, DiagramKind::Q);
                const auto P = [&](int x) { return std::fabs(r.EpurP(x, section).Left); };
                // Deflection must vanish at each interior support; only the left value is read.
                for (const int x : r.SupportX)
                    EXPECT_LE(P(x), 1e-9L * maxP) << where << ", support " << x;
                for (const int x : r.HingeX)
                    EXPECT_LE(std::fabs(r.EpurM(x, section).Right), 1e-9L * maxM) << where << ", hinge " << x;

                // Non-free ends hold deflection, fixed ends hold rotation, non-fixed ends carry no
                // moment, and free ends carry no shear.
                const auto endConditions = [&](FixingKind kind, int x, long double Q, long double M) {
                    if (kind != FixingKind::Free) {
                        EXPECT_LE(P(x), 1e-9L * maxP) << where << ", end " << x;
                    }
                    if (kind == FixingKind::Fixed) {
                        EXPECT_LE(std::fabs(r.EpurU(x, section).Left), 1e-9L * maxU) << where;
                    }
                    if (kind != FixingKind::Fixed) {
                        EXPECT_LE(std::fabs(M), 1e-9L * maxM) << where << ", end moment at " << x;
                    }
                    if (kind == FixingKind::Free) {
                        EXPECT_LE(std::fabs(Q), 1e-9L * maxQ) << where << ", end shear at " << x;
                    }
                };
                endConditions(left, 0, e0.Q, e0.M);
                endConditions(right, r.L, eL.Q, eL.M);
            }
}

} // namespace
} // namespace kolvar::analysis
