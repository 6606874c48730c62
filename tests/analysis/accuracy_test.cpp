// Accuracy on girders that strain the arithmetic: a long girder at the limits of the analysis,
// checked by its own support and hinge conditions summed in twice the working precision, and
// hard small girders against an exact rational solution by the stiffness method.
#include "analysis/diagram_sweep.h"
#include "girder.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kolvar::analysis {
namespace {

using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;

// A sum kept as hi + lo of two extended reals (Knuth's two-sum, Dekker's product).
class Doubled {
public:
    void Add(long double a)
    {
        const long double t = hi_ + a;
        const long double z = t - hi_;
        lo_ += (hi_ - (t - z)) + (a - z);
        hi_ = t;
    }
    // a × b exactly, added.
    void AddProduct(long double a, long double b)
    {
        const long double p = a * b;
        const Parts x = Split(a), y = Split(b);
        Add(p);
        lo_ += ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    }
    long double Value() const { return hi_ + lo_; }

private:
    struct Parts {
        long double hi, lo;
    };
    static Parts Split(long double a)
    {
        const long double c = 4294967297.0L * a;
        const long double hi = c - (c - a);
        return {hi, a - hi};
    }
    long double hi_ = 0, lo_ = 0;
};

// 256 bits: far beyond the round-off of the terms, so the sums below are exact for the test.
mpf_class Exact(long double value)
{
    const double hi = static_cast<double>(value);
    const double lo = static_cast<double>(value - hi);
    return mpf_class(hi, 256) + mpf_class(lo, 256);
}

// u^n / n!, u = (x − a)/1000 m.
mpf_class Power(int x, int a, int n)
{
    const mpf_class u = mpf_class(static_cast<double>(x) - a, 256) / 1000;
    mpf_class p(1, 256);
    for (int i = 1; i <= n; ++i)
        p = p * u / i;
    return p;
}

// A value of the solution with its low part, if it has one.
mpf_class Exact(long double value, const TVector& lows, std::size_t i)
{
    return i < lows.size() ? Exact(value) + Exact(lows[i]) : Exact(value);
}

// EI·v(x) (kN·m³) and M(x) just right of x (kN·m) from the solution (with its low parts) and
// the loads by direct summation in 256-bit arithmetic.
struct Direct {
    long double EIv, M;
};

Direct DirectAt(const AnalysisResult& r, int x)
{
    mpf_class v(0, 256), m(0, 256);
    const TVector& p = r.InitParams;
    const TVector& low = r.SolutionLow.InitParams;
    v += Exact(p[0], low, 0) + Exact(p[1], low, 1) * Power(x, 0, 1) + Exact(p[2], low, 2) * Power(x, 0, 2) +
         Exact(p[3], low, 3) * Power(x, 0, 3);
    m += Exact(p[2], low, 2) + Exact(p[3], low, 3) * Power(x, 0, 1);
    const auto point = [&](const std::vector<TPointValue>& items, const TVector& lows, int level) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TPointValue& item = items[i];
            if (item.X < x)
                v += Exact(item.Value, lows, i) * Power(x, item.X, 3 - level);
            if (item.X <= x && level <= 1)
                m += Exact(item.Value, lows, i) * Power(x, item.X, 1 - level);
        }
    };
    point(r.FLoads, {}, 0);
    point(r.SupportReactions, r.SolutionLow.Reactions, 0);
    point(r.MLoads, {}, 1);
    point(r.HingeJumps, r.SolutionLow.HingeJumps, 2);
    for (const TDistLoad& q : r.QLoads) {
        if (q.X1 >= x)
            continue;
        v += Exact(q.Q1) * Power(x, q.X1, 4) + Exact(q.K) * Power(x, q.X1, 5);
        m += Exact(q.Q1) * Power(x, q.X1, 2) + Exact(q.K) * Power(x, q.X1, 3);
        if (q.X2 < x) {
            v -= Exact(q.Q2) * Power(x, q.X2, 4) + Exact(q.K) * Power(x, q.X2, 5);
            m -= Exact(q.Q2) * Power(x, q.X2, 2) + Exact(q.K) * Power(x, q.X2, 3);
        }
    }
    return {static_cast<long double>(v.get_d()), static_cast<long double>(m.get_d())};
}

