// The envelope of patterned live load against exact closed forms (three-moment equation in
// rational arithmetic) and against brute force over every arrangement.
#include "analysis/load_envelope.h"
#include "model/load_groups.h"

#include "girder.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolvar::analysis {
namespace {

using testing::Analysed;
using testing::Girder;
using testing::Hg;

model::LoadGroup Group(bool live, long double gf, long double longTerm, bool patterned)
{
    return {live ? "live" : "permanent", live, model::Fixed::FromReal(gf), model::Fixed::FromReal(longTerm),
            patterned};
}

// Equal hinged spans L (m) under a downward live load w (kN/m) on the spans of `on`: the
// support moments from the three-moment equation, exact; sagging positive.
std::vector<mpq_class> SupportMoments(int spans, const mpq_class& L, const mpq_class& w, unsigned on)
{
    // Unknowns M₁ … M_{n−1}; M₀ = M_n = 0. Row i: M_{i−1} + 4·M_i + M_{i+1} = −(wᵢ + wᵢ₊₁)·L²/4.
    const int n = spans - 1;
    std::vector<std::vector<mpq_class>> A(static_cast<std::size_t>(n), std::vector<mpq_class>(static_cast<std::size_t>(n + 1), 0));
    const auto load = [&](int span) { return (on >> span) & 1u ? w : mpq_class(0); };
    for (int i = 0; i < n; ++i) {
        A[i][i] = 4;
        if (i > 0)
            A[i][i - 1] = 1;
        if (i + 1 < n)
            A[i][i + 1] = 1;
        A[i][n] = -(load(i) + load(i + 1)) * L * L / 4;
    }
    for (int i = 0; i < n; ++i) // no pivoting needed: diagonally dominant
        for (int j = i + 1; j < n; ++j) {
            const mpq_class f = A[j][i] / A[i][i];
            for (int k = i; k <= n; ++k)
                A[j][k] -= f * A[i][k];
        }
    std::vector<mpq_class> M(static_cast<std::size_t>(spans + 1), 0);
    for (int i = n - 1; i >= 0; --i) {
        mpq_class s = A[i][n];
        for (int k = i + 1; k < n; ++k)
            s -= A[i][k] * M[k + 1];
        M[i + 1] = s / A[i][i];
    }
    return M;
}

struct ExactEnvelopeValues {
    std::vector<mpq_class> maxSpanMoment; // per span, over every arrangement
    std::vector<mpq_class> minSupportMoment;
    std::vector<mpq_class> minReaction, maxReaction; // per inner support
};

// The envelope at the abscissae `xs` (mm) of the run, so that the peak compares point by point.
ExactEnvelopeValues ExactEnvelope(int spans, const mpq_class& L, const mpq_class& w, const std::vector<int>& xs)
{
    ExactEnvelopeValues e;
    e.maxSpanMoment.assign(spans, -1000000);
    e.minSupportMoment.assign(spans + 1, 1000000);
    e.minReaction.assign(spans + 1, 1000000);
    e.maxReaction.assign(spans + 1, -1000000);
    for (unsigned on = 0; on < (1u << spans); ++on) {
        const std::vector<mpq_class> M = SupportMoments(spans, L, w, on);
        std::vector<mpq_class> R(spans + 1, 0);
        for (int s = 0; s < spans; ++s) {
            const mpq_class q = (on >> s) & 1u ? w : mpq_class(0);
            // Shear just right of the left support of span s; moment zero of shear at x* = V/q.
            const mpq_class V = q * L / 2 + (M[s + 1] - M[s]) / L;
            R[s] += V;
            R[s + 1] += q * L - V;
            for (const int x : xs) {
                const mpq_class u = mpq_class(x, 1000) - L * s;
                if (u >= 0 && u <= L)
                    e.maxSpanMoment[s] = std::max(e.maxSpanMoment[s], mpq_class(M[s] + V * u - q * u * u / 2));
            }
        }
        for (int k = 0; k <= spans; ++k) {
            e.minSupportMoment[k] = std::min(e.minSupportMoment[k], M[k]);
            e.minReaction[k] = std::min(e.minReaction[k], R[k]);
            e.maxReaction[k] = std::max(e.maxReaction[k], R[k]);
        }
    }
    return e;
}

long double Real(const mpq_class& q) { return static_cast<long double>(q.get_d()); }

// Live load w on every span of `spans` equal spans of 6 m, in one patterned live group.
Girder PatternedGirder(int spans, long double w)
{
    Girder g(6000 * spans, Hg, Hg);
    for (int s = 1; s < spans; ++s)
        g.Support(6000 * s);
    g.Uniform(0, 6000 * spans, -w);
    g.Doc().Groups = {Group(false, 1, 1, false), Group(true, 1, 0, true)};
    g.Doc().LoadRows[0].Group = 2;
    return g;
}

TEST(LoadEnvelope, EqualSpansMatchTheThreeMomentEquationOverEveryArrangement)
{
    for (const int spans : {2, 3, 4}) {
        SCOPED_TRACE(spans);
        const long double w = 10;
        const Analysed run(PatternedGirder(spans, w).Doc());
        ASSERT_TRUE(run.result.Calculated);
        ASSERT_TRUE(run.result.Envelope);
        const LoadEnvelope& env = *run.result.Envelope;
        ASSERT_EQ(env.Responses.Units.size(), static_cast<std::size_t>(spans)); // one unit per span
        const ExactEnvelopeValues exact = ExactEnvelope(spans, 6, 10, env.Responses.Xs);
        const EnvelopeSet& set = env.Design;
        for (int s = 0; s < spans; ++s) {
            long double peak = -1e30L;
            for (std::size_t i = 0; i < env.Responses.Xs.size(); ++i)
                if (env.Responses.Xs[i] >= 6000 * s && env.Responses.Xs[i] <= 6000 * (s + 1))
                    peak = std::max(peak, set.Max[i].MRight);
            EXPECT_NEAR(peak, Real(exact.maxSpanMoment[s]), 1e-9L) << "span " << s + 1;
        }
        for (int k = 1; k < spans; ++k) {
            const auto at = std::find(env.Responses.Xs.begin(), env.Responses.Xs.end(), 6000 * k);
            ASSERT_NE(at, env.Responses.Xs.end());
            const std::size_t i = static_cast<std::size_t>(at - env.Responses.Xs.begin());
            EXPECT_NEAR(set.Min[i].MLeft, Real(exact.minSupportMoment[k]), 1e-9L);
            EXPECT_NEAR(set.MinReactions[k - 1], Real(exact.minReaction[k]), 1e-9L);
            EXPECT_NEAR(set.MaxReactions[k - 1], Real(exact.maxReaction[k]), 1e-9L);
        }
    }
}

TEST(LoadEnvelope, ThreeEqualSpansGiveTheTextbookCoefficients)
{
    // Live load only: end span 0,10125·wL², middle 0,075·wL², support −7/60·wL²; under full
    // load the end and inner reactions 0,4·wL and 1,1·wL; the inner support's least reaction
    // (load on the far span only) is an uplift of −wL/10.
    const long double w = 10, L = 6, wL2 = w * L * L;
    const Analysed run(PatternedGirder(3, w).Doc());
    ASSERT_TRUE(run.result.Envelope);
    const LoadEnvelope& env = *run.result.Envelope;
    long double endSpan = -1, middle = -1, support = 1;
    for (std::size_t i = 0; i < env.Responses.Xs.size(); ++i) {
        const int x = env.Responses.Xs[i];
        long double& peak = x > 6000 && x < 12000 ? middle : endSpan;
        peak = std::max(peak, env.Design.Max[i].MLeft);
        support = std::min(support, env.Design.Min[i].MLeft);
    }
    EXPECT_NEAR(endSpan / wL2, 0.10125L, 1e-12L);
    EXPECT_NEAR(middle / wL2, 0.075L, 1e-12L);
    EXPECT_NEAR(support / wL2, -7.0L / 60, 1e-12L);
    ASSERT_EQ(run.result.SupportReactions.size(), 2u);
    EXPECT_NEAR(run.result.SupportReactions[0].Value / (w * L), 1.1L, 1e-12L);
    EXPECT_NEAR(run.result.EndReactions[0].Q / (w * L), 0.4L, 1e-12L);
    EXPECT_NEAR(env.Design.MinReactions[0] / (w * L), -0.1L, 1e-12L);
    // The uplift comes from the far span alone.
    const std::vector<std::size_t> arrangement = env.ReactionArrangement(env.Design, 0, false);
    ASSERT_EQ(arrangement.size(), 1u);
    EXPECT_EQ(env.Responses.Units[arrangement[0]].Span, 3);
}

TEST(LoadEnvelope, TheDiagramsShowTheEnvelopesExtremesNotThoseOfEveryLoadOn)
{
    // Three equal spans, live load only: every span on gives 0,08·wL² and −0,1·wL²; the
    // diagrams' corners and marks must give the envelope's 0,10125·wL² and −7/60·wL².
    const long double w = 10, wL2 = w * 36;
    const Analysed run(PatternedGirder(3, w).Doc());
    ASSERT_TRUE(run.result.Envelope);
    EXPECT_NEAR(run.result.MaxOf(DiagramKind::M).Value / wL2 * run.result.FSgn, 0.08L, 1e-12L);
    const DiagramExtrema& shown = ShownExtrema(run.result);
    const long double fsgn = run.result.FSgn;
    EXPECT_NEAR(shown.MaxOf(DiagramKind::M).Value * fsgn / wL2, fsgn > 0 ? 0.10125L : 7.0L / 60, 1e-12L);
    EXPECT_NEAR(shown.MinOf(DiagramKind::M).Value * fsgn / wL2, fsgn > 0 ? -7.0L / 60 : -0.10125L, 1e-12L);
    // Without groups the run's own.
    model::TaskDocument plain = PatternedGirder(3, w).Doc();
    plain.Groups.clear();
    plain.LoadRows[0].Group = 1;
    const Analysed alone(plain);
    EXPECT_EQ(&ShownExtrema(alone.result), static_cast<const DiagramExtrema*>(&alone.result));
}

// Girders with loads inside single spans: an arrangement is a subset of the live rows, run as
// a task of its own.
struct BruteGirder {
    model::FixingKind left, right;
    int spans;
    bool hinge;
};

TEST(LoadEnvelope, EqualsTheExtremesOfEveryArrangementRunAlone)
{
    using model::FixingKind;
    const BruteGirder girders[] = {
        {FixingKind::Hinged, FixingKind::Hinged, 5, false}, {FixingKind::Fixed, FixingKind::Fixed, 4, false},
        {FixingKind::Fixed, FixingKind::Free, 3, false},    {FixingKind::Free, FixingKind::Hinged, 4, false},
        {FixingKind::Free, FixingKind::Free, 4, false},     {FixingKind::Fixed, FixingKind::Hinged, 4, true},
        {FixingKind::Hinged, FixingKind::Fixed, 7, false},  {FixingKind::Free, FixingKind::Fixed, 3, false},
        {FixingKind::Hinged, FixingKind::Free, 10, false},
    };
    for (const BruteGirder& b : girders) {
        SCOPED_TRACE(std::to_string(static_cast<int>(b.left)) + "/" + std::to_string(static_cast<int>(b.right)) +
                     " spans " + std::to_string(b.spans));
        // Spans of 4…6 m; the free ends make cantilevers of the outer spans.
        std::vector<int> bounds{0};
        for (int s = 0; s < b.spans; ++s)
            bounds.push_back(bounds.back() + 4000 + 1000 * (s % 3));
        Girder g(bounds.back(), b.left, b.right);
        for (int s = 1; s < b.spans; ++s)
            g.Support(bounds[s]);
        if (b.hinge)
            g.Hinge(bounds[1] + 1000);
        g.Uniform(0, bounds.back(), -3).Force(bounds[1] / 2, -5); // permanent
        g.Doc().Groups = {Group(false, 1, 1, false), Group(true, 1, 0, true), Group(true, 1, 0, false)};
        std::vector<std::size_t> liveRows;
        for (int s = 0; s < b.spans; ++s) {
            g.Uniform(bounds[s] + 500, bounds[s + 1] - 250, -(8 + s));
            g.Doc().LoadRows.back().Group = 2;
            liveRows.push_back(g.Doc().LoadRows.size() - 1);
        }
        g.Force(bounds[b.spans - 1] + 1500, 4).Doc().LoadRows.back().Group = 3; // upward, unpatterned
        liveRows.push_back(g.Doc().LoadRows.size() - 1);

        const Analysed run(g.Doc());
        ASSERT_TRUE(run.result.Calculated);
        ASSERT_TRUE(run.result.Envelope);
        const LoadEnvelope& env = *run.result.Envelope;
        const std::vector<int>& xs = env.Responses.Xs;

        std::vector<PointSums> max(xs.size()), min(xs.size());
        std::vector<long double> maxR, minR;
        for (unsigned on = 0; on < (1u << liveRows.size()); ++on) {
            model::TaskDocument doc = g.Doc();
            doc.Groups.clear();
            doc.LoadRows.clear();
            for (std::size_t r = 0; r < g.Doc().LoadRows.size(); ++r) {
                const auto live = std::find(liveRows.begin(), liveRows.end(), r);
                if (live == liveRows.end() || ((on >> (live - liveRows.begin())) & 1u)) {
                    doc.LoadRows.push_back(g.Doc().LoadRows[r]);
                    doc.LoadRows.back().Group = 1;
                }
            }
            const Analysed alone(doc);
            ASSERT_TRUE(alone.result.Calculated);
            const std::vector<PointSums> sums = alone.result.PointSumsAt(xs);
            std::vector<long double> reactions;
            for (const TPointValue& r : alone.result.SupportReactions)
                reactions.push_back(r.Value);
            for (const TEndReaction& e : alone.result.EndReactions)
                reactions.insert(reactions.end(), {e.Q, e.M});
            if (on == 0) {
                max = min = sums;
                maxR = minR = reactions;
                continue;
            }
            for (std::size_t i = 0; i < xs.size(); ++i)
                for (std::size_t f = 0; f < kSumFieldCount; ++f) {
                    const SumField field = static_cast<SumField>(f);
                    FieldOf(max[i], field) = std::max(FieldOf(max[i], field), FieldOf(sums[i], field));
                    FieldOf(min[i], field) = std::min(FieldOf(min[i], field), FieldOf(sums[i], field));
                }
            for (std::size_t k = 0; k < reactions.size(); ++k) {
                maxR[k] = std::max(maxR[k], reactions[k]);
                minR[k] = std::min(minR[k], reactions[k]);
            }
        }
        // Round-off of sums of a few hundred kN·m³: far below 1e-9.
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t f = 0; f < kSumFieldCount; ++f) {
                const SumField field = static_cast<SumField>(f);
                ASSERT_NEAR(FieldOf(env.Design.Max[i], field), FieldOf(max[i], field), 1e-9L) << xs[i] << " " << f;
                ASSERT_NEAR(FieldOf(env.Design.Min[i], field), FieldOf(min[i], field), 1e-9L) << xs[i] << " " << f;
            }
        ASSERT_EQ(env.Design.MaxReactions.size(), maxR.size());
        for (std::size_t k = 0; k < maxR.size(); ++k) {
            EXPECT_NEAR(env.Design.MaxReactions[k], maxR[k], 1e-9L);
            EXPECT_NEAR(env.Design.MinReactions[k], minR[k], 1e-9L);
        }
    }
}

