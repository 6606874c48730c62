#include "graphics/labels.h"

#include "model/texts.h"
#include "model/format.h"
#include "model/number_text.h"

#include <cmath>
#include <exception>

namespace kolvar::graphics {

namespace {

using analysis::DiagramKind;

// `make` formats with the user's format; when that format cannot print a real, `value` is
// written with two decimals.
template <class Make>
std::string Safely(Make make, long double value)
{
    try {
        return make();
    } catch (const std::exception&) {
        return model::TrimZeros(model::FormatFixed(value, 2));
    }
}

// A moment in the display units (force × length), as MomentToStr prints it.
long double MomentInUnits(long double kNm, const model::DisplayUnits& units)
{
    return model::KNToForce(kNm * units.LengthUnit.Factor * 1000, units);
}

bool FibreKind(DiagramKind kind) { return kind == DiagramKind::M || kind == DiagramKind::N; }

} // namespace

std::string ForceLabel(long double kN, const model::DisplayUnits& units)
{
    return Safely([&] { return model::ForceToStr(kN, units); }, model::KNToForce(kN, units)) +
           units.ForceUnit.Name;
}

std::string MomentLabel(long double kNm, const model::DisplayUnits& units)
{
    return Safely([&] { return model::MomentToStr(kNm, units); }, MomentInUnits(kNm, units)) +
           units.ForceUnit.Name + "·" + units.LengthUnit.Name;
}

std::string DistLoadLabel(const analysis::TDistLoad& load, const model::DisplayUnits& units)
{
    const auto text = [&units](long double q) {
        return Safely([&] { return model::DistToStr(q, units); },
                      model::KNToForce(q / units.LengthUnit.Factor / 1000, units));
    };
    std::string label = text(load.Q1);
    if (std::fabs(load.K) > model::Eps)
        label += ":" + text(load.Q2);
    return label + units.ForceUnit.Name + "/" + units.LengthUnit.Name;
}

std::optional<DiagramKind> DiagramKindByName(std::string_view name)
{
    for (const DiagramKind kind : analysis::kAllDiagramKinds)
        if (name == DiagramName(kind))
            return kind;
    return std::nullopt;
}

const char* DiagramName(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::P: return "pbProgib";
    case DiagramKind::U: return "pbUgol";
    case DiagramKind::M: return "pbM";
    case DiagramKind::Q: return "pbQ";
    case DiagramKind::N: return "pbNorm";
    case DiagramKind::K: return "pbKas";
    case DiagramKind::S: return "pbSigma";
    }
    return "";
}

std::string DiagramCaption(std::optional<DiagramKind> kind, const model::DisplayUnits& units)
{
    using model::Txt;
    if (!kind)
        return {};
    switch (*kind) {
    case DiagramKind::U: return "U," + Txt(65135);
    case DiagramKind::P: return "P," + units.LengthUnit.Name + "-3";
    case DiagramKind::Q: return "Q," + units.ForceUnit.Name;
    case DiagramKind::M: return "M," + units.ForceUnit.Name + "·" + units.LengthUnit.Name;
    case DiagramKind::S: return "S," + Txt(65134);
    case DiagramKind::N: return "N," + Txt(65134);
    case DiagramKind::K: return "K," + Txt(65134);
    }
    return {};
}

QColor DiagramColour(std::optional<DiagramKind> kind)
{
    if (!kind)
        return {128, 128, 128};
    switch (*kind) {
    case DiagramKind::U: return {128, 128, 0};
    case DiagramKind::P: return {128, 0, 0};
    case DiagramKind::Q: return {0, 128, 0};
    case DiagramKind::M: return {0, 0, 255};
    case DiagramKind::S: return {255, 0, 0};
    case DiagramKind::N: return {0, 255, 0};
    case DiagramKind::K: return {128, 0, 128};
    }
    return {128, 128, 128};
}

std::string DiagramValueText(DiagramKind kind, long double v, const model::DisplayUnits& units)
{
    switch (kind) {
    case DiagramKind::U:
        return Safely([&] { return model::Format(units.fmt, {v * 100}); }, v * 100);
    case DiagramKind::P: {
        const long double shown = v * units.LengthUnit.Factor * 1000;
        return Safely([&] { return model::Format(units.fmt, {shown}); }, shown);
    }
    case DiagramKind::Q:
        return Safely([&] { return model::ForceToStr(v, units); }, model::KNToForce(v, units));
    case DiagramKind::M:
        return Safely([&] { return model::MomentToStr(v, units); }, MomentInUnits(v, units));
    case DiagramKind::N:
    case DiagramKind::K:
    case DiagramKind::S:
        return Safely([&] { return model::Format(units.fmt, {v}); }, v);
    }
    return {};
}

analysis::TDiagValue PlottedValue(DiagramKind kind, analysis::TDiagValue value, int FSgn, int FibreSign)
{
    long double factor = FibreKind(kind) ? FibreSign : 1;
    if (kind != DiagramKind::S)
        factor *= FSgn;
    value.Left *= factor;
    value.Right *= factor;
    return value;
}

long double LabelValue(DiagramKind kind, long double plotted, int FibreSign)
{
    return FibreKind(kind) ? plotted * FibreSign : plotted;
}

} // namespace kolvar::graphics
