#include "design/sp16_checks.h"

#include "analysis/span_layout.h"
#include "model/format.h"
#include "model/section_geometry.h"
#include "model/texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kolvar::design {

namespace {

using analysis::DiagramKind;
using analysis::TPointValue;
using model::Txt;

// Table 18: α by τ/Rs (rows) and λw (columns).
constexpr std::array<long double, 6> kSp16WebShearRows = {0, 0.5L, 0.6L, 0.7L, 0.8L, 0.9L};
constexpr std::array<long double, 8> kSp16WebSlendernessColumns = {2.2L, 2.5L, 3, 3.5L, 4, 4.5L, 5, 5.5L};
constexpr long double kSp16WebAlpha[6][8] = {
    {0.240L, 0.239L, 0.235L, 0.226L, 0.213L, 0.195L, 0.173L, 0.153L},
    {0.203L, 0.202L, 0.197L, 0.189L, 0.176L, 0.158L, 0.136L, 0.116L},
    {0.186L, 0.185L, 0.181L, 0.172L, 0.159L, 0.141L, 0.119L, 0.099L},
    {0.167L, 0.166L, 0.162L, 0.152L, 0.140L, 0.122L, 0.100L, 0.080L},
    {0.144L, 0.143L, 0.139L, 0.130L, 0.117L, 0.099L, 0.077L, 0.057L},
    {0.119L, 0.118L, 0.114L, 0.105L, 0.092L, 0.074L, 0.052L, 0.032L}};

// Table Е.1, type 1: Af/Aw and cx.
constexpr std::array<std::pair<long double, long double>, 4> kSp16CxPoints = {{
    {0.25L, 1.19L}, {0.5L, 1.12L}, {1.0L, 1.07L}, {2.0L, 1.04L}}};

// SP 16 gives (44) as 0,87/(Ry·γc)·σ ≤ 1.
constexpr long double kSp16ReducedFactor = 0.87L;
// 8.2.3 applies to steels with Ryn up to this, MPa.
constexpr int kSp16PlasticRynLimit = 440;

std::string TwoDecimals(long double value) { return model::Format("%1.2f", {value}); }
std::string ThreeDecimals(long double value) { return model::Format("%1.3f", {value}); }

// Zero within round-off of the largest shear.
bool ShearVanishes(long double q, long double largest) { return std::fabs(q) <= 1e-9L * largest; }

// The bending check with the plastic reserve of 8.2.3 where its conditions hold at a section,
// the elastic (41) where they do not; none when the reserve cannot be used at all (the
// elastic check stands, Detail says why).
Check PlasticBending(const DesignInput& in, const Check& elastic)
{
    Check check = elastic;
    const std::optional<FlangeWebAreas> areas = FlangeAndWeb(in.Section, in.DoubleSection);
    const std::optional<ClassTwoDimensions> dims = ClassTwoDimensionsOf(in.Section, in.DoubleSection);
    const long double Wx = in.Section.Wx.ToReal();
    if (!areas || !dims || in.Points.empty() || !(Wx > 0)) {
        check.Detail = Txt(65830);
        return check;
    }
    if (in.Ryn <= 0 || in.Ryn > kSp16PlasticRynLimit) {
        check.Detail = Txt(65831);
        return check;
    }
    if (!analysis::SimplySupported(in.Spans)) {
        check.Detail = Txt(65930);
        return check;
    }
    const std::optional<long double> cx = Sp16Cx(areas->FlangeToWeb);
    if (!cx) {
        check.Detail = model::Format(Txt(65832), {TwoDecimals(areas->FlangeToWeb)});
        return check;
    }
    // The local stability that 8.2.3 asks of a class 2 section: the flange overhang and the web.
    const long double yieldRoot = std::sqrt(in.Ry / static_cast<long double>(in.E));
    const long double lambdaW = dims->Hef / dims->Tw * yieldRoot;
    const long double lambdaF = dims->Bef / dims->Tf * yieldRoot;
    const long double flangeLimit = Sp16FlangeLimitClassTwo(lambdaW);
    if (lambdaF > flangeLimit) {
        check.Detail = model::Format(Txt(65931), {ThreeDecimals(lambdaF), ThreeDecimals(flangeLimit)});
        return check;
    }
    if (!Sp16WebAlpha(0, lambdaW)) {
        check.Detail = model::Format(Txt(65932), {ThreeDecimals(lambdaW)});
        return check;
    }
    const long double Rs = 0.58L * in.Ry;
    const long double webs = in.DoubleSection ? 2 : 1;
    long double largestQ = 0;
    for (const analysis::PointSums& p : in.Points)
        largestQ = std::fmax(largestQ, std::fmax(std::fabs(p.QLeft), std::fabs(p.QRight)));

    // The section's stress M/(c·β·Wx) (MPa for M in kN·m, Wx in cm³); of equal ones the first.
    long double worst = -1;
    std::string worstDetail;
    bool worstPlastic = false;
    for (std::size_t i = 0; i < in.Points.size(); ++i) {
        const analysis::PointSums& p = in.Points[i];
        // A zone of pure bending: no shear here nor on the side of a neighbour facing it.
        const bool pureBending =
            ShearVanishes(p.QLeft, largestQ) && ShearVanishes(p.QRight, largestQ) && largestQ > 0 &&
            ((i > 0 && ShearVanishes(in.Points[i - 1].QRight, largestQ)) ||
             (i + 1 < in.Points.size() && ShearVanishes(in.Points[i + 1].QLeft, largestQ)));
        for (const auto& [M, Q] : {std::pair{p.MLeft, p.QLeft}, std::pair{p.MRight, p.QRight}}) {
            const long double tauX = std::fabs(Q) * 1000 / areas->WebArea;
            const std::optional<long double> beta = Sp16Beta(tauX, Rs, areas->FlangeToWeb);
            // (86): M ≤ Ry·γc·hef²·tw·(Af/Aw + α), kN·m.
            const std::optional<long double> alpha = Sp16WebAlpha(tauX / Rs, lambdaW);
            const long double webLimit = alpha ? in.Ry * in.gC * dims->Hef * dims->Hef * dims->Tw * webs *
                                                     (areas->FlangeToWeb + *alpha) / 1e6L
                                               : 0;
            long double stress = std::fabs(M) * 1000 / Wx;
            std::string detail;
            const bool plastic = beta && alpha && std::fabs(M) <= webLimit;
            if (plastic) {
                const long double c = pureBending ? 0.5L * (1 + *cx) : *cx;
                stress /= c * *beta;
                const std::string web = model::Format(
                    Txt(65933), {TwoDecimals(std::fabs(M)), TwoDecimals(webLimit), ThreeDecimals(*alpha)});
                detail = pureBending ? model::Format(Txt(65834), {ThreeDecimals(c), ThreeDecimals(*beta), web})
                                     : model::Format(Txt(65829), {ThreeDecimals(*beta), web});
            } else if (!beta) {
                detail = model::Format(Txt(65833), {p.X, TwoDecimals(tauX), TwoDecimals(0.9L * Rs)});
            } else {
                detail = model::Format(Txt(65934), {p.X, TwoDecimals(std::fabs(M)), TwoDecimals(webLimit)});
            }
            if (stress > worst * (1 + 1e-12L)) {
                worst = stress;
                worstDetail = std::move(detail);
                worstPlastic = plastic;
                check.X = p.X;
            }
        }
    }
    check.Demand = worst;
    check.Clause = worstPlastic ? "8.2.3 (50)" : "8.2.1 (41)";
    check.Detail = model::Format(Txt(65835), {TwoDecimals(areas->FlangeToWeb), ThreeDecimals(*cx)}) + "; " +
                   model::Format(Txt(65935), {ThreeDecimals(lambdaW), ThreeDecimals(lambdaF),
                                              ThreeDecimals(flangeLimit)}) +
                   "; " + worstDetail + "; " + Txt(65936);
    return check;
}

} // namespace