// At the limits: 3 m spans on 1000 supports, or on 900 supports with 100 hinges, and 10000
// forces, moments, uniform and trapezoidal loads spread along the girder (2,7–3 km).
Girder LongGirder(int supports, int hinges)
{
    const int spans = supports + 1, span = 3000, L = spans * span, loads = 10000;
    Girder girder(L, Hg, Hg);
    for (int s = 1; s < spans; ++s)
        girder.Support(s * span);
    for (int s = 4, added = 0; s < spans - 1 && added < hinges; s += 9, ++added)
        girder.Hinge(s * span + span / 5);
    for (int i = 0; i < loads; ++i) {
        const int x = static_cast<int>(static_cast<long long>(L) * (2 * i + 1) / (2 * loads));
        const long double v = -1 - (i % 7);
        switch (i % 4) {
        case 0: girder.Force(x, v); break;
        case 1: girder.Moment(x, v / 2); break;
        case 2: girder.Uniform(x, std::min(L, x + L / 10), v); break;
        default: girder.Trapezoid(x, std::min(L, x + L / 7), v, -v / 2); break;
        }
    }
    return girder;
}

class LongGirders : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LongGirders, MeetTheirConditionsToTheLastSupport)
{
    const auto [supportCount, hingeCount] = GetParam();
    const testing::Analysed run(LongGirder(supportCount, hingeCount).Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated) << run.console.Text();
    ASSERT_EQ(r.SupportX.size(), static_cast<std::size_t>(supportCount));
    ASSERT_EQ(r.HingeX.size(), static_cast<std::size_t>(hingeCount));
    const long double EIv = testing::kTestEI / 1000; // EI·v in kN·m³ per mm of deflection

    // The run's own sums at every support, before they are set to the 0 the equations demand:
    // what the deflection diagram is drawn from.
    std::vector<int> all = r.SupportX;
    all.push_back(r.L);
    long double sweptDeflection = 0;
    for (const PointSums& s : SweepPoints(r, all))
        sweptDeflection = std::max(sweptDeflection, std::fabs(s.EIv / EIv));
    EXPECT_LT(sweptDeflection, 1e-9L);

    // Every 30th support and hinge, the last ones and the ends by the exact direct sum: the far
    // end is where round-off piles up.
    std::vector<int> supports, hinges;
    for (std::size_t i = 0; i < r.SupportX.size(); ++i)
        if (i % 30 == 0 || i + 3 >= r.SupportX.size())
            supports.push_back(r.SupportX[i]);
    for (std::size_t i = 0; i < r.HingeX.size(); ++i)
        if (i % 30 == 0 || i + 2 >= r.HingeX.size())
            hinges.push_back(r.HingeX[i]);
    supports.push_back(r.L);
    hinges.push_back(r.L);
    long double worstDeflection = 0, worstMoment = 0, momentScale = 1;
    for (const int x : supports)
        worstDeflection = std::max(worstDeflection, std::fabs(DirectAt(r, x).EIv / EIv));
    for (const int x : hinges)
        worstMoment = std::max(worstMoment, std::fabs(DirectAt(r, x).M));
    for (const TSwitchPoint& p : r.SwitchPoints)
        momentScale = std::max(momentScale, std::fabs(r.EpurM(p.X, testing::TestSection()).Right));
    // Each value of the solution to 1e-19 of itself would leave about 1e-8 mm at the far end
    // of 3 km; carried with its low part it leaves far less. The run's own estimate must not
    // claim less than what is there.
    EXPECT_LT(worstDeflection, 1e-9L);
    EXPECT_LT(r.Accuracy.Deflection, 1e-9L);
    // Between the supports too, the diagram the run keeps is the exact sum of its solution.
    ASSERT_EQ(r.PointValues.size(), r.SwitchPoints.size());
    long double worstBetween = 0;
    for (std::size_t i = 0; i < r.PointValues.size(); ++i)
        if (i % 500 == 0 || i + 40 >= r.PointValues.size())
            worstBetween = std::max(worstBetween,
                                    std::fabs((r.PointValues[i].EIv - DirectAt(r, r.PointValues[i].X).EIv) / EIv));
    EXPECT_LT(worstBetween, 1e-9L);
    EXPECT_LT(worstMoment, 1e-9L * momentScale);

