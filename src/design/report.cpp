#include "design/report.h"

#include "design/deflection_by_span.h"
#include "analysis/load_envelope.h"
#include "model/load_groups.h"

#include "design/ry_by_flange.h"
#include "design/section_report_lines.h"
#include "design/stability_checks.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/fixed_point.h"
#include "model/format.h"
#include "model/units.h"

#include <cmath>
#include <limits>

namespace kolvar::design {

namespace {

using analysis::AnalysisResult;
using analysis::DiagramKind;
using analysis::TPointValue;
using model::Txt;
using model::Format;
using state::TextStyle;

const std::string CRLF = "\r\n";

// Nearest integer, halves to even; a ratio beyond the 64-bit range is an error of the report.
long long RoundRatio(long double value)
{
    const long double rounded = model::RoundHalfEven(value);
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18L)
        throw Error(Txt(65660));
    return static_cast<long long>(rounded);
}

// A fixed-point value as the report prints A, B and C: rounded to four decimals.
long double FourDecimals(long double value) { return model::Fixed::FromReal(value).ToReal(); }

class ReportWriter {
public:
    ReportWriter(const ReportInput& input, ReportOutcome& outcome)
        : s_(input), doc_(input.Document), r_(input.Result), units_(doc_.Units), out_(outcome),
          lu_(units_.LengthUnit.Name), fu_(units_.ForceUnit.Name), fmt_(units_.fmt)
    {
    }

    void Write()
    {
        Line(Txt(65027) + s_.DateTime + CRLF, TextStyle::Bold, state::clBlue);
        Line(Txt(65028) + "\t" + s_.ProjectName, TextStyle::Bold);
        Line(Txt(65029) + "\t" + s_.ObjectName, TextStyle::Bold);
        Line(Txt(65030) + "\t" + s_.StructureName, TextStyle::Bold);
        try {
            if (r_.EndReactions.size() < 2)
                throw Error(CRLF + Txt(65031));
            if (!r_.Accuracy.Reliable())
                Line(CRLF + Format(Txt(65710), {r_.Accuracy.Deflection, r_.Accuracy.Force}), TextStyle::Bold,
                     state::clRed);
            if (!s_.ShortReport) {
                InputData();
                Loads();
                Reactions();
                Line(CRLF + Txt(65013), TextStyle::Bold);
                ZeroPoints();
                Extremes();
            }
            if (r_.Envelope)
                EnvelopeBlock(*r_.Envelope);
            Section();
        } catch (const std::exception& error) {
            Line(error.what(), TextStyle::Bold, state::clRed);
        }
        if (s_.Trail) {
            const std::vector<std::string> trail = TrailReportLines(*s_.Trail);
            for (std::size_t i = 0; i < trail.size(); ++i)
                Line(i == 0 ? CRLF + trail[i] : trail[i], i == 0 ? TextStyle::Bold : TextStyle::Normal,
                     s_.Trail->Chosen && i == *s_.Trail->Chosen + 2 ? state::clBlue : state::clWindowText);
        }
        Line(CRLF + Txt(64977), TextStyle::Bold);
    }

private:
    void Line(const std::string& text, TextStyle style = TextStyle::Normal,
              state::TextColor color = state::clWindowText)
    {
        out_.Lines.AddLine(text, style, color);
    }
    std::string Len(int mm) const { return model::MMToStr(mm, units_); }
    std::string Force(long double kN) const { return model::ForceToStr(kN, units_); }
    std::string Moment(long double kNm) const { return model::MomentToStr(kNm, units_); }
    std::string Dist(long double q) const { return model::DistToStr(q, units_); }
    std::string FixingItem(int index) const
    {
        return index >= 0 && index < static_cast<int>(s_.FixingItems.size())
                   ? s_.FixingItems[static_cast<std::size_t>(index)]
                   : std::string();
    }

