#include "analysis/calc_epur.h"

#include <cmath>

namespace kolvar::analysis {

namespace {

long double IntPower(long double base, int n)
{
    long double result = 1;
    for (int i = 0; i < n; ++i)
        result *= base;
    return result;
}

// Both sides of a point sum in one walk; each side adds its terms in array order.
struct Sides {
    long double Left = 0;
    long double Right = 0;
};

Sides SumPoints(const std::vector<TPointValue>& items, int x, int n, long double d)
{
    Sides sum;
    for (const TPointValue& item : items) {
        if (item.X > x)
            continue;
        const long double term = item.Value * IntPower((static_cast<long double>(x) - item.X) / 1000.0L, n) / d;
        if (item.X < x)
            sum.Left += term;
        sum.Right += term;
    }
    return sum;
}

long double Side(const Sides& sides, bool incl) { return incl ? sides.Right : sides.Left; }

// E·Jx in kN·m² from MPa and cm⁴.
long double Stiffness(int E, const model::TS& section) { return E * section.Jx.ToReal() * 1e-5L; }

} // namespace

long double CalcEpur::SumMoments(int x, int n, long double d, bool incl) const
{
    return Side(SumPoints(MLoads, x, n, d), incl);
}

long double CalcEpur::SumForces(int x, int n, long double d, bool incl) const
{
    return Side(SumPoints(FLoads, x, n, d), incl);
}

long double CalcEpur::SumReactions(int x, int n, long double d, bool incl) const
{
    return Side(SumPoints(SupportReactions, x, n, d), incl);
}

long double CalcEpur::SumHingeJumps(int x, int n, bool incl) const
{
    return Side(SumPoints(HingeJumps, x, n, 1), incl);
}

long double CalcEpur::SumDistLoads(int x, int n, long double d) const
{
    long double sum = 0;
    for (const TDistLoad& load : QLoads) {
        if (load.X1 >= x)
            continue;
        const long double u = (static_cast<long double>(x) - load.X1) / 1000.0L;
        sum += load.Q1 * IntPower(u, n) / d + load.K * IntPower(u, n + 1) / (d * (n + 1));
        if (load.X2 < x) {
            // Past its end the load is cancelled by an equal load of the opposite sign.
            const long double w = (static_cast<long double>(x) - load.X2) / 1000.0L;
            sum -= load.Q2 * IntPower(w, n) / d + load.K * IntPower(w, n + 1) / (d * (n + 1));
        }
    }
    return sum;
}

TDiagValue CalcEpur::EpurQ(int x, const model::TS&) const
{
    if (InitParams.size() < 4)
        return {x, 0, 0};
    const long double Q0 = InitParams[3];
    const Sides forces = SumPoints(FLoads, x, 0, 1);
    const Sides reactions = SumPoints(SupportReactions, x, 0, 1);
    const long double distributed = SumDistLoads(x, 1, 1);
    return {x, distributed + Q0 + forces.Left + reactions.Left,
            distributed + Q0 + forces.Right + reactions.Right};
}

TDiagValue CalcEpur::EpurM(int x, const model::TS&) const
{
    if (InitParams.size() < 4)
        return {x, 0, 0};
    const long double M0 = InitParams[2];
    const long double Q0 = InitParams[3];
    const long double common = SumDistLoads(x, 2, 2) + (x * Q0 / 1000 + M0);
    const Sides moments = SumPoints(MLoads, x, 0, 1);
    const Sides forces = SumPoints(FLoads, x, 1, 1);
    const Sides reactions = SumPoints(SupportReactions, x, 1, 1);
    return {x, common + moments.Left + forces.Left + reactions.Left,
            common + moments.Right + forces.Right + reactions.Right};
}

TDiagValue CalcEpur::EpurU(int x, const model::TS& section) const
{
    if (InitParams.size() < 4)
        return {x, 0, 0};
    const long double EITheta0 = InitParams[1];
    const long double M0 = InitParams[2];
    const long double Q0 = InitParams[3];
    const long double common = x * M0 / 1000 + EITheta0 + x * Q0 * x / 2000000;
    const Sides jumps = SumPoints(HingeJumps, x, 0, 1);
    const Sides moments = SumPoints(MLoads, x, 1, 1);
    const Sides forces = SumPoints(FLoads, x, 2, 2);
    const Sides reactions = SumPoints(SupportReactions, x, 2, 2);
    const long double distributed = SumDistLoads(x, 3, 6);
    const long double EITheta = Stiffness(E, section);
    const long double left =
        common + jumps.Left + moments.Left + forces.Left + reactions.Left + distributed;
    const long double right =
        common + jumps.Right + moments.Right + forces.Right + reactions.Right + distributed;
    return {x, RadToDeg(left / EITheta), RadToDeg(right / EITheta)};
}

TDiagValue CalcEpur::EpurP(int x, const model::TS& section) const
{
    if (InitParams.size() < 4)
        return {x, 0, 0};
    const long double EIv0 = InitParams[0];
    const long double EITheta0 = InitParams[1];
    const long double M0 = InitParams[2];
    const long double Q0 = InitParams[3];
    const long double sum = x * EITheta0 / 1000 + EIv0 + x * M0 * x / 2000000 +
                            x * Q0 * x * x / 6e9L + SumHingeJumps(x, 1, false) +
                            SumMoments(x, 2, 2, false) + SumForces(x, 3, 6, false) +
                            SumReactions(x, 3, 6, false) + SumDistLoads(x, 4, 24);
    // EI in kN·m² scaled by 1000 so that the deflection comes out in mm.
    const long double value = sum / (E * section.Jx.ToReal() * 1e-8L);
    return {x, value, value};
}

TDiagValue CalcEpur::EpurN(int x, const model::TS& section) const
{
    const TDiagValue moment = EpurM(x, section);
    const long double Wx = section.Wx.ToReal();
    return {x, moment.Left * 1000 / Wx, moment.Right * 1000 / Wx};
}

TDiagValue CalcEpur::EpurK(int x, const model::TS& section) const
{
    const TDiagValue shear = EpurQ(x, section);
    const long double f =
        section.Sx.ToReal() * 100 / (section.Jx.ToReal() * section.Tst.ToReal());
    return {x, shear.Left * f, shear.Right * f};
}

TDiagValue CalcEpur::EpurS(int x, const model::TS& section) const
{
    const TDiagValue N = EpurN(x, section);
    const TDiagValue K = EpurK(x, section);
    return {x, std::sqrt(N.Left * N.Left + 3 * K.Left * K.Left),
            std::sqrt(N.Right * N.Right + 3 * K.Right * K.Right)};
}

TDiagValue CalcEpur::Epur(DiagramKind kind, int x, const model::TS& section) const
{
    switch (kind) {
    case DiagramKind::P: return EpurP(x, section);
    case DiagramKind::U: return EpurU(x, section);
    case DiagramKind::M: return EpurM(x, section);
    case DiagramKind::Q: return EpurQ(x, section);
    case DiagramKind::N: return EpurN(x, section);
    case DiagramKind::K: return EpurK(x, section);
    case DiagramKind::S: return EpurS(x, section);
    }
    return {x, 0, 0};
}

void CalcEpur::ClearArrays()
{
    FLoads.clear();
    MLoads.clear();
    QLoads.clear();
    SupportReactions.clear();
    HingeJumps.clear();
    InitParams.clear();
    SolutionLow = {};
}

long double MaxAbs(const TPointValue& A, const TPointValue& B)
{
    const long double a = std::fabs(A.Value);
    const long double b = std::fabs(B.Value);
    return a > b ? a : b;
}

} // namespace kolvar::analysis
