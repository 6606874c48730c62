#include "analysis/calc_scheme.h"

#include "model/error.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace kolvar::analysis {

namespace {

// Round to the nearest integer, halves to even. A value that is no integer of the 32-bit
// range is an arithmetic fault of the stage that needs it.
int RoundToInt(long double value)
{
    const long double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        throw Error("Недопустимая операция с плавающей точкой");
    return static_cast<int>(rounded);
}

int Sign(long double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

long double Metres(long double mm) { return mm / 1000; }

// Builds and solves the system of steps 1–10; throws on any failure.
void Solve(AnalysisResult& r, int left, int right, const model::TS& section)
{
    const std::size_t nS = r.SupportX.size();
    const std::size_t nH = r.HingeX.size();
    const std::size_t N = 4 + nS + nH;
    const int L = r.L;
    const long double Lm = Metres(L);

    TMatrix A(N, TVector(N + 1, 0.0L));
    TVector b(N, 0.0L);
    r.InitParams.assign(N, 0.0L);

    // The support and hinge columns of an equation at x written for the state at x.
    const auto support = [&](std::size_t l) { return 4 + l; };
    const auto hinge = [&](std::size_t k) { return 4 + nS + k; };
    const auto deflectionRow = [&](std::size_t row, int x, bool supportsBefore) {
        const long double s = Metres(x);
        A[row][0] = 1;
        A[row][1] = s;
        A[row][2] = s * s / 2;
        A[row][3] = s * s * s / 6;
        for (std::size_t m = 0; m < nS; ++m)
            if (!supportsBefore || r.SupportX[m] < x) {
                const long double d = Metres(static_cast<long double>(x) - r.SupportX[m]);
                A[row][support(m)] = d * d * d / 6;
            }
        for (std::size_t k = 0; k < nH; ++k)
            if (r.HingeX[k] < x)
                A[row][hinge(k)] = Metres(static_cast<long double>(x) - r.HingeX[k]);
        b[row] = r.SumMoments(x, 2, 2, true) + r.SumForces(x, 3, 6, true) + r.SumDistLoads(x, 4, 24);
    };
    const auto momentRow = [&](std::size_t row, int x) {
        A[row][2] = 1;
        A[row][3] = Metres(x);
        for (std::size_t m = 0; m < nS; ++m)
            if (r.SupportX[m] < x)
                A[row][support(m)] = Metres(static_cast<long double>(x) - r.SupportX[m]);
        b[row] = r.SumMoments(x, 0, 1, true) + r.SumForces(x, 1, 1, true) + r.SumDistLoads(x, 2, 2);
    };

    // Left end, rows 0 and 1.
    switch (left) {
    case 0: A[0][2] = 1; A[1][3] = 1; break; // M₀ = 0, Q₀ = 0
    case 1: A[0][0] = 1; A[1][2] = 1; break; // v₀ = 0, M₀ = 0
    default: A[0][0] = 1; A[1][1] = 1; break; // v₀ = 0, θ₀ = 0
    }

    // Right end, rows 2 and 3. Supports and hinges all stand left of L.
    if (right == 0) {
        momentRow(2, L);
        A[3][3] = 1;
        for (std::size_t m = 0; m < nS; ++m)
            A[3][support(m)] = 1;
        b[3] = r.SumForces(L, 0, 1, true) + r.SumDistLoads(L, 1, 1);
    } else {
        deflectionRow(2, L, false);
        if (right == 1) {
            momentRow(3, L);
        } else {
            A[3][1] = 1;
            A[3][2] = Lm;
            A[3][3] = Lm * Lm / 2;
            for (std::size_t m = 0; m < nS; ++m) {
                const long double d = Metres(static_cast<long double>(L) - r.SupportX[m]);
                A[3][support(m)] = d * d / 2;
            }
            for (std::size_t k = 0; k < nH; ++k)
                A[3][hinge(k)] = 1;
            b[3] = r.SumMoments(L, 1, 1, true) + r.SumForces(L, 2, 2, true) + r.SumDistLoads(L, 3, 6);
        }
    }

    // Deflection zero at every support; only the supports before it act on it.
    for (std::size_t l = 0; l < nS; ++l)
        deflectionRow(support(l), r.SupportX[l], true);
    // Moment zero just right of every hinge (a point moment at the hinge counts).
    for (std::size_t k = 0; k < nH; ++k)
        momentRow(hinge(k), r.HingeX[k]);

    for (std::size_t row = 0; row < N; ++row)
        A[row][N] = -b[row];
    Gauss(r.InitParams, A);
    for (long double& value : r.InitParams) {
        if (!std::isfinite(value))
            throw Error("Недопустимая операция с плавающей точкой");
        if (std::fabs(value) <= 1e-9L)
            value = 0;
    }

    r.SupportReactions.clear();
    for (std::size_t l = 0; l < nS; ++l)
        r.SupportReactions.push_back({r.SupportX[l], r.InitParams[support(l)]});
    r.HingeJumps.clear();
    for (std::size_t k = 0; k < nH; ++k)
        r.HingeJumps.push_back({r.HingeX[k], r.InitParams[hinge(k)]});
    r.InitParams.resize(4);

    r.EndReactions = {{0, r.InitParams[3], r.InitParams[2]},
                      {L, -r.EpurQ(L, section).Right, -r.EpurM(L, section).Right}};
}

void MarkSignChanges(AnalysisResult& r, DiagramKind kind, const model::TS& section)
{
    const auto mark = [&](int x) {
        AddSwitchPoint(r.SwitchPoints, x, 0, kind == DiagramKind::Q, kind == DiagramKind::M,
                       kind == DiagramKind::U, true);
    };
    // The points as they stand now; the ones this scan inserts are not visited.
    std::vector<int> xs;
    xs.reserve(r.SwitchPoints.size());
    for (const TSwitchPoint& point : r.SwitchPoints)
        xs.push_back(point.X);

    int prev = 0;
    TDiagValue atPrev = r.Epur(kind, 0, section);
    int sign = Sign(atPrev.Left);
    for (const int x : xs) {
        const TDiagValue at = r.Epur(kind, x, section);
        const bool zero = std::fabs(at.Left) + std::fabs(at.Right) <= 1e-9L;
        if (!zero && Sign(at.Left) != sign) {
            // The zero inside (prev, x], by linear interpolation.
            const long double before = std::fabs(atPrev.Right);
            mark(prev + RoundToInt(before * (x - prev) / (before + std::fabs(at.Left))));
            sign = Sign(at.Left);
        }
        prev = x;
        atPrev = at;
        if (!zero && Sign(at.Right) != sign) {
            mark(x);
            sign = Sign(at.Right);
        }
        if (x >= r.L)
            break;
    }
}

void Sample(AnalysisResult& r, const model::TS& section)
{
    const long double step = static_cast<long double>(r.L) / Divisions;
    for (int o = 1; o < Divisions; ++o)
        AddSwitchPoint(r.SwitchPoints, RoundToInt(o * step), 0, 0, 0, 0, false);
    SortSwitchPoints(r.SwitchPoints);
    MarkSignChanges(r, DiagramKind::Q, section);
    MarkSignChanges(r, DiagramKind::M, section);
    MarkSignChanges(r, DiagramKind::U, section);
}

} // namespace

std::string CalcScheme(AnalysisResult& result, int left, int right, const model::TS& section)
{
    try {
        Solve(result, left, right, section);
    } catch (const std::exception&) {
        // The solver's own words mean nothing to the user.
        return "Ошибка вычисления внутренних силовых факторов!";
    }
    try {
        Sample(result, section);
    } catch (const std::exception& error) {
        return std::string("Ошибка формирования массива интервалов переключения! ") + error.what();
    }
    return {};
}

} // namespace kolvar::analysis
