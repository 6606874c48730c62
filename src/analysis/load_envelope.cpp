#include "analysis/load_envelope.h"

#include "analysis/calc_scheme.h"
#include "analysis/run_execute.h"
#include "model/error.h"
#include "model/load_groups.h"
#include "model/texts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kolvar::analysis {

namespace {

constexpr std::array<long double PointSums::*, kSumFieldCount> kEnvelopeFields = {
    &PointSums::QLeft,       &PointSums::QRight,       &PointSums::MLeft, &PointSums::MRight,
    &PointSums::EIThetaLeft, &PointSums::EIThetaRight, &PointSums::EIv};

// The boundaries of the spans: the left end, the supports, the right end.
std::vector<int> SpanBounds(const AnalysisResult& run)
{
    std::vector<int> bounds{0};
    for (const int x : run.SupportX)
        if (x > bounds.back())
            bounds.push_back(x);
    if (run.L > bounds.back())
        bounds.push_back(run.L);
    return bounds;
}

// The span (1-based) of a point load at x: a point on a support belongs to the span on its left.
int SpanOfPoint(const std::vector<int>& bounds, int x)
{
    for (std::size_t k = 1; k < bounds.size(); ++k)
        if (x <= bounds[k])
            return static_cast<int>(k);
    return static_cast<int>(bounds.size()) - 1;
}

// The part of a distributed load inside [a, b], or none.
std::optional<TDistLoad> PartWithin(const TDistLoad& load, int a, int b)
{
    const int x1 = std::max(load.X1, a);
    const int x2 = std::min(load.X2, b);
    if (x2 <= x1)
        return std::nullopt;
    const auto intensity = [&load](int x) {
        if (x == load.X1)
            return load.Q1;
        if (x == load.X2)
            return load.Q2;
        return load.Q1 + load.K * (static_cast<long double>(x) - load.X1) / 1000;
    };
    return TDistLoad{x1, x2, intensity(x1), intensity(x2), load.K};
}

void AppendTo(CalcEpur& to, const CalcEpur& from)
{
    to.FLoads.insert(to.FLoads.end(), from.FLoads.begin(), from.FLoads.end());
    to.MLoads.insert(to.MLoads.end(), from.MLoads.begin(), from.MLoads.end());
    to.QLoads.insert(to.QLoads.end(), from.QLoads.begin(), from.QLoads.end());
}

// Splits the loads of `from` by span into `spans` (index span − 1).
void AppendBySpan(std::vector<CalcEpur>& spans, const CalcEpur& from, const std::vector<int>& bounds)
{
    for (const TPointValue& force : from.FLoads)
        spans[static_cast<std::size_t>(SpanOfPoint(bounds, force.X) - 1)].FLoads.push_back(force);
    for (const TPointValue& moment : from.MLoads)
        spans[static_cast<std::size_t>(SpanOfPoint(bounds, moment.X) - 1)].MLoads.push_back(moment);
    for (const TDistLoad& load : from.QLoads)
        for (std::size_t k = 1; k < bounds.size(); ++k)
            if (const std::optional<TDistLoad> part = PartWithin(load, bounds[k - 1], bounds[k]))
                spans[k - 1].QLoads.push_back(*part);
}

bool HasLoads(const CalcEpur& epur)
{
    return !epur.FLoads.empty() || !epur.MLoads.empty() || !epur.QLoads.empty();
}

ReactionValues ReactionsOfRun(const AnalysisResult& r)
{
    ReactionValues values;
    values.reserve(r.SupportReactions.size() + 4);
    for (const TPointValue& reaction : r.SupportReactions)
        values.push_back(reaction.Value);
    for (const TEndReaction& end : r.EndReactions) {
        values.push_back(end.Q);
        values.push_back(end.M);
    }
    return values;
}

// A unit's contribution that is round-off of a zero is none: it must neither move the
// envelope nor name its span in an arrangement.
struct Floors {
    std::array<long double, kSumFieldCount> field{};
    long double reaction = 0;
};

void AddScaled(std::vector<PointSums>& to, long double factor, const std::vector<PointSums>& from)
{
    for (std::size_t i = 0; i < to.size(); ++i)
        to[i] = Combine(to[i], factor, from[i]);
}

} // namespace