    void InputData()
    {
        Line(CRLF + Txt(65032), TextStyle::Bold);
        Line(Txt(65033) + Len(doc_.L) + lu_);
        Line(Txt(65034), TextStyle::Bold);
        Line(Txt(65035) + FixingItem(doc_.LeftFixingIndex));
        Coordinates(r_.SupportX, 65037);
        Coordinates(r_.HingeX, 65038);
        Line(Txt(65036) + FixingItem(doc_.RightFixingIndex));
    }

    void Coordinates(const std::vector<int>& xs, int heading)
    {
        if (xs.empty())
            return;
        Line(Format(Txt(heading), {lu_, static_cast<int>(xs.size())}));
        for (std::size_t i = 0; i < xs.size(); ++i)
            Line(Format("%d: %s", {static_cast<int>(i + 1), Len(xs[i])}));
    }

    void Loads()
    {
        if (r_.FLoads.empty() && r_.MLoads.empty() && r_.QLoads.empty())
            return;
        Line(CRLF + Txt(65039), TextStyle::Bold);
        if (!r_.FLoads.empty()) {
            Line(Format(Txt(65008), {lu_, fu_, static_cast<int>(r_.FLoads.size())}));
            for (const TPointValue& f : r_.FLoads)
                Line(Format("F[%s] = %s", {Len(f.X), Force(f.Value)}));
        }
        if (!r_.MLoads.empty()) {
            Line(Format(Txt(65009), {lu_, fu_, lu_, static_cast<int>(r_.MLoads.size())}));
            for (const TPointValue& m : r_.MLoads)
                Line(Format("M[%s] = %s", {Len(m.X), Moment(m.Value)}));
        }
        if (!r_.QLoads.empty()) {
            Line(Format(Txt(65010), {lu_, fu_, lu_, static_cast<int>(r_.QLoads.size())}));
            for (const analysis::TDistLoad& q : r_.QLoads)
                Line(Format("Q[%s:%s] = %s : %s", {Len(q.X1), Len(q.X2), Dist(q.Q1), Dist(q.Q2)}));
        }
    }

    void EndReaction(const analysis::TEndReaction& end, int heading, const std::string& label)
    {
        const bool hasMoment = std::fabs(end.M) > model::Eps;
        const bool hasForce = std::fabs(end.Q) > model::Eps;
        if (hasMoment && hasForce)
            Line(Txt(heading));
        if (hasMoment)
            Line(Format("M[" + label + "] = %s %s·%s", {Moment(end.M), fu_, lu_}));
        if (hasForce)
            Line(Format("R[" + label + "] = %s %s", {Force(end.Q), fu_}));
    }

    void Reactions()
    {
        Line(CRLF + Txt(65011), TextStyle::Bold);
        EndReaction(r_.EndReactions[0], 65035, "0");
        if (!r_.SupportReactions.empty()) {
            Line(Txt(65012) + fu_);
            for (const TPointValue& reaction : r_.SupportReactions)
                Line(Format("R[%d] = %s", {reaction.X, Force(reaction.Value)}));
        }
        EndReaction(r_.EndReactions[1], 65036, std::to_string(doc_.L));
    }

    void ZeroPoints()
    {
        std::string u, q, m;
        for (const analysis::TSwitchPoint& p : r_.SwitchPoints) {
            // Most points are no zero of any diagram: their abscissa is never written.
            if (!p.UZero && !p.QZero && !p.MZero)
                continue;
            const std::string item = "(" + Len(p.X) + "), ";
            if (p.UZero)
                u += item;
            if (p.QZero)
                q += item;
            if (p.MZero)
                m += item;
        }
        for (std::string* text : {&u, &q, &m})
            if (text->size() > 2)
                text->resize(text->size() - 2);
        if (u.empty() && q.empty() && m.empty())
            return;
        Line(CRLF + Txt(65014) + lu_, TextStyle::Bold);
        Line(Txt(65015) + u);
        Line(Txt(65016) + q);
        Line(Txt(65017) + m);
    }

