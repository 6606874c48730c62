// The run evaluates the diagrams by running sums (one pass over the points); the direct
// summation of the Epur functions stays as the reference. On thousands of generated girders
// the two must print the same report, except where the direct sum is itself round-off.
#include "report_fixture.h"
#include "random_draw.h"

#include "analysis/mechanism.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

namespace kolvar::session {
namespace {

using analysis::CalcEpur;
using analysis::PointSums;
using model::FixingKind;
using testing::Girder;

// The sums at each x by direct summation, term by term as the Epur functions add them.
std::vector<PointSums> DirectSums(const CalcEpur& e, std::span<const int> xs)
{
    std::vector<PointSums> sums;
    sums.reserve(xs.size());
    const model::TS unused;
    for (const int x : xs) {
        PointSums s;
        s.X = x;
        if (e.InitParams.size() >= 4) {
            const long double EIv0 = e.InitParams[0], EITheta0 = e.InitParams[1];
            const long double M0 = e.InitParams[2], Q0 = e.InitParams[3];
            const analysis::TDiagValue Q = e.EpurQ(x, unused), M = e.EpurM(x, unused);
            s.QLeft = Q.Left;
            s.QRight = Q.Right;
            s.MLeft = M.Left;
            s.MRight = M.Right;
            const long double common = x * M0 / 1000 + EITheta0 + x * Q0 * x / 2000000;
            const long double distributed = e.SumDistLoads(x, 3, 6);
            s.EIThetaLeft = common + e.SumHingeJumps(x, 0, false) + e.SumMoments(x, 1, 1, false) +
                            e.SumForces(x, 2, 2, false) + e.SumReactions(x, 2, 2, false) + distributed;
            s.EIThetaRight = common + e.SumHingeJumps(x, 0, true) + e.SumMoments(x, 1, 1, true) +
                             e.SumForces(x, 2, 2, true) + e.SumReactions(x, 2, 2, true) + distributed;
            s.EIv = x * EITheta0 / 1000 + EIv0 + x * M0 * x / 2000000 + x * Q0 * x * x / 6e9L +
                    e.SumHingeJumps(x, 1, false) + e.SumMoments(x, 2, 2, false) + e.SumForces(x, 3, 6, false) +
                    e.SumReactions(x, 3, 6, false) + e.SumDistLoads(x, 4, 24);
        }
        sums.push_back(s);
    }
    return sums;
}

using testing::Draw;

// A girder of 3 … 30 m in whole decimetres with up to four supports and three hinges, no
// mechanism, and up to eight loads; every third one mirrored onto itself (symmetric), where
// equal extremes stand at mirrored points.
Girder Generate(Draw& draw)
{
    const bool symmetric = draw.Int(0, 2) == 0;
    const int L = 200 * draw.Int(15, 150);
    const FixingKind kinds[] = {FixingKind::Fixed, FixingKind::Hinged, FixingKind::Free};
    const FixingKind left = kinds[draw.Int(0, 2)];
    const FixingKind right = symmetric ? left : kinds[draw.Int(0, 2)];
    std::vector<int> supports, hinges;
    do {
        std::set<int> s, h;
        for (int i = draw.Int(0, 4); i > 0; --i) {
            const int x = 100 * draw.Int(1, L / 100 - 1);
            s.insert(x);
            if (symmetric)
                s.insert(L - x);
        }
        for (int i = draw.Int(0, 2); i > 0; --i) {
            const int x = 100 * draw.Int(1, L / 100 - 1);
            h.insert(x);
            if (symmetric && L - x != x)
                h.insert(L - x);
        }
        supports.assign(s.begin(), s.end());
        hinges.assign(h.begin(), h.end());
    } while (analysis::IsMechanism(L, model::Restraint(left), model::Restraint(right), supports, hinges));
    Girder g(L, left, right);
    for (const int x : supports)
        g.Support(x);
    for (const int x : hinges)
        g.Hinge(x);
    for (int i = draw.Int(1, 8); i > 0; --i) {
        const int kind = draw.Int(0, 3);
        int x1 = 100 * draw.Int(0, L / 100), x2 = 100 * draw.Int(0, L / 100);
        if (kind >= 2 && x1 == x2)
            x2 = x1 == L ? 0 : L;
        if (x1 > x2)
            std::swap(x1, x2);
        const long double v1 = draw.Value(), v2 = draw.Value();
        switch (kind) {
        case 0: g.Force(x1, v1); if (symmetric) g.Force(L - x1, v1); break;
        case 1: g.Moment(x1, v1); if (symmetric) g.Moment(L - x1, -v1); break;
        case 2: g.Uniform(x1, x2, v1); if (symmetric) g.Uniform(L - x2, L - x1, v1); break;
        default: g.Trapezoid(x1, x2, v1, v2); if (symmetric) g.Trapezoid(L - x2, L - x1, v2, v1); break;
        }
    }
    return g;
}

std::string ReportOf(const Girder& girder, bool direct)
{
    Session s = testing::ReportSession(girder);
    if (direct)
        s.Result.EvaluatePoints = DirectSums;
    const testing::Reported run(s);
    return run.report.Text();
}

// The first line where two texts differ, each.
std::pair<std::string, std::string> FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string p, q;
    while (std::getline(x, p) && std::getline(y, q))
        if (p != q)
            return {p, q};
    return {"", ""};
}

TEST(ReportSums, RunningSumsPrintWhatTheDirectSumPrints)
{
    Draw draw(20261213);
    const int girders = 3000;
    int differ = 0;
    for (int i = 0; i < girders; ++i) {
        const Girder g = Generate(draw);
        const std::string swept = ReportOf(g, false), direct = ReportOf(g, true);
        if (swept == direct)
            continue;
        ++differ;
        const auto [a, b] = FirstDifference(swept, direct);
        if (differ <= 40)
            std::cout << "girder " << i << ":\n  sums:   " << a << "\n  direct: " << b << "\n";
    }
    std::cout << differ << " of " << girders << " reports differ\n";
    // What is left is round-off in the direct sum: a zero interpolated to within a hair of
    // half a millimetre, or a girder that does not deflect at all, which the running sums
    // (in twice the precision) find exactly and the direct sum as round-off (8 of 3000: two
    // and six).
    EXPECT_LE(differ, girders / 100);
}

TEST(ReportSums, TheShearAtAFreeEndIsAZeroPoint)
{
    // 3 m with two overhangs of 0,75 m under 7,7 kN/m, 2,1 kN at the left tip and 4,9 kN at
    // the right one: Q jumps to 0 at the right end. The running sums leave +1,7e-18 there,
    // the sign Q had before, which hid the zero point.
    Session s = testing::ReportSession(Girder(3000, FixingKind::Free, FixingKind::Free).Support(750).Support(2250)
                                           .Uniform(0, 3000, -7.7L).Force(0, -2.1L).Force(3000, -4.9L));
    const testing::Reported run(s);
    const std::string text = run.report.Text();
    const std::size_t line = text.find("Эпюра Q: ");
    ASSERT_NE(line, std::string::npos) << text;
    const std::string shearZeros = text.substr(line, text.find("\r\n", line) - line);
    EXPECT_TRUE(shearZeros.ends_with(", (3)")) << shearZeros;
    const std::vector<PointSums> atL = s.Result.PointSumsAt(std::vector<int>{3000});
    EXPECT_EQ(atL[0].QRight, 0);
    EXPECT_EQ(atL[0].MRight, 0);
}

} // namespace
} // namespace kolvar::session