std::optional<long double> Sp16Cx(long double flangeToWeb)
{
    if (!(flangeToWeb >= kSp16CxPoints.front().first && flangeToWeb <= kSp16CxPoints.back().first))
        return std::nullopt;
    for (std::size_t i = 1; i < kSp16CxPoints.size(); ++i) {
        const auto [r1, c1] = kSp16CxPoints[i];
        if (flangeToWeb > r1)
            continue;
        const auto [r0, c0] = kSp16CxPoints[i - 1];
        return c0 + (c1 - c0) * (flangeToWeb - r0) / (r1 - r0);
    }
    return kSp16CxPoints.back().second;
}

std::optional<long double> Sp16Beta(long double tauX, long double Rs, long double flangeToWeb)
{
    if (!(Rs > 0) || tauX > 0.9L * Rs)
        return std::nullopt;
    if (tauX <= 0.5L * Rs)
        return 1.0L;
    const long double r = tauX / Rs;
    return 1 - 0.2L * r * r * r * r / (flangeToWeb + 0.25L);
}

long double Sp16FlangeLimitClassTwo(long double webSlenderness)
{
    return 0.17L + 0.06L * std::clamp(webSlenderness, 2.2L, 5.5L);
}

std::optional<long double> Sp16WebAlpha(long double tauToRs, long double webSlenderness)
{
    // The first point at or above the value, with a little slack for round-off at a point.
    const auto at = [](const auto& points, long double value) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < points.size(); ++i)
            if (value <= points[i] * (1 + 1e-12L))
                return i;
        return std::nullopt;
    };
    const std::optional<std::size_t> row = at(kSp16WebShearRows, std::fmax(tauToRs, 0));
    const std::optional<std::size_t> column = at(kSp16WebSlendernessColumns, webSlenderness);
    if (!row || !column)
        return std::nullopt;
    return kSp16WebAlpha[*row][*column];
}

