#include "design/checks.h"

#include "design/deflection_by_span.h"
#include "design/report.h"
#include "design/stability_checks.h"
#include "design/sp16_checks.h"
#include "model/section_geometry.h"
#include "model/format.h"
#include "model/texts.h"

#include <cmath>
#include <limits>

namespace kolvar::design {

namespace {

using analysis::DiagramKind;
using analysis::TPointValue;
using model::GeometryColumn;
using model::Txt;

// Magnitudes that differ by round-off only are equal: the first place keeps the lead, so the
// place named does not depend on how the sums were formed.
bool ClearlyLarger(long double candidate, long double leader)
{
    return candidate > leader * (1 + 1e-12L) + 1e-300L;
}

} // namespace

TPointValue LargerExtreme(const TPointValue& a, const TPointValue& b)
{
    const long double ma = std::fabs(a.Value), mb = std::fabs(b.Value);
    if (ClearlyLarger(mb, ma) || (!ClearlyLarger(ma, mb) && b.X < a.X))
        return {b.X, mb};
    return {a.X, ma};
}

Check StressCheck(std::string id, int title, std::string clause, const TPointValue& demand, long double capacity)
{
    Check check;
    check.Id = std::move(id);
    check.Title = title;
    check.Clause = std::move(clause);
    check.Demand = demand.Value;
    check.Capacity = capacity;
    check.X = demand.X;
    return check;
}

long double Check::Ratio() const
{
    if (Capacity > 0)
        return Demand / Capacity;
    return Demand > 0 ? std::numeric_limits<long double>::infinity() : 0;
}

std::string CheckValueText(const Check& check, long double value)
{
    if (check.Unit == CheckUnit::Relative)
        return value > 0 ? model::Format("1/%d", {static_cast<long long>(std::llround(1 / value))}) : "0";
    return model::Format("%1.1f", {value}) + Txt(65134);
}

bool DesignResult::Passes() const
{
    if (Ry <= 0 || !Governing)
        return false;
    for (const Check& check : Checks)
        if (!check.Passes())
            return false;
    return true;
}

const Check* DesignResult::Find(const std::string& id) const
{
    for (const Check& check : Checks)
        if (check.Id == id)
            return &check;
    return nullptr;
}

std::optional<TPointValue> WebEdgeReducedStress(std::span<const analysis::PointSums> points, const model::TS& section,
                                                bool doubleSection)
{
    const model::SectionGeometry& g = section.Geometry;
    if (points.empty() || !g[GeometryColumn::H] || !g[GeometryColumn::B] || !g[GeometryColumn::Tf])
        return std::nullopt;
    const long double h = g[GeometryColumn::H]->ToReal();
    const long double b = g[GeometryColumn::B]->ToReal();
    const long double tf = g[GeometryColumn::Tf]->ToReal();
    const long double Jx = section.Jx.ToReal();
    const long double tw = section.Tst.ToReal();
    if (!(h > 0 && b > 0 && tf > 0 && 2 * tf < h && Jx > 0 && tw > 0))
        return std::nullopt;
    // The flange's static moment about the neutral axis, cm³; a pair has two flanges.
    const long double Sf = (doubleSection ? 2 : 1) * b * tf * (h - tf) / 2 / 1000;
    // σ = M·y/Jx and τ = Q·Sf/(Jx·tw) in MPa for M in kN·m, Q in kN, y and tw in mm.
    const long double sigmaPerM = 100 * (h / 2 - tf) / Jx;
    const long double tauPerQ = 100 * Sf / (Jx * tw);
    TPointValue largest{points.front().X, -1};
    for (const analysis::PointSums& p : points) {
        for (const auto& [M, Q] : {std::pair{p.MLeft, p.QLeft}, std::pair{p.MRight, p.QRight}}) {
            const long double sigma = M * sigmaPerM;
            const long double tau = Q * tauPerQ;
            const long double reduced = std::sqrt(sigma * sigma + 3 * tau * tau);
            if (largest.Value < 0 || ClearlyLarger(reduced, largest.Value))
                largest = {p.X, reduced};
        }
    }
    return largest;
}

DesignResult RunDesign(const DesignInput& in)
{
    DesignResult result;
    result.Ry = in.Ry;
    const analysis::DiagramExtrema& r = in.Extrema;
    const long double Ry = in.Ry;
    const long double gC = in.gC;

    std::vector<Check>& checks = result.Checks;
    if (in.Code == model::DesignCode::Sp16) {
        AddSp16StrengthChecks(in, checks);
    } else {
        checks.push_back(StressCheck("bending", 65780, "5.12 (28)",
                                     LargerExtreme(r.MaxOf(DiagramKind::N), r.MinOf(DiagramKind::N)), Ry * gC));
        checks.push_back(StressCheck("shear", 65781, "5.12 (29)",
                                     LargerExtreme(r.MaxOf(DiagramKind::K), r.MinOf(DiagramKind::K)),
                                     0.58L * Ry * gC));
        Check reduced = StressCheck("reduced", 65782, "5.14* (33)", r.MaxOf(DiagramKind::S), 1.15L * Ry * gC);
        reduced.Form = 65784;
        if (const std::optional<TPointValue> webEdge =
                WebEdgeReducedStress(in.Points, in.Section, in.DoubleSection)) {
            reduced.Demand = webEdge->Value;
            reduced.X = webEdge->X;
            reduced.Form = 65785;
        }
        checks.push_back(std::move(reduced));
    }
    if (in.Ry <= 0) {
        for (Check& check : checks) {
            check.Status = CheckStatus::NoData;
            check.Reason = Txt(65786);
        }
    }

    if (in.DeflectionRule == model::DeflectionLimitRule::BySpan) {
        // With load groups the deflection is the characteristic set's, span by span too.
        checks.push_back(
            DeflectionBySpanCheck(in.DeflectionExtrema ? in.DeflectionPoints : in.Points, in.Spans, in.Section));
    } else {
        Check deflection;
        deflection.Id = "deflection";
        deflection.Title = 65783;
        // The fixed span/n is the user's own under SP 16: its table is the loads code's.
        deflection.Clause = in.Code == model::DesignCode::Sp16 ? "1/n" : "13.1";
        deflection.Unit = CheckUnit::Relative;
        // With load groups the deflection is the characteristic set's.
        const analysis::DiagramExtrema& forDeflection = in.DeflectionExtrema ? *in.DeflectionExtrema : r;
        const long long ratio = DeflectionRatio(forDeflection);
        deflection.Demand = 1.0L / static_cast<long double>(ratio);
        deflection.Capacity = in.Progib > 0 ? 1.0L / in.Progib : 0;
        if (forDeflection.MaxRelProgib.X >= 0)
            deflection.X = forDeflection.MaxRelProgib.X;
        checks.push_back(std::move(deflection));
    }
    AppendStabilityChecks(in, checks);

    if (!in.HasResult)
        for (Check& check : checks) {
            check.Status = CheckStatus::NoData;
            check.Reason = Txt(65787);
        }
    for (std::size_t i = 0; i < checks.size(); ++i) {
        if (checks[i].Status != CheckStatus::Evaluated)
            continue;
        if (!result.Governing || checks[i].Ratio() > checks[*result.Governing].Ratio())
            result.Governing = i;
    }
    return result;
}

} // namespace kolvar::design