    // Equilibrium of the loads as given and the reactions, summed in twice the precision.
    Doubled force;
    long double total = 0;
    for (const TPointValue& f : r.FLoads) {
        force.Add(f.Value);
        total += std::fabs(f.Value);
    }
    for (const TDistLoad& q : r.QLoads) {
        const long double length = (static_cast<long double>(q.X2) - q.X1) / 1000;
        force.AddProduct((q.Q1 + q.Q2) / 2, length);
        total += std::fabs(q.Q1 + q.Q2) / 2 * length;
    }
    for (const TPointValue& reaction : r.SupportReactions)
        force.Add(reaction.Value);
    force.Add(r.EndReactions[0].Q);
    force.Add(r.EndReactions[1].Q);
    EXPECT_LT(std::fabs(force.Value()), 1e-9L * total);

    EXPECT_LT(r.Accuracy.Force, 1e-9L * r.Accuracy.TotalLoad);
    EXPECT_TRUE(r.Accuracy.Reliable()) << static_cast<double>(r.Accuracy.LargestDeflection);
    std::cout << "deflection at the supports " << static_cast<double>(worstDeflection) << " mm (swept "
              << static_cast<double>(sweptDeflection) << " mm, elsewhere off by " << static_cast<double>(worstBetween)
              << " mm), moment at the hinges "
              << static_cast<double>(worstMoment / momentScale) << " of the largest, equilibrium "
              << static_cast<double>(std::fabs(force.Value()) / total) << " of the load; estimated "
              << static_cast<double>(r.Accuracy.Deflection) << " mm, " << static_cast<double>(r.Accuracy.Force / r.Accuracy.TotalLoad)
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(AtTheLimits, LongGirders,
                         ::testing::Values(std::pair{1000, 0}, std::pair{900, 100}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "Supports" +
                                    std::to_string(info.param.second) + "Hinges";
                         });

// A hard girder with forces and uniform loads, for the exact solution below.
struct HardGirder {
    const char* name;
    int L;
    model::FixingKind left, right;
    std::vector<int> supports, hinges;
    std::vector<std::pair<int, int>> forces;                 // x, kN
    std::vector<std::tuple<int, int, int>> uniform;         // x1, x2, kN/m