long double& FieldOf(PointSums& sums, SumField field) { return sums.*kEnvelopeFields[static_cast<std::size_t>(field)]; }

long double FieldOf(const PointSums& sums, SumField field)
{
    return sums.*kEnvelopeFields[static_cast<std::size_t>(field)];
}

std::optional<EnvelopeExtreme> ExtremeOf(const LoadEnvelope& envelope, const EnvelopeSet& set, SumField left,
                                         SumField right, bool largest, int FSgn)
{
    // Shown largest is stored largest for Oy up, stored least for Oy down.
    const bool storedLargest = largest == (FSgn > 0);
    std::optional<EnvelopeExtreme> best;
    for (std::size_t i = 0; i < set.Base.size(); ++i)
        for (const SumField field : {left, right}) {
            const long double value = FSgn * FieldOf(storedLargest ? set.Max[i] : set.Min[i], field);
            if (!best || (largest ? value > best->Value : value < best->Value))
                best = EnvelopeExtreme{set.Base[i].X, value, i, field, {}};
        }
    if (best)
        best->Units = envelope.Arrangement(set, best->Point, best->Field, storedLargest);
    return best;
}

EnvelopeExtrema ExtremaOfEnvelope(const LoadEnvelope& envelope, const AnalysisResult& run, const model::TS& section)
{
    const SectionFactors factors(run.E, section);
    const auto extremaOf = [&](const std::vector<PointSums>& points) {
        if (points.empty())
            return DiagramExtrema{};
        return ExtremaOver(points, points.front(), factors, run.FSgn, run);
    };
    EnvelopeExtrema extrema;
    extrema.Points = envelope.ExtremeArrangementSums(envelope.Design);
    extrema.Design = extremaOf(extrema.Points);
    extrema.CharacteristicPoints = envelope.ExtremeArrangementSums(envelope.Characteristic);
    extrema.Characteristic = extremaOf(extrema.CharacteristicPoints);
    return extrema;
}

const DiagramExtrema& ShownExtrema(const AnalysisResult& run)
{
    return run.Envelope ? run.Envelope->Extrema.Design : static_cast<const DiagramExtrema&>(run);
}

long double DesignFactor(const model::LoadGroup& group) { return group.Gf.ToReal(); }

long double CharacteristicFactor(const model::LoadGroup& group) { return group.LongTerm.ToReal(); }

std::vector<std::size_t> LoadEnvelope::Arrangement(const EnvelopeSet& set, std::size_t index, SumField field,
                                                   bool largest) const
{
    std::vector<std::size_t> on;
    for (std::size_t u = 0; u < Responses.Units.size(); ++u) {
        const long double value = set.UnitFactor[u] * Responses.LiveValue(u, index, field);
        if (largest ? value > 0 : value < 0)
            on.push_back(u);
    }
    return on;
}

std::vector<std::size_t> LoadEnvelope::ReactionArrangement(const EnvelopeSet& set, std::size_t reaction,
                                                           bool largest) const
{
    std::vector<std::size_t> on;
    for (std::size_t u = 0; u < Responses.LiveReactions.size(); ++u) {
        const long double value = set.UnitFactor[u] * Responses.LiveReactions[u][reaction];
        if (largest ? value > 0 : value < 0)
            on.push_back(u);
    }
    return on;
}

PointSums LoadEnvelope::SumsOf(const EnvelopeSet& set, std::size_t index,
                               const std::vector<std::size_t>& arrangement) const
{
    PointSums sums = set.Base[index];
    for (const std::size_t u : arrangement)
        sums = Combine(sums, set.UnitFactor[u], Responses.LiveSums(u, index));
    return sums;
}