TEST(LoadEnvelope, ConcomitantValuesAreThoseOfTheGoverningArrangementRunAlone)
{
    Girder g(15000, Hg, Hg);
    g.Support(5000).Support(10000);
    g.Uniform(0, 15000, -4).Uniform(0, 15000, -9).Force(12000, -20);
    g.Doc().Groups = {Group(false, 1.05L, 1, false), Group(true, 1.2L, 0.35L, true)};
    g.Doc().LoadRows[1].Group = 2;
    g.Doc().LoadRows[2].Group = 2;
    const Analysed run(g.Doc());
    ASSERT_TRUE(run.result.Envelope);
    const LoadEnvelope& env = *run.result.Envelope;
    // The point of the largest sagging moment.
    std::size_t at = 0;
    for (std::size_t i = 0; i < env.Responses.Xs.size(); ++i)
        if (env.Design.Max[i].MLeft > env.Design.Max[at].MLeft)
            at = i;
    const std::vector<std::size_t> arrangement = env.Arrangement(env.Design, at, SumField::MLeft, true);
    const PointSums concomitant = env.SumsOf(env.Design, at, arrangement);
    EXPECT_EQ(concomitant.MLeft, env.Design.Max[at].MLeft);

    // The same arrangement as a task of its own: permanent × 1,05, the spans on × 1,2, the
    // loads split at the supports by hand.
    std::vector<int> spansOn;
    for (const std::size_t u : arrangement)
        spansOn.push_back(env.Responses.Units[u].Span);
    Girder alone(15000, Hg, Hg);
    alone.Support(5000).Support(10000).Uniform(0, 15000, -4 * 1.05L);
    for (const int span : spansOn) {
        alone.Uniform(5000 * (span - 1), 5000 * span, -9 * 1.2L);
        if (span == 3)
            alone.Force(12000, -20 * 1.2L);
    }
    const Analysed check(alone.Doc());
    const PointSums direct = check.result.PointSumsAt(std::vector<int>{env.Responses.Xs[at]}).front();
    EXPECT_NEAR(concomitant.QLeft, direct.QLeft, 1e-9L);
    EXPECT_NEAR(concomitant.QRight, direct.QRight, 1e-9L);
    EXPECT_NEAR(concomitant.MLeft, direct.MLeft, 1e-9L);
    EXPECT_NEAR(concomitant.EIv, direct.EIv, 1e-9L);
}

