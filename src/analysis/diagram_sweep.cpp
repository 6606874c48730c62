#include "analysis/diagram_sweep.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kolvar::analysis {

namespace {

constexpr int kLowestLevel = -2;
constexpr std::size_t kLevelCount = 6;

// h^i / i! for i = 0 … 5, h in metres.
std::array<long double, kLevelCount> TaylorTerms(long double h)
{
    static constexpr long double kInverseFactorials[kLevelCount] = {1, 1, 1.0L / 2, 1.0L / 6,
                                                                    1.0L / 24, 1.0L / 120};
    std::array<long double, kLevelCount> terms{};
    long double power = 1;
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        terms[i] = power * kInverseFactorials[i];
        power *= h;
    }
    return terms;
}

long double Metres(int from, int to) { return (static_cast<long double>(to) - from) / 1000.0L; }

} // namespace

ImpulseSweep::ImpulseSweep(const CalcEpur& epur, bool together)
{
    distributed_.reserve(4 * epur.QLoads.size());
    points_.reserve(epur.FLoads.size() + epur.MLoads.size() + epur.SupportReactions.size() +
                    epur.HingeJumps.size());
    const auto add = [this, together](int start, int origin, SweepGroup group, int level, long double value) {
        (group == SweepGroup::DistLoads ? distributed_ : points_)
            .push_back({start, origin, together ? 0 : static_cast<int>(group), level, value});
    };
    for (const TDistLoad& load : epur.QLoads) {
        add(load.X1, load.X1, SweepGroup::DistLoads, -1, load.Q1);
        add(load.X1, load.X1, SweepGroup::DistLoads, -2, load.K);
        // Past its end the load is cancelled by an equal load of the opposite sign, once it
        // has started at all.
        const int end = std::max(load.X1, load.X2);
        add(end, load.X2, SweepGroup::DistLoads, -1, -load.Q2);
        add(end, load.X2, SweepGroup::DistLoads, -2, -load.K);
    }
    for (const TPointValue& force : epur.FLoads)
        add(force.X, force.X, SweepGroup::Forces, 0, force.Value);
    for (const TPointValue& moment : epur.MLoads)
        add(moment.X, moment.X, SweepGroup::Moments, 1, moment.Value);
    for (const TPointValue& reaction : epur.SupportReactions)
        add(reaction.X, reaction.X, SweepGroup::Reactions, 0, reaction.Value);
    for (const TPointValue& jump : epur.HingeJumps)
        add(jump.X, jump.X, SweepGroup::HingeJumps, 2, jump.Value);
    for (std::vector<Impulse>* impulses : {&distributed_, &points_})
        std::stable_sort(impulses->begin(), impulses->end(),
                         [](const Impulse& a, const Impulse& b) { return a.start < b.start; });
}

void ImpulseSweep::Reset()
{
    nextDistributed_ = 0;
    nextPoint_ = 0;
    started_ = false;
    groups_ = {};
}

void ImpulseSweep::Apply(const Impulse& impulse)
{
    Expansion& e = groups_[static_cast<std::size_t>(impulse.group)];
    if (!e.used) {
        e.used = true;
        e.anchor = impulse.start;
    } else if (e.anchor != impulse.start) {
        const auto terms = TaylorTerms(Metres(e.anchor, impulse.start));
        for (std::size_t k = kLevelCount; k-- > 0;) {
            long double shifted = 0;
            for (std::size_t j = 0; j <= k; ++j)
                shifted += e.levels[j] * terms[k - j];
            e.levels[k] = shifted;
        }
        e.anchor = impulse.start;
    }
    const std::size_t level = static_cast<std::size_t>(impulse.level - kLowestLevel);
    if (impulse.start == impulse.origin) {
        e.levels[level] += impulse.value;
        return;
    }
    const auto terms = TaylorTerms(Metres(impulse.origin, impulse.start));
    for (std::size_t k = level; k < kLevelCount; ++k)
        e.levels[k] += impulse.value * terms[k - level];
}

