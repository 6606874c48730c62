#pragma once

#include "model/fixed_point.h"
#include "model/scheme.h"
#include "model/sorted_text_list.h"
#include "model/units.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace kolvar::model {

// Which thickness of a rolled section Ry is looked up by: the flange (the steel code's note
// for shapes), or the web as the first versions did, kept for comparing with old results.
enum class RyThickness { Flange, Web };
// "flange" and "web": the words of the settings file, the task file, the options grid and the
// command line.
std::string RyThicknessWord(RyThickness rule);
std::optional<RyThickness> RyThicknessOfWord(std::string_view word);

// The steel code the section is checked by: SNiP II-23-81* (the checks of the first
// versions, the default of their tasks) or SP 16.13330.2017.
enum class DesignCode { Snip, Sp16 };
// "snip" and "sp16": the words of the task file, the settings file and the command line.
std::string DesignCodeWord(DesignCode code);
std::optional<DesignCode> DesignCodeOfWord(std::string_view word);
// The code's name as the report and the page show it, e.g. "СП 16.13330.2017".
std::string DesignCodeName(DesignCode code);
// The deflection limit: the fixed span/n of the first versions, or by span length after the
// loads code's table (each span, a cantilever with twice its reach).
enum class DeflectionLimitRule { FixedRatio, BySpan };
// "n" and "sp20": the words of the task file.
std::string DeflectionRuleWord(DeflectionLimitRule rule);
std::optional<DeflectionLimitRule> DeflectionRuleOfWord(std::string_view word);

// What holds one flange of the girder against lateral buckling besides the supports and the
// clamped ends: nothing, a continuous rigid deck resting on it, or braces at points.
enum class FlangeRestraintKind { None, Deck, Braces };
struct FlangeRestraint {
    FlangeRestraintKind Kind = FlangeRestraintKind::None;
    std::vector<int> Braces; // mm, ascending, no two equal; read only when Kind is Braces
    bool operator==(const FlangeRestraint&) const = default;
};
// The flange the loads are applied to.
enum class LoadLevel { Top, Bottom };
// The input of the lateral-torsional stability check of the girder.
struct StabilityInput {
    bool Check = true;
    FlangeRestraint Top;
    FlangeRestraint Bottom;
    LoadLevel Level = LoadLevel::Top;
    bool operator==(const StabilityInput&) const = default;
};

// A line "Key=Value" of a task file that this version does not read: kept and written back.
struct NamedLine {
    std::string Key;
    std::string Value;
    bool operator==(const NamedLine&) const = default;
};

// A load group: how its loads enter the design set (× Gf) and the characteristic set
// (× LongTerm), and whether a live group is placed span by span where it does most harm.
struct LoadGroup {
    std::string Name;
    bool Live = false;
    Fixed Gf = Fixed::FromRaw(Fixed::kScale);       // γf
    Fixed LongTerm = Fixed::FromRaw(Fixed::kScale); // long-term fraction, 0 … 1
    bool Patterned = false;                         // live only: each span on or off
    bool operator==(const LoadGroup&) const = default;
};

// One row of the load list: what the list shows, in the document's display units.
struct LoadRow {
    int ImageIndex = 0;                // the LoadKind number
    std::string Caption;               // value; for QTR "value1 : value2"
    std::vector<std::string> SubItems; // [0] X1, [1] X2 for Q and QTR, "-" for F and M
    int Group = 1;                     // number of its load group, 1 … Groups count
    bool operator==(const LoadRow&) const = default;
};

// The task as the window shows it. Loads, supports and hinges are kept as the texts of the
// lists, written in `Units`; the analysis reads the scheme back from these texts on every
// run, so a value carries exactly the decimals that its text shows. Widgets display this
// object through models and never keep a second copy.
struct TaskDocument {
    // The three title edits.
    std::string KolvarProject;
    std::string KolvarObject;
    std::string KolvarStructure;

    int L = 6000; // mm
    int LeftFixingIndex = static_cast<int>(FixingKind::Hinged);
    int RightFixingIndex = static_cast<int>(FixingKind::Hinged);
    SortedTextList Supports; // coordinates in Units.LengthUnit
    SortedTextList Hinges;
    std::vector<LoadRow> LoadRows; // in the order entered
    bool WeightSelf = false;      // check box cbWeightSelf
    bool DoubleSection = false;   // check box cbX2
    TS Section;
    int E = 206000;                   // MPa
    Fixed gC = Fixed::FromRaw(8000);  // γc
    int Progib = 250;                 // n of span/n
    int FSgn = 1;                     // +1 Oy up, −1 Oy down
    DisplayUnits Units;
    RyThickness RyBy = RyThickness::Flange;
    DesignCode Code = DesignCode::Snip;
    bool Plastic = false; // plastic reserve of class 2 sections under static load (SP 16 only)
    DeflectionLimitRule DeflectionRule = DeflectionLimitRule::FixedRatio;
    StabilityInput Stability;
    // The load groups; group 1 is permanent and holds the self weight. Empty: the one
    // permanent group with γf = 1 of a task without groups.
    std::vector<LoadGroup> Groups;
    std::vector<NamedLine> OtherNamedLines; // the task file's keys we do not know, in order

    void AppendLoadRow(LoadRow row) { LoadRows.push_back(std::move(row)); }
    // Throw std::out_of_range for a bad index.
    void ReplaceLoadRow(std::size_t index, LoadRow row);
    void RemoveLoadRow(std::size_t index);
    // Removes several rows at once (a multiple selection); indexes in any order.
    void RemoveLoadRows(std::vector<std::size_t> indexes);
    void ClearLoadRows() { LoadRows.clear(); }

    FixingKind LeftFixing() const { return FixingFromIndex(LeftFixingIndex); }
    FixingKind RightFixing() const { return FixingFromIndex(RightFixingIndex); }

    bool operator==(const TaskDocument&) const = default;
};

} // namespace kolvar::model