TEST(LoadEnvelope, FactorsAndLongTermFractionsScaleTheSetsExactly)
{
    Girder g(12000, Hg, Hg);
    g.Support(6000).Uniform(0, 12000, -5).Uniform(0, 12000, -7);
    g.Doc().Groups = {Group(false, 1, 1, false), Group(true, 1, 1, true)};
    g.Doc().LoadRows[1].Group = 2;
    const Analysed plain(g.Doc());
    g.Doc().Groups = {Group(false, 1.25L, 0.5L, false), Group(true, 1.25L, 0.5L, true)};
    const Analysed scaled(g.Doc());
    ASSERT_TRUE(plain.result.Envelope && scaled.result.Envelope);
    const LoadEnvelope& a = *plain.result.Envelope;
    const LoadEnvelope& b = *scaled.result.Envelope;
    ASSERT_EQ(a.Responses.Xs, b.Responses.Xs);
    for (std::size_t i = 0; i < a.Responses.Xs.size(); ++i)
        for (std::size_t f = 0; f < kSumFieldCount; ++f) {
            const SumField field = static_cast<SumField>(f);
            const long double tolerance = 1e-15L * (1 + std::fabs(FieldOf(a.Design.Max[i], field)));
            EXPECT_NEAR(FieldOf(b.Design.Max[i], field), 1.25L * FieldOf(a.Design.Max[i], field), tolerance);
            EXPECT_NEAR(FieldOf(b.Design.Min[i], field), 1.25L * FieldOf(a.Design.Min[i], field), tolerance);
            EXPECT_NEAR(FieldOf(b.Characteristic.Max[i], field), 0.5L * FieldOf(a.Design.Max[i], field), tolerance);
        }
}