    void Extremes()
    {
        const auto& maxOf = [this](DiagramKind k) -> const TPointValue& { return r_.MaxOf(k); };
        const auto& minOf = [this](DiagramKind k) -> const TPointValue& { return r_.MinOf(k); };
        if (std::fabs(maxOf(DiagramKind::U).Value) + std::fabs(minOf(DiagramKind::U).Value) +
                std::fabs(maxOf(DiagramKind::P).Value) + std::fabs(minOf(DiagramKind::P).Value) <=
            0)
            return;
        Line(CRLF + Txt(65018) + lu_, TextStyle::Bold);
        const TPointValue& mMax = maxOf(DiagramKind::M);
        const TPointValue& mMin = minOf(DiagramKind::M);
        Line(Format("Mmax [%s] = %s %s·%s", {Len(mMax.X), Moment(mMax.Value), fu_, lu_}));
        Line(Format("Mmin [%s] = %s %s·%s", {Len(mMin.X), Moment(mMin.Value), fu_, lu_}));
        const TPointValue& qMax = maxOf(DiagramKind::Q);
        const TPointValue& qMin = minOf(DiagramKind::Q);
        Line(Format("Qmax [%s] = %s %s", {Len(qMax.X), Force(qMax.Value), fu_}));
        Line(Format("Qmin [%s] = %s %s", {Len(qMin.X), Force(qMin.Value), fu_}));
        const TPointValue& uMax = maxOf(DiagramKind::U);
        const TPointValue& uMin = minOf(DiagramKind::U);
        Line(Format("Umax [%s] = " + fmt_ + Txt(65135), {Len(uMax.X), uMax.Value * 100}));
        Line(Format("Umin [%s] = " + fmt_ + Txt(65135), {Len(uMin.X), uMin.Value * 100}));
        // The deflection in thousandths of the length unit.
        const long double toUnit = 1000 * units_.LengthUnit.Factor;
        const TPointValue& pMax = maxOf(DiagramKind::P);
        const TPointValue& pMin = minOf(DiagramKind::P);
        Line(Format("Pmax [%s] = " + fmt_ + " %s-3", {Len(pMax.X), pMax.Value * toUnit, lu_}));
        Line(Format("Pmin [%s] = " + fmt_ + " %s-3", {Len(pMin.X), pMin.Value * toUnit, lu_}));
        const struct {
            const char* label;
            DiagramKind kind;
            bool max;
        } stresses[] = {{"Nmin", DiagramKind::N, false}, {"Nmax", DiagramKind::N, true},
                        {"Kmin", DiagramKind::K, false}, {"Kmax", DiagramKind::K, true},
                        {"Smin", DiagramKind::S, false}, {"Smax", DiagramKind::S, true}};
        for (const auto& stress : stresses) {
            const TPointValue& v = stress.max ? maxOf(stress.kind) : minOf(stress.kind);
            Line(Format(std::string(stress.label) + " [%s] = " + fmt_ + Txt(65134), {Len(v.X), v.Value}));
        }
    }