    Girder Build() const
    {
        Girder girder(L, left, right);
        for (const int x : supports)
            girder.Support(x);
        for (const int x : hinges)
            girder.Hinge(x);
        for (const auto& [x, P] : forces)
            girder.Force(x, P);
        for (const auto& [x1, x2, q] : uniform)
            girder.Uniform(x1, x2, q);
        return girder;
    }
};

void PrintTo(const HardGirder& g, std::ostream* os) { *os << g.name; }

// Reactions of the exact solution: at each support, and force and moment at each end (the
// moment as the run gives it: the bending moment at 0, minus the one at L).
struct ExactReactions {
    std::vector<mpq_class> supports;
    mpq_class Q0, M0, QL, ML;
};

// The stiffness method in rational arithmetic: beam elements between all nodes (ends,
// supports, hinges, load points), a deflection and a rotation per node, two rotations at a
// hinge; EI = 1, which the reactions do not depend on.
ExactReactions SolveExactly(const HardGirder& g)
{
    std::set<int> xs = {0, g.L};
    xs.insert(g.supports.begin(), g.supports.end());
    xs.insert(g.hinges.begin(), g.hinges.end());
    for (const auto& [x, P] : g.forces)
        xs.insert(x);
    for (const auto& [x1, x2, q] : g.uniform) {
        xs.insert(x1);
        xs.insert(x2);
    }
    const std::vector<int> nodes(xs.begin(), xs.end());
    const std::set<int> hinges(g.hinges.begin(), g.hinges.end());
    // Degrees of freedom: v, then θ on the left side, then θ on the right side (the same one
    // unless a hinge stands there).
    std::vector<std::size_t> v(nodes.size()), thetaLeft(nodes.size()), thetaRight(nodes.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        v[i] = count++;
        thetaLeft[i] = count++;
        thetaRight[i] = hinges.count(nodes[i]) ? count++ : thetaLeft[i];
    }
    std::vector<std::vector<mpq_class>> K(count, std::vector<mpq_class>(count, 0));
    std::vector<mpq_class> F(count, 0);
    for (std::size_t e = 0; e + 1 < nodes.size(); ++e) {
        const mpq_class l(nodes[e + 1] - nodes[e], 1000);
        const std::size_t d[4] = {v[e], thetaRight[e], v[e + 1], thetaLeft[e + 1]};
        const mpq_class k[4][4] = {{12, 6 * l, -12, 6 * l},
                                   {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                                   {-12, -6 * l, 12, -6 * l},
                                   {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
        const mpq_class scale = 1 / (l * l * l);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                K[d[a]][d[b]] += k[a][b] * scale;
        for (const auto& [x1, x2, q] : g.uniform)
            if (x1 <= nodes[e] && nodes[e + 1] <= x2) {
                F[d[0]] += q * l / 2;
                F[d[1]] += q * l * l / 12;
                F[d[2]] += q * l / 2;
                F[d[3]] -= q * l * l / 12;
            }
    }
    const auto at = [&](int x) {
        return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), x) - nodes.begin());
    };
    for (const auto& [x, P] : g.forces)
        F[v[at(x)]] += P;

    std::vector<bool> held(count, false);
    for (const int x : g.supports)
        held[v[at(x)]] = true;
    const std::size_t last = nodes.size() - 1;
    held[v[0]] = held[v[0]] || g.left != model::FixingKind::Free;
    held[thetaLeft[0]] = g.left == model::FixingKind::Fixed;
    held[v[last]] = held[v[last]] || g.right != model::FixingKind::Free;
    held[thetaRight[last]] = g.right == model::FixingKind::Fixed;

    // K_ff·u_f = F_f by elimination with exact pivots.
    std::vector<std::size_t> freeDofs;
    for (std::size_t i = 0; i < count; ++i)
        if (!held[i])
            freeDofs.push_back(i);
    const std::size_t m = freeDofs.size();
    std::vector<std::vector<mpq_class>> S(m, std::vector<mpq_class>(m + 1, 0));
    for (std::size_t a = 0; a < m; ++a) {
        for (std::size_t b = 0; b < m; ++b)
            S[a][b] = K[freeDofs[a]][freeDofs[b]];
        S[a][m] = F[freeDofs[a]];
    }
    for (std::size_t c = 0; c < m; ++c) {
        std::size_t pivot = c;
        while (S[pivot][c] == 0)
            ++pivot;
        std::swap(S[pivot], S[c]);
        for (std::size_t i = 0; i < m; ++i) {
            if (i == c || S[i][c] == 0)
                continue;
            const mpq_class f = S[i][c] / S[c][c];
            for (std::size_t j = c; j <= m; ++j)
                S[i][j] -= f * S[c][j];
        }
    }
    std::vector<mpq_class> u(count, 0);
    for (std::size_t a = 0; a < m; ++a)
        u[freeDofs[a]] = S[a][m] / S[a][a];
    // What a held freedom takes: K·u − F there.
    const auto reaction = [&](std::size_t dof) {
        mpq_class sum = -F[dof];
        for (std::size_t j = 0; j < count; ++j)
            sum += K[dof][j] * u[j];
        return sum;
    };
    ExactReactions exact;
    for (const int x : g.supports)
        exact.supports.push_back(reaction(v[at(x)]));
    exact.Q0 = g.left == model::FixingKind::Free ? mpq_class(0) : reaction(v[0]);
    exact.M0 = g.left == model::FixingKind::Fixed ? mpq_class(-reaction(thetaLeft[0])) : mpq_class(0);
    exact.QL = g.right == model::FixingKind::Free ? mpq_class(0) : reaction(v[last]);
    exact.ML = g.right == model::FixingKind::Fixed ? mpq_class(-reaction(thetaRight[last])) : mpq_class(0);
    return exact;
}

class HardGirders : public ::testing::TestWithParam<HardGirder> {};

TEST_P(HardGirders, MatchTheExactSolutionOrSayHowFarOffTheyMayBe)
{
    const HardGirder& g = GetParam();
    const testing::Analysed run(g.Build().Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated) << run.console.Text();
    const ExactReactions exact = SolveExactly(g);

    long double load = 0;
    for (const auto& [x, P] : g.forces)
        load += std::abs(P);
    for (const auto& [x1, x2, q] : g.uniform)
        load += std::abs(q) * (x2 - x1) / 1000.0L;
    const long double arm = g.L / 1000.0L;
    long double forceError = 0, momentError = 0;
    const auto off = [](long double value, const mpq_class& exact) {
        return std::fabs(static_cast<long double>(mpq_class(Exact(value) - mpf_class(exact, 256)).get_d()));
    };
    ASSERT_EQ(r.SupportReactions.size(), exact.supports.size());
    for (std::size_t i = 0; i < exact.supports.size(); ++i)
        forceError = std::max(forceError, off(r.SupportReactions[i].Value, exact.supports[i]));
    forceError = std::max({forceError, off(r.EndReactions[0].Q, exact.Q0), off(r.EndReactions[1].Q, exact.QL)});
    momentError = std::max(off(r.EndReactions[0].M, exact.M0), off(r.EndReactions[1].M, exact.ML));

    // Either the reactions are right to 1e-9 of the load, or the run says they may not be,
    // and its estimate covers what is wrong.
    if (r.Accuracy.Reliable()) {
        EXPECT_LE(forceError, 1e-9L * load);
        EXPECT_LE(momentError, 1e-9L * load * arm);
    } else {
        EXPECT_LE(forceError, 2 * r.Accuracy.Force + 1e-12L * load);
    }
    long double largest = 0;
    for (const mpq_class& reaction : exact.supports)
        largest = std::max(largest, std::fabs(static_cast<long double>(reaction.get_d())));
    std::cout << g.name << ": reactions off by " << static_cast<double>(forceError / load)
              << " of the load (largest reaction " << static_cast<double>(largest / load) << " of it), end moments by "
              << static_cast<double>(momentError / (load * arm)) << " of load × length"
              << (r.Accuracy.Reliable() ? "" : "; flagged as unreliable") << "\n";
}

std::vector<int> Run(int from, int count)
{
    std::vector<int> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back(from + i);
    return xs;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HardGirders,
    ::testing::Values(
        HardGirder{"OneMillimetreSpansBesideTenKilometres", 10000001, Hg, Hg, {1, 10000000}, {}, {}, {{0, 10000001, -1}}},
        HardGirder{"SupportsOneMillimetreApart", 10000000, Hg, Hg, {5000000, 5000001}, {}, {{2500000, -10}}, {{0, 10000000, -2}}},
        HardGirder{"OverhangsOnSupportsOneMillimetreApart", 10000000, Fr, Fr, {5000000, 5000001}, {}, {{0, -3}, {10000000, -3}}, {}},
        HardGirder{"HingeOneMillimetreFromASupport", 20000, Hg, Fx, {10000}, {10001}, {{15000, -10}}, {{0, 20000, -5}}},
        HardGirder{"HingesOneMillimetreFromTheClamps", 10000001, Fx, Fx, {}, {1, 10000000}, {{5000000, -10}}, {}},
        HardGirder{"ShortestGirder", 3, Fx, Fx, {}, {}, {{1, -7}}, {{0, 3, -4}}},
        HardGirder{"TwentyOneMillimetreSpansAtEachEnd", 10000000, Hg, Fx, [] {
                       std::vector<int> xs = Run(1, 20);
                       const std::vector<int> far = Run(9999980, 20);
                       xs.insert(xs.end(), far.begin(), far.end());
                       return xs;
                   }(), {}, {{5000000, -10}}, {{0, 10000000, -1}}},
        HardGirder{"GerberHingesOneMillimetreFromTheSupports", 30000, Hg, Hg, {10000, 20000}, {10001, 19999},
                   {{15000, -10}}, {{0, 30000, -3}}},
        HardGirder{"LongCantileverWithAOneMillimetreSpan", 10000001, Fx, Fr, {1}, {}, {{10000001, -1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kolvar::analysis