ReactionValues LoadEnvelope::ReactionsOf(const EnvelopeSet& set, const std::vector<std::size_t>& arrangement) const
{
    ReactionValues values = set.BaseReactions;
    for (const std::size_t u : arrangement)
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] += set.UnitFactor[u] * Responses.LiveReactions[u][k];
    return values;
}

std::vector<PointSums> LoadEnvelope::ExtremeArrangementSums(const EnvelopeSet& set) const
{
    // Per point one pass over the units marks, for each field and side, the units switched on
    // (bit u of that arrangement's mask); each distinct arrangement is then summed once, its
    // units in ascending order as SumsOf adds them.
    const std::size_t units = Responses.Units.size();
    const std::size_t words = (units + 63) / 64;
    constexpr std::size_t kArrangements = 2 * kSumFieldCount; // field f: 2f largest, 2f + 1 least
    std::vector<std::uint64_t> masks(kArrangements * words);
    std::array<std::size_t, kArrangements> distinct{};
    std::vector<PointSums> sums;
    sums.reserve(set.Base.size() * 2);
    for (std::size_t i = 0; i < set.Base.size(); ++i) {
        std::fill(masks.begin(), masks.end(), 0);
        const double* row = Responses.Live.data() + i * units * kSumFieldCount;
        for (std::size_t u = 0; u < units; ++u, row += kSumFieldCount) {
            const long double factor = set.UnitFactor[u];
            const std::uint64_t bit = std::uint64_t{1} << (u % 64);
            for (std::size_t f = 0; f < kSumFieldCount; ++f) {
                const long double value = factor * row[f];
                if (value > 0)
                    masks[(2 * f) * words + u / 64] |= bit;
                else if (value < 0)
                    masks[(2 * f + 1) * words + u / 64] |= bit;
            }
        }
        std::size_t count = 0;
        for (std::size_t k = 0; k < kArrangements; ++k) {
            const auto mask = masks.begin() + static_cast<std::ptrdiff_t>(k * words);
            const bool seen = std::any_of(distinct.begin(), distinct.begin() + static_cast<std::ptrdiff_t>(count),
                                          [&](std::size_t d) {
                                              return std::equal(mask, mask + static_cast<std::ptrdiff_t>(words),
                                                                masks.begin() + static_cast<std::ptrdiff_t>(d * words));
                                          });
            if (seen)
                continue;
            distinct[count++] = k;
            PointSums at = set.Base[i];
            for (std::size_t w = 0; w < words; ++w)
                for (std::uint64_t bits = mask[static_cast<std::ptrdiff_t>(w)]; bits != 0; bits &= bits - 1) {
                    const std::size_t u = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                    at = Combine(at, set.UnitFactor[u], Responses.LiveSums(u, i));
                }
            sums.push_back(at);
        }
    }
    return sums;
}

LoadEnvelope::ValueAt LoadEnvelope::At(const EnvelopeSet& set, int x, SumField field) const
{
    const std::vector<int> at{x};
    ValueAt value;
    const std::size_t permanent = Responses.PermanentGroups.size();
    for (std::size_t c = 0; c < Responses.Solved.size(); ++c) {
        const long double sum = FieldOf(Responses.Solved[c].PointSumsAt(at).front(), field);
        if (c < permanent) {
            const long double factor = set.BaseFactor[c];
            value.Max += factor * sum;
            value.Min += factor * sum;
            continue;
        }
        const std::size_t u = c - permanent;
        const long double part = set.UnitFactor[u] * sum;
        if (part > 0) {
            value.Max += part;
            value.MaxUnits.push_back(u);
        } else if (part < 0) {
            value.Min += part;
            value.MinUnits.push_back(u);
        }
    }
    return value;
}

