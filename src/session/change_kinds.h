#pragma once

#include <cstdint>

// What a change of the task is and what it touches. No dependencies: views include it to
// decide what to repaint.
namespace kolvar::session {

// Every change that enters the task through the change point.
enum class ChangeKind {
    AddLoad,
    EditLoad,
    DeleteLoads,
    ClearLoads,
    SortLoads,
    AddSupport,
    EditSupport,
    DeleteSupport,
    ClearSupports,
    AddHinge,
    EditHinge,
    DeleteHinge,
    ClearHinges,
    Length,
    LeftFixing,
    RightFixing,
    WeightSelf,
    DoubleSection,
    Catalog,
    Profile,
    Selection,
    UserSection,
    Progib,
    Modulus,
    GammaC,
    SteelGrade,
    UserRy,
    Units,
    OptionsReset,
    Titles,
    OyTurn,
    MoveElement,
    NewTask,
    OpenFile,
    Stability, // the restraints of the flanges, the load level, the check on or off
    DesignCode, // the code, its plastic option or the deflection rule
    LoadGroups,      // the groups' names, kinds and factors
    LoadGroupOfRows, // the group of selected load rows
};

// The parts of the task that a change touched, as bit flags.
enum class Touched : std::uint32_t {
    Geometry = 1u << 0, // length, fixings, supports, hinges
    Loads = 1u << 1,    // load rows, self weight
    Material = 1u << 2, // section, catalog row, paired section, E, γc, deflection limit, steel
    Units = 1u << 3,    // display units and number format: every text with a unit
    Titles = 1u << 4,   // the three title lines
    Axis = 1u << 5,     // the direction of the Oy axis
    Settings = 1u << 6, // program options outside the task
    Task = 1u << 7,     // a new history: new task or an opened file
    Results = 1u << 8,  // the analysis and the report were rebuilt
    History = 1u << 9,  // undo or redo
};

// A set of Touched flags.
class ChangeSet {
public:
    constexpr ChangeSet() = default;
    constexpr ChangeSet(Touched flag) : bits_(static_cast<std::uint32_t>(flag)) {}
    static constexpr ChangeSet All() { return FromBits((1u << 10) - 1); }
    static constexpr ChangeSet FromBits(std::uint32_t bits)
    {
        ChangeSet set;
        set.bits_ = bits;
        return set;
    }

    constexpr bool Has(Touched flag) const { return (bits_ & static_cast<std::uint32_t>(flag)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr ChangeSet operator|(ChangeSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr ChangeSet& operator|=(ChangeSet other)
    {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool operator==(const ChangeSet&) const = default;

private:
    std::uint32_t bits_ = 0;
};

constexpr ChangeSet operator|(Touched a, Touched b) { return ChangeSet(a) | ChangeSet(b); }

// What a kind of change touches (Results not included: the change point adds it).
ChangeSet TouchedBy(ChangeKind kind);

// True for the kinds that only affect the checks of the report, so the analysis need not run.
bool ReportOnly(ChangeKind kind);

// The number of the text that names the change in the undo and redo items
// ("добавление нагрузки").
int ChangeNameText(ChangeKind kind);

} // namespace kolvar::session
