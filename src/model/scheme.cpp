/*
 * Maps end fixings to restraint numbers, combo indexes and report texts. It also switches a
 * section between its single and paired forms by scaling the five numbers and the geometry
 * together with the " x 2" name suffix.
 */
#include "model/scheme.h"

namespace kolvar::model {

int Restraint(FixingKind kind)
{
    switch (kind) {
    case FixingKind::Fixed:
        return 3;
    case FixingKind::Hinged:
        return 1;
    case FixingKind::Free:
        return 0;
    }
    // This is reached only for a value outside the three enumerators.
    return 0;
}

FixingKind FixingFromIndex(int index)
{
    switch (index) {
    case 0:
        return FixingKind::Fixed;
    case 1:
        return FixingKind::Hinged;
    default:
        return FixingKind::Free;
    }
}

const char* FixingText(FixingKind kind)
{
    switch (kind) {
    case FixingKind::Fixed:
        return "жесткая заделка";
    case FixingKind::Hinged:
        return "шарнирная опора";
    case FixingKind::Free:
        return "свободный край";
    }
    return "";
}

namespace {

TS ScaleNumbers(TS section, long double factor)
{
    // Every one of the five numbers goes through Fixed::Scaled, so the same loop serves both
    // doubling and halving.
    for (Fixed* f : {&section.Q, &section.Jx, &section.Wx, &section.Sx, &section.Tst})
        *f = f->Scaled(factor);
    // The factor alone decides the direction: 2 pairs the geometry, and 0,5 takes one of the pair.
    section.Geometry = factor > 1 ? PairGeometry(std::move(section.Geometry))
                                  : SingleOfPairGeometry(std::move(section.Geometry));
    return section;
}

} // namespace

TS DoubleSectionOn(TS section)
{
    // A name that already has the suffix is not extended, but the numbers are doubled all the
    // same.
    if (section.Name.find(kDoubleSuffix) == std::string::npos)
        section.Name += kDoubleSuffix;
    return ScaleNumbers(std::move(section), 2);
}

TS DoubleSectionOff(TS section)
{
    if (section.Name.find(kDoubleSuffix) == std::string::npos)
        return section;
    // sizeof counts the terminating zero, so this cuts exactly the four suffix characters from the
    // end of the name.
    section.Name.resize(section.Name.size() - (sizeof kDoubleSuffix - 1));
    return ScaleNumbers(std::move(section), 0.5L);
}

TS ApplyDoubleSection(TS section, bool doubleSection)
{
    return doubleSection ? DoubleSectionOn(std::move(section)) : DoubleSectionOff(std::move(section));
}

} // namespace kolvar::model
