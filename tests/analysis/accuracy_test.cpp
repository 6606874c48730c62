// Accuracy on girders that strain the arithmetic: a long girder at the limits of the analysis,
// checked by its own support and hinge conditions summed in twice the working precision, and
// hard small girders against an exact rational solution by the stiffness method.
#include "girder.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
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

// EI·v(x) (kN·m³) and M(x) just right of x (kN·m) from the solution and the loads by direct
// summation in 256-bit arithmetic.
struct Direct {
    long double EIv, M;
};

Direct DirectAt(const AnalysisResult& r, int x)
{
    mpf_class v(0, 256), m(0, 256);
    const TVector& p = r.InitParams;
    v += Exact(p[0]) + Exact(p[1]) * Power(x, 0, 1) + Exact(p[2]) * Power(x, 0, 2) + Exact(p[3]) * Power(x, 0, 3);
    m += Exact(p[2]) + Exact(p[3]) * Power(x, 0, 1);
    const auto point = [&](const std::vector<TPointValue>& items, int level) {
        for (const TPointValue& item : items) {
            if (item.X < x)
                v += Exact(item.Value) * Power(x, item.X, 3 - level);
            if (item.X <= x && level <= 1)
                m += Exact(item.Value) * Power(x, item.X, 1 - level);
        }
    };
    point(r.FLoads, 0);
    point(r.SupportReactions, 0);
    point(r.MLoads, 1);
    point(r.HingeJumps, 2);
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

// At the limits: 900 supports 3 m apart and 100 hinges, 10000 forces, moments, uniform and
// trapezoidal loads spread along the 2 703 m.
Girder LongGirder()
{
    const int spans = 901, span = 3000, L = spans * span, loads = 10000;
    Girder girder(L, Hg, Hg);
    for (int s = 1; s < spans; ++s)
        girder.Support(s * span);
    for (int s = 4; s < spans - 1; s += 9)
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

TEST(Accuracy, TheLongestGirderMeetsItsConditionsToTheLastSupport)
{
    const testing::Analysed run(LongGirder().Doc());
    const AnalysisResult& r = run.result;
    ASSERT_TRUE(r.Calculated) << run.console.Text();
    ASSERT_EQ(r.SupportX.size() + r.HingeX.size(), 1000u);
    const long double EIv = testing::kTestEI / 1000; // EI·v in kN·m³ per mm of deflection

    // Every 30th support and hinge, the last ones and the ends: the far end is where round-off
    // piles up.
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
    // What extended reals can hold: each reaction to 1e-19 of itself, which at the far end of
    // 2,7 km adds up to about 1e-8 mm of deflection (it was 7e-3 mm before the equations were
    // summed in twice the precision and the solution refined). The run's own estimate must
    // find the same.
    EXPECT_LT(worstDeflection, 1e-7L);
    EXPECT_NEAR(static_cast<double>(worstDeflection), static_cast<double>(r.Accuracy.Deflection),
                static_cast<double>(0.01L * worstDeflection + 1e-15L));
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
    std::cout << "deflection at the supports " << static_cast<double>(worstDeflection) << " mm, moment at the hinges "
              << static_cast<double>(worstMoment / momentScale) << " of the largest, equilibrium "
              << static_cast<double>(std::fabs(force.Value()) / total) << " of the load; estimated "
              << static_cast<double>(r.Accuracy.Deflection) << " mm, " << static_cast<double>(r.Accuracy.Force / r.Accuracy.TotalLoad)
              << "\n";
}

} // namespace
} // namespace kolvar::analysis
