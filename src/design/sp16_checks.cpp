#include "design/sp16_checks.h"

#include "model/format.h"
#include "model/section_geometry.h"
#include "model/texts.h"

#include <array>
#include <cmath>
#include <utility>

namespace kolvar::design {

namespace {

using analysis::DiagramKind;
using analysis::TPointValue;
using model::Txt;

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
// elastic check stands, Form says why).
Check PlasticBending(const DesignInput& in, const Check& elastic)
{
    Check check = elastic;
    const std::optional<FlangeWebAreas> areas = FlangeAndWeb(in.Section, in.DoubleSection);
    if (!areas) {
        check.Detail = Txt(65830);
        return check;
    }
    if (in.Ryn <= 0 || in.Ryn > kSp16PlasticRynLimit) {
        check.Detail = Txt(65831);
        return check;
    }
    const std::optional<long double> cx = Sp16Cx(areas->FlangeToWeb);
    if (!cx) {
        check.Detail = model::Format(Txt(65832), {TwoDecimals(areas->FlangeToWeb)});
        return check;
    }
    const long double Wx = in.Section.Wx.ToReal();
    if (in.Points.empty() || !(Wx > 0)) {
        check.Detail = Txt(65830);
        return check;
    }
    const long double Rs = 0.58L * in.Ry;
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
            long double stress = std::fabs(M) * 1000 / Wx;
            std::string detail;
            if (beta) {
                const long double c = pureBending ? 0.5L * (1 + *cx) : *cx;
                stress /= c * *beta;
                detail = pureBending ? model::Format(Txt(65834), {ThreeDecimals(c), ThreeDecimals(*beta)})
                                     : model::Format(Txt(65829), {ThreeDecimals(*beta)});
            } else {
                detail = model::Format(Txt(65833), {p.X, TwoDecimals(tauX), TwoDecimals(0.9L * Rs)});
            }
            if (stress > worst * (1 + 1e-12L)) {
                worst = stress;
                worstDetail = std::move(detail);
                worstPlastic = beta.has_value();
                check.X = p.X;
            }
        }
    }
    check.Demand = worst;
    check.Clause = worstPlastic ? "8.2.3 (50)" : "8.2.1 (41)";
    check.Detail = model::Format(Txt(65835), {TwoDecimals(areas->FlangeToWeb), ThreeDecimals(*cx)}) + "; " +
                   worstDetail;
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