std::string ArrangementText(const LoadEnvelope& envelope, const std::vector<model::LoadGroup>& groups,
                            const std::vector<std::size_t>& on)
{
    if (on.empty())
        return model::Txt(65897);
    std::string text;
    int group = 0;
    for (const std::size_t u : on) {
        const LiveUnit& unit = envelope.Responses.Units[u];
        const std::string& name = groups[static_cast<std::size_t>(unit.Group - 1)].Name;
        if (unit.Span == 0) {
            text += (text.empty() ? "" : "; ") + name;
            group = 0;
            continue;
        }
        if (unit.Group != group)
            text += (text.empty() ? "" : "; ") + name + ": " + model::Txt(65896) + std::to_string(unit.Span);
        else
            text += ", " + std::to_string(unit.Span);
        group = unit.Group;
    }
    return text;
}

PointSums UnitResponses::LiveSums(std::size_t unit, std::size_t point) const
{
    const double* v = Live.data() + (point * Units.size() + unit) * kSumFieldCount;
    using F = SumField;
    const auto at = [v](F field) { return static_cast<long double>(v[static_cast<std::size_t>(field)]); };
    return {Xs[point],       at(F::EIv),    at(F::EIThetaLeft), at(F::EIThetaRight),
            at(F::MLeft),    at(F::MRight), at(F::QLeft),       at(F::QRight)};
}