TEST(LoadEnvelope, ALoadOverSeveralSpansIsSplitAtTheSupports)
{
    // One row over three spans against three rows, one per span: the same units and envelope.
    Girder whole(18000, Hg, Hg);
    whole.Support(6000).Support(12000).Trapezoid(1000, 17000, -2, -18);
    whole.Doc().Groups = {Group(false, 1, 1, false), Group(true, 1, 0, true)};
    whole.Doc().LoadRows[0].Group = 2;
    Girder parts(18000, Hg, Hg);
    // The trapezoid is linear: 2 + 16·(x − 1)/16 kN/m, i.e. x + 1 at x m.
    parts.Support(6000).Support(12000).Trapezoid(1000, 6000, -2, -7).Trapezoid(6000, 12000, -7, -13).Trapezoid(
        12000, 17000, -13, -18);
    parts.Doc().Groups = whole.Doc().Groups;
    for (model::LoadRow& row : parts.Doc().LoadRows)
        row.Group = 2;
    const Analysed a(whole.Doc()), b(parts.Doc());
    ASSERT_TRUE(a.result.Envelope && b.result.Envelope);
    EXPECT_EQ(a.result.Envelope->Responses.Units, b.result.Envelope->Responses.Units);
    ASSERT_EQ(a.result.Envelope->Responses.Xs, b.result.Envelope->Responses.Xs);
    for (std::size_t i = 0; i < a.result.Envelope->Responses.Xs.size(); ++i) {
        EXPECT_NEAR(a.result.Envelope->Design.Max[i].MLeft, b.result.Envelope->Design.Max[i].MLeft, 1e-9L);
        EXPECT_NEAR(a.result.Envelope->Design.Min[i].EIv, b.result.Envelope->Design.Min[i].EIv, 1e-9L);
    }
}

TEST(LoadEnvelope, NoGroupsMeansNoEnvelopeAndTheRunAsBefore)
{
    Girder g(12000, Hg, Hg);
    g.Support(6000).Uniform(0, 12000, -5).SelfWeight();
    const Analysed before(g.Doc());
    g.Doc().Groups = {model::SinglePermanentGroup()};
    const Analysed explicitGroup(g.Doc());
    EXPECT_FALSE(before.result.Envelope);
    EXPECT_FALSE(explicitGroup.result.Envelope);
    EXPECT_EQ(before.result.SupportReactions, explicitGroup.result.SupportReactions);
    EXPECT_EQ(before.result.MaxOf(DiagramKind::M), explicitGroup.result.MaxOf(DiagramKind::M));
}

} // namespace
} // namespace kolvar::analysis