std::optional<ClassTwoDimensions> ClassTwoDimensionsOf(const model::TS& section, bool doubleSection)
{
    using model::GeometryColumn;
    const model::SectionGeometry& g = section.Geometry;
    if (!g[GeometryColumn::H] || !g[GeometryColumn::B] || !g[GeometryColumn::Tf] || !g[GeometryColumn::R])
        return std::nullopt;
    ClassTwoDimensions d;
    d.Tf = g[GeometryColumn::Tf]->ToReal();
    d.Hw = g[GeometryColumn::H]->ToReal() - 2 * d.Tf;
    d.Hef = d.Hw - 2 * g[GeometryColumn::R]->ToReal();
    d.Tw = section.Tst.ToReal() / (doubleSection ? 2 : 1);
    d.Bef = (g[GeometryColumn::B]->ToReal() - d.Tw) / 2;
    if (!(d.Tf > 0 && d.Hef > 0 && d.Tw > 0 && d.Bef > 0 && g[GeometryColumn::R]->ToReal() >= 0))
        return std::nullopt;
    return d;
}

std::optional<FlangeWebAreas> FlangeAndWeb(const model::TS& section, bool doubleSection)
{
    using model::GeometryColumn;
    const model::SectionGeometry& g = section.Geometry;
    if (!g[GeometryColumn::H] || !g[GeometryColumn::B] || !g[GeometryColumn::Tf])
        return std::nullopt;
    const long double h = g[GeometryColumn::H]->ToReal();
    const long double b = g[GeometryColumn::B]->ToReal();
    const long double tf = g[GeometryColumn::Tf]->ToReal();
    const long double tw = section.Tst.ToReal() / (doubleSection ? 2 : 1);
    if (!(h > 0 && b > 0 && tf > 0 && 2 * tf < h && tw > 0))
        return std::nullopt;
    const long double webArea = (h - 2 * tf) * tw;
    return FlangeWebAreas{b * tf / webArea, webArea * (doubleSection ? 2 : 1)};
}

void AddSp16StrengthChecks(const DesignInput& in, std::vector<Check>& checks)
{
    const analysis::DiagramExtrema& r = in.Extrema;
    const long double Ry = in.Ry;
    const long double gC = in.gC;
    Check bending = StressCheck("bending", 65780, "8.2.1 (41)",
                                LargerExtreme(r.MaxOf(DiagramKind::N), r.MinOf(DiagramKind::N)), Ry * gC);
    if (in.Plastic && in.Ry > 0)
        bending = PlasticBending(in, bending);
    checks.push_back(std::move(bending));
    checks.push_back(StressCheck("shear", 65781, "8.2.1 (42)",
                                 LargerExtreme(r.MaxOf(DiagramKind::K), r.MinOf(DiagramKind::K)), 0.58L * Ry * gC));
    // Without the section's dimensions: σ at the extreme fibre and τ at the neutral axis, which
    // is never less than the web edge's value.
    Check reduced = StressCheck("reduced", 65782, "8.2.1 (44)", r.MaxOf(DiagramKind::S), Ry * gC / kSp16ReducedFactor);
    reduced.Form = 65784;
    if (const std::optional<TPointValue> webEdge = WebEdgeReducedStress(in.Points, in.Section, in.DoubleSection)) {
        reduced.Demand = webEdge->Value;
        reduced.X = webEdge->X;
        reduced.Form = 65785;
    }
    checks.push_back(std::move(reduced));
}

} // namespace kolvar::design