LoadEnvelope BuildLoadEnvelope(const model::TaskDocument& document, const AnalysisResult& run,
                               const model::TS& section)
{
    const std::vector<model::LoadGroup> groups = model::EffectiveGroups(document);
    const std::vector<int> bounds = SpanBounds(run);
    const std::size_t spanCount = bounds.size() - 1;

    // The loads of each group, unscaled; the self weight in group 1.
    std::vector<CalcEpur> ofGroup(groups.size());
    if (const std::string fault = model::LoadGroupsFault(document); !fault.empty())
        throw Error(fault);
    for (const model::LoadRow& row : document.LoadRows)
        AppendRowLoad(ofGroup[static_cast<std::size_t>(row.Group - 1)], row, document.Units);
    if (document.WeightSelf) {
        const long double q = SelfWeightIntensity(section, document.FSgn);
        ofGroup[0].QLoads.push_back({0, document.L, q, q, 0});
    }

    LoadEnvelope envelope;
    UnitResponses& responses = envelope.Responses;
    std::vector<CalcEpur> components; // the permanent groups, then the live units
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].Live)
            continue;
        responses.PermanentGroups.push_back(static_cast<int>(g + 1));
        components.push_back(ofGroup[g]);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g].Live || !HasLoads(ofGroup[g]))
            continue;
        if (!groups[g].Patterned) {
            responses.Units.push_back({static_cast<int>(g + 1), 0});
            components.push_back(ofGroup[g]);
            continue;
        }
        std::vector<CalcEpur> bySpan(spanCount);
        AppendBySpan(bySpan, ofGroup[g], bounds);
        for (std::size_t k = 0; k < spanCount; ++k)
            if (HasLoads(bySpan[k])) {
                responses.Units.push_back({static_cast<int>(g + 1), static_cast<int>(k + 1)});
                components.push_back(std::move(bySpan[k]));
            }
    }

    for (const TSwitchPoint& point : run.SwitchPoints)
        responses.Xs.push_back(point.X);

    // One set of equations, eliminated once, for every component.
    GirderEquations equations(run, run.LeftRestraint, run.RightRestraint);
    equations.Factor();
    const std::size_t permanentCount = responses.PermanentGroups.size();
    const std::size_t unitCount = responses.Units.size();
    const std::size_t pointCount = responses.Xs.size();
    responses.Live.resize(pointCount * unitCount * kSumFieldCount);
    std::vector<PointSums> sums; // each component's in turn, in the same storage
    responses.Solved.reserve(components.size());
    for (std::size_t c = 0; c < components.size(); ++c) {
        AnalysisResult component;
        component.L = run.L;
        component.E = run.E;
        component.FSgn = run.FSgn;
        component.SupportX = run.SupportX;
        component.HingeX = run.HingeX;
        AppendTo(component, components[c]);
        equations.Solve(component, section);
        SweepPoints(component, responses.Xs, sums);
        component.RoundOffFloor = RoundOffFloors(sums);
        component.SetExactValues(sums);
        ReactionValues reactions = ReactionsOfRun(component);
        responses.Solved.push_back(component);
        if (c < permanentCount) {
            responses.Permanent.push_back(sums);
            responses.PermanentReactions.push_back(std::move(reactions));
        } else {
            const std::size_t u = c - permanentCount;
            for (std::size_t i = 0; i < pointCount; ++i) {
                double* to = responses.Live.data() + (i * unitCount + u) * kSumFieldCount;
                for (std::size_t f = 0; f < kSumFieldCount; ++f)
                    to[f] = static_cast<double>(FieldOf(sums[i], static_cast<SumField>(f)));
            }
            responses.LiveReactions.push_back(std::move(reactions));
        }
    }

    // Reactions below 2^-40 of the largest are round-off of a zero.
    long double largestReaction = 0;
    for (const auto* list : {&responses.PermanentReactions, &responses.LiveReactions})
        for (const ReactionValues& values : *list)
            for (const long double value : values)
                largestReaction = std::fmax(largestReaction, std::fabs(value));
    const long double reactionFloor = RoundOffFloorOf(largestReaction);
    for (auto* list : {&responses.PermanentReactions, &responses.LiveReactions})
        for (ReactionValues& values : *list)
            for (long double& value : values)
                if (std::fabs(value) <= reactionFloor)
                    value = 0;

    const std::size_t reactionCount = run.SupportX.size() + 4;
    const auto buildSet = [&](EnvelopeSet& set, long double (*factorOf)(const model::LoadGroup&)) {
        set.Base.assign(responses.Xs.size(), PointSums{});
        for (std::size_t i = 0; i < responses.Xs.size(); ++i)
            set.Base[i].X = responses.Xs[i];
        set.BaseReactions.assign(reactionCount, 0);
        for (std::size_t p = 0; p < permanentCount; ++p) {
            const long double factor = factorOf(groups[static_cast<std::size_t>(responses.PermanentGroups[p] - 1)]);
            set.BaseFactor.push_back(factor);
            AddScaled(set.Base, factor, responses.Permanent[p]);
            for (std::size_t k = 0; k < reactionCount; ++k)
                set.BaseReactions[k] += factor * responses.PermanentReactions[p][k];
        }
        for (const LiveUnit& unit : responses.Units)
            set.UnitFactor.push_back(factorOf(groups[static_cast<std::size_t>(unit.Group - 1)]));
        set.Max = set.Base;
        set.Min = set.Base;
        set.MaxReactions = set.BaseReactions;
        set.MinReactions = set.BaseReactions;
        for (std::size_t i = 0; i < pointCount; ++i) {
            const double* row = responses.Live.data() + i * unitCount * kSumFieldCount;
            for (std::size_t u = 0; u < unitCount; ++u, row += kSumFieldCount)
                for (std::size_t f = 0; f < kSumFieldCount; ++f) {
                    const long double value = set.UnitFactor[u] * row[f];
                    if (value > 0)
                        FieldOf(set.Max[i], static_cast<SumField>(f)) += value;
                    else if (value < 0)
                        FieldOf(set.Min[i], static_cast<SumField>(f)) += value;
                }
        }
        for (std::size_t u = 0; u < unitCount; ++u) {
            const long double factor = set.UnitFactor[u];
            for (std::size_t k = 0; k < reactionCount; ++k) {
                const long double value = factor * responses.LiveReactions[u][k];
                if (value > 0)
                    set.MaxReactions[k] += value;
                else if (value < 0)
                    set.MinReactions[k] += value;
            }
        }
    };
    buildSet(envelope.Design, DesignFactor);
    buildSet(envelope.Characteristic, CharacteristicFactor);
    envelope.Extrema = ExtremaOfEnvelope(envelope, run, section);
    return envelope;
}

} // namespace kolvar::analysis
