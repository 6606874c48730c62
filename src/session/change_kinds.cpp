/*
 * Classifies each change kind: which parts of the task it touches, whether only the checks of the
 * report need rebuilding, and which text number names it in the undo and redo items.
 */
#include "session/change_kinds.h"

namespace kolvar::session {

ChangeSet TouchedBy(ChangeKind kind)
{
    using enum ChangeKind;
    switch (kind) {
    case AddLoad:
    case EditLoad:
    case DeleteLoads:
    case ClearLoads:
    case SortLoads:
    case WeightSelf:
    case LoadGroups:
    case LoadGroupOfRows:
        return Touched::Loads;
    case AddSupport:
    case EditSupport:
    case DeleteSupport:
    case ClearSupports:
    case AddHinge:
    case EditHinge:
    case DeleteHinge:
    case ClearHinges:
    case LeftFixing:
    case RightFixing:
        return Touched::Geometry;
    case Length:
        // Shortening the girder cuts loads too.
        return Touched::Geometry | Touched::Loads;
    case MoveElement:
        return Touched::Geometry | Touched::Loads;
    case DoubleSection:
    case Catalog:
    case Profile:
    case Selection:
    case UserSection:
    case Progib:
    case Modulus:
    case GammaC:
    case SteelGrade:
    case UserRy:
    case Stability:
    case DesignCode:
        return Touched::Material;
    // Besides Units, geometry and loads are marked as well, so their views are told of the change
    // too.
    case Units:
    case OptionsReset:
        return Touched::Units | Touched::Geometry | Touched::Loads;
    case Titles:
        return Touched::Titles;
    case OyTurn:
        return Touched::Axis;
    // A new or opened task touches everything: All() sets all ten flags, Results and History
    // included.
    case NewTask:
    case OpenFile:
        return ChangeSet::All();
    }
    // Reached only for a value outside the enumeration, which is then treated as touching
    // everything.
    return ChangeSet::All();
}

bool ReportOnly(ChangeKind kind)
{
    using enum ChangeKind;
    // Every kind here except Titles is a Material kind; the section kinds (Catalog, Profile,
    // UserSection and the rest) are not, so they run the analysis again.
    return kind == Progib || kind == SteelGrade || kind == UserRy || kind == Titles || kind == Stability ||
           kind == DesignCode;
}

// Counting from 65310 in enumeration order, AddLoad gets 65310 and Length, the fourteenth kind,
// gets 65323. The four kinds tested first take their own numbers instead.
int ChangeNameText(ChangeKind kind)
{
    // The names follow the order of the enumeration from 65310 on; kinds added later have
    // their own numbers.
    if (kind == ChangeKind::Stability)
        return 65852;
    if (kind == ChangeKind::DesignCode)
        return 65841;
    if (kind == ChangeKind::LoadGroups)
        return 65888;
    if (kind == ChangeKind::LoadGroupOfRows)
        return 65889;
    // The names follow the order of the enumeration from 65310 on.
    return 65310 + static_cast<int>(kind);
}

} // namespace kolvar::session
