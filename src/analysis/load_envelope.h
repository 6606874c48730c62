#pragma once

#include "analysis/analysis_result.h"
#include "analysis/diagram_sweep.h"
#include "model/task_document.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The envelope of a girder under load groups. The girder is linear and its equations depend
// only on its geometry, so every arrangement of the live loads is a sum of the responses to
// the permanent loads G and to each live unit Uᵢ alone (a live group on one span, or a whole
// unpatterned live group): max E = G + Σ max(0, Uᵢ), min E = G + Σ min(0, Uᵢ), the extreme
// arrangement being {i : Uᵢ > 0} (or < 0). N + 1 solutions on one elimination give the exact
// extremes over all 2^N arrangements.
namespace kolvar::analysis {

// The values of the sums that the envelope takes, in this order.
enum class SumField { QLeft = 0, QRight, MLeft, MRight, EIThetaLeft, EIThetaRight, EIv };
inline constexpr std::size_t kSumFieldCount = 7;
long double& FieldOf(PointSums& sums, SumField field);
long double FieldOf(const PointSums& sums, SumField field);

// One live unit: group number (1-based, as in the task) and span (1-based from the left end;
// 0 for a whole group that is not patterned).
struct LiveUnit {
    int Group = 0;
    int Span = 0;
    bool operator==(const LiveUnit&) const = default;
};

// Leaves the elements of a resized vector uninitialised: a block that is written whole at
// once need not be cleared first (megabytes for a long girder).
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// The reactions in a fixed order: each support's R (kN), then Q₀, M₀ at the left end and
// −Q(L), −M(L) at the right end (as EndReactions).
using ReactionValues = std::vector<long double>;

// The responses of a girder to its permanent loads and to each live unit, unscaled by any
// set: the scales of a set are per group.
struct UnitResponses {
    std::vector<int> Xs;                     // the points, ascending
    std::vector<LiveUnit> Units;
    std::vector<int> PermanentGroups;              // the permanent groups' numbers
    std::vector<std::vector<PointSums>> Permanent; // [permanent group][point], factor 1
    // [point][unit][field in SumField's order], factor 1. A double keeps 16 digits of each
    // response, far more than any value shown or checked, in half the memory: a hundred spans
    // hold a hundred units at a few thousand points.
    std::vector<double, UninitialisedAllocator<double>> Live;
    std::vector<ReactionValues> PermanentReactions; // [permanent group]
    std::vector<ReactionValues> LiveReactions;      // [unit]

    long double LiveValue(std::size_t unit, std::size_t point, SumField field) const
    {
        return Live[(point * Units.size() + unit) * kSumFieldCount + static_cast<std::size_t>(field)];
    }
    // The sums of unit `unit` alone at point `point`.
    PointSums LiveSums(std::size_t unit, std::size_t point) const;

    // Each permanent group, then each unit, solved alone (factor 1): their sums anywhere.
    std::vector<AnalysisResult> Solved;
};

// One set of factors (design: γf; characteristic: the long-term fractions) applied to the
// responses, with its envelope.
struct EnvelopeSet {
    std::vector<PointSums> Base;         // the permanent loads of the set
    std::vector<long double> BaseFactor; // per permanent group: its factor in this set
    std::vector<long double> UnitFactor; // per unit: the factor of its group in this set
    std::vector<PointSums> Max, Min;     // at Xs, field by field
    ReactionValues BaseReactions, MaxReactions, MinReactions;
};

// What the checks and the diagrams read of an envelope: the extrema of the design set over
// the sums of the arrangements that make a value extreme (each with its concomitant values),
// those sums, and the same of the characteristic set for the deflection.
struct EnvelopeExtrema {
    DiagramExtrema Design;
    std::vector<PointSums> Points;
    DiagramExtrema Characteristic;
    std::vector<PointSums> CharacteristicPoints;
};

struct LoadEnvelope {
    UnitResponses Responses;
    EnvelopeSet Design;
    EnvelopeSet Characteristic;
    // Of the section the envelope was built for.
    EnvelopeExtrema Extrema;

    // The units switched on where `field` at point `index` of `set` is largest (or least).
    std::vector<std::size_t> Arrangement(const EnvelopeSet& set, std::size_t index, SumField field, bool largest) const;
    std::vector<std::size_t> ReactionArrangement(const EnvelopeSet& set, std::size_t reaction, bool largest) const;
    // The sums at point `index` with the units of `arrangement` on: the concomitant values.
    PointSums SumsOf(const EnvelopeSet& set, std::size_t index, const std::vector<std::size_t>& arrangement) const;
    ReactionValues ReactionsOf(const EnvelopeSet& set, const std::vector<std::size_t>& arrangement) const;
    // For each point, the sums of every arrangement that makes one of its fields extreme,
    // in the order of the points: the extremes of the diagrams over them are the envelope's,
    // and each carries the concomitant values of its own arrangement.
    std::vector<PointSums> ExtremeArrangementSums(const EnvelopeSet& set) const;

    // The largest and least value of `field` of `set` at any x on the girder, each with its
    // units switched on (as Arrangement at a point).
    struct ValueAt {
        long double Max = 0, Min = 0;
        std::vector<std::size_t> MaxUnits, MinUnits;
    };
    ValueAt At(const EnvelopeSet& set, int x, SumField field) const;
};

// The largest (or least) value shown along the Oy axis in force (stored × FSgn) of one
// quantity over both sides of every point, where it stands and the units switched on there.
struct EnvelopeExtreme {
    int X = 0;
    long double Value = 0;
    std::size_t Point = 0;
    SumField Field = SumField::QLeft;
    std::vector<std::size_t> Units;
};
// `left` and `right`: the two sides of the quantity (one field twice for EIv). None without points.
std::optional<EnvelopeExtreme> ExtremeOf(const LoadEnvelope& envelope, const EnvelopeSet& set, SumField left,
                                         SumField right, bool largest, int FSgn);


EnvelopeExtrema ExtremaOfEnvelope(const LoadEnvelope& envelope, const AnalysisResult& run, const model::TS& section);

// The extrema the diagrams show and mark: the design set's envelope with load groups, the
// run's own without.
const DiagramExtrema& ShownExtrema(const AnalysisResult& run);

// The units of an arrangement as the report and the hint name them: the spans of each
// patterned group ("Временная 1: пролёты 1, 3"), the names of whole groups; "без временных
// нагрузок" when none is on.
std::string ArrangementText(const LoadEnvelope& envelope, const std::vector<model::LoadGroup>& groups,
                            const std::vector<std::size_t>& on);

// The factor of each group in the design set (γf) and in the characteristic set.
long double DesignFactor(const model::LoadGroup& group);
long double CharacteristicFactor(const model::LoadGroup& group);

// The envelope of `document` on the solved run `run` (its geometry, restraints and points),
// with the self weight of `section` in group 1. Throws kolvar::Error when a load row does not
// read or the equations fail.
LoadEnvelope BuildLoadEnvelope(const model::TaskDocument& document, const AnalysisResult& run,
                               const model::TS& section);

} // namespace kolvar::analysis