    // The groups with their factors, the extremes of M and Q over every arrangement of the
    // live loads with the arrangement that gives each, and the reactions' max and min.
    void EnvelopeBlock(const analysis::LoadEnvelope& envelope)
    {
        Line(CRLF + Txt(65890), TextStyle::Bold);
        const std::vector<model::LoadGroup> groups = model::EffectiveGroups(doc_);
        for (std::size_t k = 0; k < groups.size(); ++k) {
            const model::LoadGroup& g = groups[k];
            Line(Format(Txt(65891), {static_cast<int>(k + 1), g.Name, Txt(g.Live ? 65893 : 65892),
                                     model::FormatGeneral(g.Gf.ToReal()), model::FormatGeneral(g.LongTerm.ToReal()),
                                     g.Live && g.Patterned ? Txt(65894) : std::string()}));
        }
        Line(CRLF + Txt(65895), TextStyle::Bold);
        const analysis::EnvelopeSet& set = envelope.Design;
        using analysis::SumField;
        const struct {
            const char* label;
            SumField left, right;
            bool largest;
            bool moment;
        } rows[] = {{"Mmax", SumField::MLeft, SumField::MRight, true, true},
                    {"Mmin", SumField::MLeft, SumField::MRight, false, true},
                    {"Qmax", SumField::QLeft, SumField::QRight, true, false},
                    {"Qmin", SumField::QLeft, SumField::QRight, false, false}};
        for (const auto& row : rows) {
            const std::optional<analysis::EnvelopeExtreme> extreme =
                analysis::ExtremeOf(envelope, set, row.left, row.right, row.largest, doc_.FSgn);
            if (!extreme)
                continue;
            const std::string value = row.moment ? Moment(extreme->Value) + " " + fu_ + "·" + lu_
                                                 : Force(extreme->Value) + " " + fu_;
            Line(Format("%s [%s] = %s (%s)",
                        {row.label, Len(extreme->X), value, analysis::ArrangementText(envelope, groups, extreme->Units)}));
        }
        Line(CRLF + Txt(65898) + fu_, TextStyle::Bold);
        for (std::size_t k = 0; k < r_.SupportReactions.size(); ++k) {
            const long double max = set.MaxReactions[k];
            const long double min = set.MinReactions[k];
            const bool uplift = min < 0;
            Line(Format("R[%d] = %s / %s%s", {r_.SupportReactions[k].X, Force(max), Force(min),
                                              uplift ? Txt(65899) : std::string()}),
                 TextStyle::Normal, uplift ? state::clRed : state::clWindowText);
        }
    }

