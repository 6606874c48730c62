#include "design/ry_by_flange.h"

#include "model/format.h"
#include "model/texts.h"

namespace kolvar::design {

RyLookup RyOfSection(const SteelSettings& steel, const model::TS& section, bool doubleSection,
                     model::RyThickness rule, model::DesignCode code)
{
    RyLookup lookup;
    if (!IsTabulatedGrade(steel.SteelIndex, code)) {
        lookup.Ry = code == model::DesignCode::Sp16 && steel.SteelIndex != kUserSteelIndex
                        ? -1
                        : RyAtThickness(steel, section.Tst);
        return lookup;
    }
    const std::optional<model::Fixed>& tf = section.Geometry[model::GeometryColumn::Tf];
    if (rule == model::RyThickness::Flange && tf) {
        // A pair keeps the flange of one profile.
        lookup.Ry = RyAtThickness(steel, *tf, code);
        lookup.Basis = RyBasis::Flange;
        lookup.Thickness = *tf;
        lookup.Ryn = RynAtThickness(steel, *tf, code);
        return lookup;
    }
    lookup.Ry = RyByThickness(steel, section, doubleSection, code);
    lookup.Basis = rule == model::RyThickness::Web ? RyBasis::Web : RyBasis::WebFlangeUnknown;
    lookup.Thickness = doubleSection ? section.Tst.Scaled(0.5L) : section.Tst;
    lookup.Ryn = RynAtThickness(steel, lookup.Thickness, code);
    return lookup;
}

std::string RyThicknessNote(model::RyThickness rule)
{
    return model::Txt(rule == model::RyThickness::Web ? 65774 : 65773);
}

std::string RyBasisText(const RyLookup& lookup, const std::string& number)
{
    using model::Txt;
    switch (lookup.Basis) {
    case RyBasis::Flange:
        return model::Format(Txt(65760), {number});
    case RyBasis::Web:
        return model::Format(Txt(65761), {number});
    case RyBasis::WebFlangeUnknown:
        return model::Format(Txt(65762), {number});
    case RyBasis::None:
        break;
    }
    return Txt(65763);
}

} // namespace kolvar::design
