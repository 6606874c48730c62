#include "analysis/diagram_sweep.h"

#include "analysis/node_loads.h"

#include <cmath>
#include <cstddef>

namespace kolvar::analysis {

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

long double RoundOffFloorOf(long double largest)
{
    return largest > 0 ? std::ldexp(1.0L, std::ilogb(largest) - 40) : 0;
}

std::array<long double, 4> RoundOffFloors(std::span<const PointSums> sums)
{
    std::array<long double, 4> floors = LargestMagnitudes(sums);
    for (long double& floor : floors)
        floor = RoundOffFloorOf(floor);
    return floors;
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

    // A value with its low part, where the solution has one.
    const auto wide = [](long double value, const TVector& lows, std::size_t i) {
        return WideReal(value, i < lows.size() ? lows[i] : 0);
    };
    std::vector<LevelImpulse> impulses = LoadImpulses(epur);
    const bool reactionLows = epur.SolutionLow.Reactions.size() == epur.SupportReactions.size();
    const bool jumpLows = epur.SolutionLow.HingeJumps.size() == epur.HingeJumps.size();
    impulses.reserve(impulses.size() + 2 * (epur.SupportReactions.size() + epur.HingeJumps.size()));
    const auto entry = [&impulses](int x, int level, long double value, long double low) {
        impulses.push_back({x, x, level, value, false});
        if (low != 0)
            impulses.push_back({x, x, level, low, false});
    };
    for (std::size_t i = 0; i < epur.SupportReactions.size(); ++i)
        entry(epur.SupportReactions[i].X, 0, epur.SupportReactions[i].Value,
              reactionLows ? epur.SolutionLow.Reactions[i] : 0);
    for (std::size_t i = 0; i < epur.HingeJumps.size(); ++i)
        entry(epur.HingeJumps[i].X, 2, epur.HingeJumps[i].Value, jumpLows ? epur.SolutionLow.HingeJumps[i] : 0);
    const TVector& p = epur.InitParams;
    const TVector& low = epur.SolutionLow.InitParams;
    const WideLevels atZero = {wide(p[3], low, 3), wide(p[2], low, 2), wide(p[1], low, 1), wide(p[0], low, 0)};

    SidesAt(impulses, atZero, xs, [&sums](std::size_t i, const WideLevels& left, const WideLevels& right) {
        PointSums& s = sums[i];
        s.QLeft = left[0].Value();
        s.QRight = right[0].Value();
        s.MLeft = left[1].Value();
        s.MRight = right[1].Value();
        s.EIThetaLeft = left[2].Value();
        s.EIThetaRight = right[2].Value();
        s.EIv = left[3].Value();
    });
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