    void Section()
    {
        const model::TS& section = doc_.Section;
        const RyLookup ry = RyOfSection(s_.Steel, section, doc_.DoubleSection, doc_.RyBy, doc_.Code);
        const int Ry = ry.Ry;
        out_.RyStatusText = Format("Ry = %d" + Txt(65134), {Ry});
        const std::string grade = GradeName(s_.Steel, doc_.Code);
        if (Ry < 1)
            Line(CRLF + Format(Txt(65020), {grade, section.Name, section.SortName}), TextStyle::Bold,
                 state::clRed);
        if (Ry <= 0 || !s_.HasCatalogs)
            return;

        const long double gC = doc_.gC.ToReal();
        Line(CRLF + Txt(65021), TextStyle::Bold);
        const std::string properties =
            Txt(65022) + CRLF + Txt(65023) + CRLF + Txt(64992) + fmt_ + " kg" + CRLF + Txt(64993) +
            fmt_ + " cm4" + CRLF + Txt(64994) + fmt_ + " cm3" + CRLF + Txt(64995) + fmt_ + " cm3" +
            CRLF + Txt(64996) + CRLF + Txt(64997) + CRLF + Txt(64998) + CRLF + Txt(65104) + " = " +
            fmt_ + CRLF + Txt(64999) + CRLF + Txt(65000);
        Line(Format(properties, {section.SortName, section.Name, section.Q.ToReal(),
                                 section.Jx.ToReal(), section.Wx.ToReal(), section.Sx.ToReal(), grade,
                                 Ry, 0.58L, 0.58L * Ry, gC, doc_.Progib, doc_.E}));
        // The old rule keeps the old report, line for line, for comparing with it.
        if (doc_.RyBy == model::RyThickness::Flange) {
            for (const std::string& line : SectionGeometryLines(section, doc_.DoubleSection, fmt_))
                Line(line);
            Line(RyBasisText(ry, Format(fmt_, {ry.Thickness.ToReal()})));
        }

        const DesignResult& design = s_.Design;
        const Check& bending = *design.Find("bending");
        const Check& shear = *design.Find("shear");
        const Check& reduced = *design.Find("reduced");
        const bool stressesKnown =
            analysis::MaxAbs(r_.MaxOf(DiagramKind::S), r_.MinOf(DiagramKind::S)) > 0 && r_.Calculated;
        // The lines of the first versions speak SNiP's formulas and the fixed span/n; under
        // another code or limit the checks block below says it all.
        const bool snip = doc_.Code == model::DesignCode::Snip;
        if (stressesKnown && snip) {
            Line(CRLF + Txt(65001), TextStyle::Bold);
            Line(Txt(65002));
            Line(Format(Txt(65003) + fmt_ + " %s Ry·yc = %d·%1.2f = " + fmt_ + Txt(65134) + " %s",
                        {bending.Demand, CompareSign(bending.Demand, bending.Capacity), Ry, gC,
                         FourDecimals(bending.Capacity), ConditionText(bending.Demand, bending.Capacity)}));
            Line(Format(Txt(65004) + fmt_ + " %s Rs·yc = " + fmt_ + "·%1.2f = " + fmt_ + Txt(65134) +
                            " %s",
                        {shear.Demand, CompareSign(shear.Demand, shear.Capacity), 0.58L * Ry, gC,
                         FourDecimals(shear.Capacity), ConditionText(shear.Demand, shear.Capacity)}));
            // The factor is an argument, so it takes the program's decimal mark.
            Line(Format(Txt(65005) + fmt_ + " %s %1.2f·Ry·yc = %1.2f·%d·%1.2f = " + fmt_ + Txt(65134) + " %s",
                        {reduced.Demand, CompareSign(reduced.Demand, reduced.Capacity), 1.15L, 1.15L, Ry, gC,
                         FourDecimals(reduced.Capacity), ConditionText(reduced.Demand, reduced.Capacity)}));
            if (reduced.Form != 0)
                Line("    (" + Txt(reduced.Form) + ")" + CRLF);
        }
        // A deflection that is zero within Eps counts as none, as in the verdict; its
        // rounding noise would otherwise print a ratio like 1/10¹⁹.
        const bool deflects =
            analysis::MaxAbs(r_.MaxOf(DiagramKind::P), r_.MinOf(DiagramKind::P)) > model::Eps;
        const long long ratio = DeflectionRatio(r_);
        const Check* deflection = design.Find("deflection");
        const bool fixedRatioLine = snip && doc_.DeflectionRule == model::DeflectionLimitRule::FixedRatio;
        if (fixedRatioLine && r_.Envelope && deflection && deflection->Status == CheckStatus::Evaluated && deflection->X) {
            // With load groups the deflection is the characteristic set's, as the check takes it.
            if (deflection->Demand > 0) {
                const long long characteristic = RoundRatio(1 / deflection->Demand);
                Line(Format(Txt(65006) + " (x = %s " + lu_ + ") %s 1/%d %s",
                            {characteristic, Len(*deflection->X), CompareSign(doc_.Progib, characteristic),
                             doc_.Progib, ConditionText(doc_.Progib, characteristic)}));
            }
        } else if (fixedRatioLine && !r_.Envelope && r_.MaxRelProgib.Value != 0 && deflects) {
            const long long shown = RoundRatio(1 / r_.MaxRelProgib.Value);
            Line(Format(Txt(65006) + " (x = %s " + lu_ + ") %s 1/%d %s",
                        {shown, Len(r_.MaxRelProgib.X), CompareSign(doc_.Progib, ratio),
                         doc_.Progib, ConditionText(doc_.Progib, ratio)}));
        }
        const bool passes = design.Passes();
        out_.SectionOk = passes;
        Utilisation(design);
        if (stressesKnown) {
            // Where the stability check was made the verdict says so instead of reminding of it.
            if (passes)
                Line(CRLF + Txt(StabilityChecked(design) ? 65851 : snip ? 65007 : 65828), TextStyle::Bold,
                     state::clBlue);
            else
                Line(CRLF + Txt(StabilityChecked(design) ? 65937 : 64976), TextStyle::Bold, state::clRed);
        }
    }