LevelSums ImpulseSweep::At(const Expansion& expansion, int x)
{
    if (!expansion.used)
        return {};
    const auto terms = TaylorTerms(Metres(expansion.anchor, x));
    LevelSums sums{};
    for (std::size_t m = 0; m < sums.size(); ++m) {
        const std::size_t k = m + 2; // level m
        long double sum = 0;
        for (std::size_t j = 0; j <= k; ++j)
            sum += expansion.levels[j] * terms[k - j];
        sums[m] = sum;
    }
    return sums;
}

void ImpulseSweep::MoveTo(int x)
{
    if (started_ && x == last_)
        return;
    if (started_ && x < last_)
        Reset();
    started_ = true;
    last_ = x;
    while (nextDistributed_ < distributed_.size() && distributed_[nextDistributed_].start < x)
        Apply(distributed_[nextDistributed_++]);
    while (nextPoint_ < points_.size() && points_[nextPoint_].start < x)
        Apply(points_[nextPoint_++]);
    for (std::size_t g = 0; g < kSweepGroupCount; ++g)
        left_[g] = At(groups_[g], x);
    right_ = left_;
    // The point entries at x itself; a distributed load counts only once the pass is past
    // its start.
    std::array<bool, kSweepGroupCount> changed{};
    for (; nextPoint_ < points_.size() && points_[nextPoint_].start == x; ++nextPoint_) {
        changed[static_cast<std::size_t>(points_[nextPoint_].group)] = true;
        Apply(points_[nextPoint_]);
    }
    for (std::size_t g = 0; g < kSweepGroupCount; ++g)
        if (changed[g])
            right_[g] = At(groups_[g], x);
}

std::array<long double, 4> LargestMagnitudes(std::span<const PointSums> sums)
{
    std::array<long double, 4> largest{};
    const auto note = [](long double& l, long double value) {
        const long double magnitude = value < 0 ? -value : value;
        if (magnitude > l)
            l = magnitude;
    };
    for (const PointSums& s : sums) {
        note(largest[0], s.QLeft);
        note(largest[0], s.QRight);
        note(largest[1], s.MLeft);
        note(largest[1], s.MRight);
        note(largest[2], s.EIThetaLeft);
        note(largest[2], s.EIThetaRight);
        note(largest[3], s.EIv);
    }
    return largest;
}

PointSums Combine(const PointSums& a, long double factor, const PointSums& b)
{
    return {a.X,
            a.EIv + factor * b.EIv,
            a.EIThetaLeft + factor * b.EIThetaLeft,
            a.EIThetaRight + factor * b.EIThetaRight,
            a.MLeft + factor * b.MLeft,
            a.MRight + factor * b.MRight,
            a.QLeft + factor * b.QLeft,
            a.QRight + factor * b.QRight};
}

std::vector<PointSums> SweepPoints(const CalcEpur& epur, std::span<const int> xs)
{
    std::vector<PointSums> sums;
    SweepPoints(epur, xs, sums);
    return sums;
}

void SweepPoints(const CalcEpur& epur, std::span<const int> xs, std::vector<PointSums>& sums)
{
    sums.assign(xs.size(), PointSums{});
    for (std::size_t i = 0; i < xs.size(); ++i)
        sums[i].X = xs[i];
    if (epur.InitParams.size() < 4)
        return;

    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (!std::is_sorted(xs.begin(), xs.end()))
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });

    const long double EIv0 = epur.InitParams[0];
    const long double EITheta0 = epur.InitParams[1];
    const long double M0 = epur.InitParams[2];
    const long double Q0 = epur.InitParams[3];
    ImpulseSweep sweep(epur);
    using G = SweepGroup;
    for (const std::size_t i : order) {
        const int x = xs[i];
        sweep.MoveTo(x);
        const LevelSums& D = sweep.Left(G::DistLoads);
        const LevelSums& FL = sweep.Left(G::Forces);
        const LevelSums& FR = sweep.Right(G::Forces);
        const LevelSums& ML = sweep.Left(G::Moments);
        const LevelSums& MR = sweep.Right(G::Moments);
        const LevelSums& RL = sweep.Left(G::Reactions);
        const LevelSums& RR = sweep.Right(G::Reactions);
        const LevelSums& HL = sweep.Left(G::HingeJumps);
        const LevelSums& HR = sweep.Right(G::HingeJumps);
        PointSums& s = sums[i];
        // The terms in the order of the Epur functions, so both round alike.
        s.QLeft = D[0] + Q0 + FL[0] + RL[0];
        s.QRight = D[0] + Q0 + FR[0] + RR[0];
        const long double moment = D[1] + (x * Q0 / 1000 + M0);
        s.MLeft = moment + ML[1] + FL[1] + RL[1];
        s.MRight = moment + MR[1] + FR[1] + RR[1];
        const long double rotation = x * M0 / 1000 + EITheta0 + x * Q0 * x / 2000000;
        s.EIThetaLeft = rotation + HL[2] + ML[2] + FL[2] + RL[2] + D[2];
        s.EIThetaRight = rotation + HR[2] + MR[2] + FR[2] + RR[2] + D[2];
        s.EIv = x * EITheta0 / 1000 + EIv0 + x * M0 * x / 2000000 + x * Q0 * x * x / 6e9L + HL[3] +
                ML[3] + FL[3] + RL[3] + D[3];
    }
}

void SweepPointsTogether(const CalcEpur& epur, std::span<const int> xs, std::vector<PointSums>& sums)
{
    sums.assign(xs.size(), PointSums{});
    for (std::size_t i = 0; i < xs.size(); ++i)
        sums[i].X = xs[i];
    if (epur.InitParams.size() < 4)
        return;
    const long double EIv0 = epur.InitParams[0];
    const long double EITheta0 = epur.InitParams[1];
    const long double M0 = epur.InitParams[2];
    const long double Q0 = epur.InitParams[3];
    ImpulseSweep sweep(epur, true);
    for (PointSums& s : sums) {
        const int x = s.X;
        sweep.MoveTo(x);
        const LevelSums& L = sweep.Left(SweepGroup::DistLoads);
        const LevelSums& R = sweep.Right(SweepGroup::DistLoads);
        s.QLeft = L[0] + Q0;
        s.QRight = R[0] + Q0;
        const long double moment = x * Q0 / 1000 + M0;
        s.MLeft = L[1] + moment;
        s.MRight = R[1] + moment;
        const long double rotation = x * M0 / 1000 + EITheta0 + x * Q0 * x / 2000000;
        s.EIThetaLeft = L[2] + rotation;
        s.EIThetaRight = R[2] + rotation;
        s.EIv = x * EITheta0 / 1000 + EIv0 + x * M0 * x / 2000000 + x * Q0 * x * x / 6e9L + L[3];
    }
}

SectionFactors::SectionFactors(int E, const model::TS& section)
    : EIv(E * section.Jx.ToReal() * 1e-8L), EITheta(E * section.Jx.ToReal() * 1e-5L),
      Wx(section.Wx.ToReal()),
      Shear(section.Sx.ToReal() * 100 / (section.Jx.ToReal() * section.Tst.ToReal()))
{
}

TDiagValue DiagramAt(DiagramKind kind, const PointSums& s, const SectionFactors& f)
{
    switch (kind) {
    case DiagramKind::P: {
        const long double value = s.EIv / f.EIv;
        return {s.X, value, value};
    }
    case DiagramKind::U:
        return {s.X, RadToDeg(s.EIThetaLeft / f.EITheta), RadToDeg(s.EIThetaRight / f.EITheta)};
    case DiagramKind::M:
        return {s.X, s.MLeft, s.MRight};
    case DiagramKind::Q:
        return {s.X, s.QLeft, s.QRight};
    case DiagramKind::N:
        return {s.X, s.MLeft * 1000 / f.Wx, s.MRight * 1000 / f.Wx};
    case DiagramKind::K:
        return {s.X, s.QLeft * f.Shear, s.QRight * f.Shear};
    case DiagramKind::S: {
        const TDiagValue N = DiagramAt(DiagramKind::N, s, f);
        const TDiagValue K = DiagramAt(DiagramKind::K, s, f);
        return {s.X, std::sqrt(N.Left * N.Left + 3 * K.Left * K.Left),
                std::sqrt(N.Right * N.Right + 3 * K.Right * K.Right)};
    }
    }
    return {s.X, 0, 0};
}

} // namespace kolvar::analysis