    // Every check as demand, capacity and their ratio, and the one that governs.
    void Utilisation(const DesignResult& design)
    {
        if (doc_.Code == model::DesignCode::Snip)
            Line(CRLF + Txt(65788), TextStyle::Bold);
        else
            Line(CRLF + Format(Txt(65827), {model::DesignCodeName(doc_.Code)}), TextStyle::Bold);
        for (const Check& check : design.Checks) {
            // A clause number takes its prefix; a table of another code is named as it is.
            const bool numbered = !check.Clause.empty() && check.Clause.front() >= '0' &&
                                  check.Clause.front() <= '9' && check.Clause.find('/') == std::string::npos;
            std::string text = "  " + Txt(check.Title) + " (" + (numbered ? Txt(65789) : std::string()) +
                               check.Clause + "): ";
            if (check.Status != CheckStatus::Evaluated) {
                Line(text + (check.Status == CheckStatus::NoData ? Txt(65790) : Txt(65791)) + check.Reason);
                continue;
            }
            text += CheckDemandText(check, check.Demand) + " / " + CheckDemandText(check, check.Capacity) +
                    (check.Unit == CheckUnit::Stress ? Txt(65134) : std::string()) +
                    Format(", η = %1.2f", {check.Ratio()});
            if (check.X)
                text += ", x = " + Len(*check.X) + " " + lu_;
            Line(text, TextStyle::Normal, check.Passes() ? state::clWindowText : state::clRed);
            if (!check.Note.empty())
                Line("    (" + check.Note + ")");
            if (doc_.Code != model::DesignCode::Snip && check.Form != 0)
                Line("    (" + Txt(check.Form) + ")");
            if (!check.Detail.empty())
                Line("    (" + check.Detail + ")");
            if (check.Span)
                Line("    (" + SpanText(*check.Span) + ")");
        }
        if (const Check* governing = design.GoverningCheck())
            Line(Format(Txt(65792), {Txt(governing->Title), governing->Ratio()}), TextStyle::Bold,
                 governing->Passes() ? state::clWindowText : state::clRed);
    }

    std::string SpanText(const Check::GoverningSpan& span) const
    {
        const analysis::SpanPart& part = span.Part;
        return Format(Txt(65845), {Txt(part.Cantilever ? 65844 : 65843), Len(part.From), Len(part.To), lu_,
                                   Len(SpanLengthForLimit(part)), lu_, Format("%1.1f", {span.Deflection}),
                                   Format("%1.1f", {span.Limit})});
    }

    std::string CheckDemandText(const Check& check, long double value) const
    {
        if (check.Unit == CheckUnit::Relative)
            return value > 0 ? Format("1/%d", {RoundRatio(1 / value)}) : "0";
        return Format("%1.1f", {value});
    }

    const ReportInput& s_;
    const model::TaskDocument& doc_;
    const AnalysisResult& r_;
    const model::DisplayUnits& units_;
    ReportOutcome& out_;
    const std::string lu_, fu_, fmt_;
};

} // namespace

std::string CompareSign(long double X, long double Y) { return Y >= X ? "<" : ">"; }

std::string ConditionText(long double X, long double Y)
{
    if (X == 0)
        return {};
    if (Y > X)
        return Txt(65055) + Txt(65025) + Txt(65026) + Format("%1.1f)", {Y / X});
    return Txt(65055) + Txt(65024) + Txt(65025) + ".";
}

long long DeflectionRatio(const analysis::DiagramExtrema& result)
{
    if (analysis::MaxAbs(result.MaxOf(DiagramKind::P), result.MinOf(DiagramKind::P)) <= model::Eps)
        return 1000000;
    return RoundRatio(1 / result.MaxRelProgib.Value);
}

ReportOutcome WriteReport(const ReportInput& input)
{
    ReportOutcome outcome;
    ReportWriter(input, outcome).Write();
    return outcome;
}

} // namespace kolvar::design
