#include "analysis/run_execute.h"

#include "analysis/calc_scheme.h"
#include "analysis/load_envelope.h"
#include "analysis/mechanism.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/load_groups.h"
#include "model/number_text.h"
#include "model/units.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace kolvar::analysis {

namespace {

using model::DisplayUnits;
using model::LoadKind;
using model::LoadRow;

int CoordinateToMM(const std::string& text, const DisplayUnits& units)
{
    return model::CurrToMM(model::TextToFixed(text), units);
}

const std::string& SubItem(const LoadRow& row, std::size_t index)
{
    if (index >= row.SubItems.size())
        throw Error(model::Format(model::Txt(65673), {row.Caption}));
    return row.SubItems[index];
}

std::vector<int> SortedCoordinates(const model::SortedTextList& items, const DisplayUnits& units)
{
    std::vector<int> xs;
    xs.reserve(items.Count());
    for (const std::string& text : items.Items())
        xs.push_back(CoordinateToMM(text, units));
    std::sort(xs.begin(), xs.end());
    return xs;
}

void AddNodes(AnalysisResult& r)
{
    std::vector<TSwitchPoint> nodes;
    nodes.reserve(2 + r.SupportX.size() + r.HingeX.size() + r.FLoads.size() + r.MLoads.size() +
                  2 * r.QLoads.size());
    const auto node = [&nodes](int x) { nodes.push_back({x, 1, 0, 0, 0}); };
    node(0);
    node(r.L);
    for (const int x : r.SupportX)
        node(x);
    for (const int x : r.HingeX)
        node(x);
    for (const TPointValue& force : r.FLoads)
        node(force.X);
    for (const TPointValue& moment : r.MLoads)
        node(moment.X);
    for (const TDistLoad& load : r.QLoads) {
        node(load.X1);
        node(load.X2);
    }
    r.SwitchPoints.clear();
    MergeSwitchPoints(r.SwitchPoints, std::move(nodes));
}

// Empty when the task is within the limits of the analysis, else the refusal.
std::string CheckSize(const model::TaskDocument& document)
{
    const std::size_t nodes = document.Supports.Count() + document.Hinges.Count();
    if (nodes <= static_cast<std::size_t>(model::kMaxSupportsAndHinges) &&
        document.LoadRows.size() <= static_cast<std::size_t>(model::kMaxLoads))
        return {};
    return model::Format(model::Txt(65402),
                         {static_cast<std::int64_t>(nodes), static_cast<std::int64_t>(document.LoadRows.size()),
                          model::kMaxSupportsAndHinges, model::kMaxLoads});
}

// The cursor comes back however the run ends.
class BusyScope {
public:
    explicit BusyScope(RunObserver* observer) : observer_(observer)
    {
        if (observer_)
            observer_->RunStarted();
    }
    ~BusyScope()
    {
        if (observer_)
            observer_->RunFinished();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RunObserver* observer_;
};

} // namespace

void AppendRowLoad(CalcEpur& r, const LoadRow& row, const DisplayUnits& units, long double factor)
{
    const int X1 = CoordinateToMM(SubItem(row, 0), units);
    switch (row.ImageIndex) {
    case static_cast<int>(LoadKind::F):
        r.FLoads.push_back({X1, factor * model::ForceToKN(model::TextToReal(row.Caption), units)});
        return;
    case static_cast<int>(LoadKind::M):
        r.MLoads.push_back({X1, factor * model::MomentToKNm(model::TextToReal(row.Caption), units)});
        return;
    case static_cast<int>(LoadKind::Q): {
        const int X2 = CoordinateToMM(SubItem(row, 1), units);
        const long double q = factor * model::DistToKNPerM(model::TextToReal(row.Caption), units);
        r.QLoads.push_back({X1, X2, q, q, 0});
        return;
    }
    case static_cast<int>(LoadKind::QTR): {
        const int X2 = CoordinateToMM(SubItem(row, 1), units);
        const auto [value1, value2] = model::ParseTwoValues(row.Caption);
        const long double Q1 = factor * model::DistToKNPerM(value1, units);
        const long double Q2 = factor * model::DistToKNPerM(value2, units);
        if (X2 == X1)
            throw Error(model::Txt(65674));
        const long double K = (Q2 - Q1) / (static_cast<long double>(X2) - X1) * 1000;
        r.QLoads.push_back({X1, X2, Q1, Q2, K});
        return;
    }
    default:
        throw Error(model::Format(model::Txt(65675), {row.ImageIndex}));
    }
}

long double SelfWeightIntensity(const model::TS& section, int FSgn)
{
    return -section.Q.ToReal() * FSgn / kKgfPerKN;
}

void RunExecute(AnalysisResult& result, const model::TaskDocument& document,
                state::Messages& messages, RunObserver* observer)
{
    const BusyScope busy(observer);
    AnalysisResult& r = result;
    r.Calculated = false;
    r.ClearArrays();
    r.SupportX.clear();
    r.HingeX.clear();
    r.SwitchPoints.clear();
    r.PointValues.clear();
    r.EndReactions.clear();
    r.Accuracy = {};
    r.RoundOffFloor = {};
    r.Envelope.reset();
    r.L = document.L;
    r.FSgn = document.FSgn;
    r.E = document.E;

    if (const std::string refusal = CheckSize(document); !refusal.empty()) {
        messages.ConS(refusal, state::TextStyle::Bold, state::clRed);
        if (observer)
            observer->DiagramsChanged();
        return;
    }

    const DisplayUnits& units = document.Units;
    // With load groups the run is the design set with every load on; without, the loads as
    // they stand.
    const bool grouped = model::HasLoadGroups(document);
    const std::vector<model::LoadGroup> groups = model::EffectiveGroups(document);
    if (grouped) {
        if (const std::string fault = model::LoadGroupsFault(document); !fault.empty()) {
            messages.ConS(model::Txt(65672) + fault, state::TextStyle::Bold, state::clRed);
            return;
        }
    }
    const auto factorOf = [&](int group) {
        return grouped ? DesignFactor(groups[static_cast<std::size_t>(group - 1)]) : 1.0L;
    };
    try {
        for (const LoadRow& row : document.LoadRows)
            AppendRowLoad(r, row, units, factorOf(row.Group));
    } catch (const std::exception& error) {
        messages.ConS(model::Txt(65672) + error.what(),
                      state::TextStyle::Bold, state::clRed);
        return;
    }

    const model::TS& section = document.Section;
    if (document.WeightSelf) {
        const long double q = factorOf(1) * SelfWeightIntensity(section, document.FSgn);
        r.QLoads.push_back({0, document.L, q, q, 0});
    }

    try {
        // The list texts are written with the current separator; a text from elsewhere
        // is read with either.
        r.SupportX = SortedCoordinates(document.Supports, units);
        r.HingeX = SortedCoordinates(document.Hinges, units);
    } catch (const std::exception& error) {
        messages.ConSError(error.what());
        return;
    }

    AddNodes(r);

    const int left = model::Restraint(document.LeftFixing());
    const int right = model::Restraint(document.RightFixing());
    if (IsMechanism(r.L, left, right, r.SupportX, r.HingeX)) {
        messages.ConS(MechanismMessage(), state::TextStyle::Bold, state::clRed);
    } else {
        std::string error = CalcScheme(r, left, right, section);
        {
            if (!r.FindExtremes(section))
                error = model::Txt(65671) + " ";
            r.Accuracy.LargestDeflection = MaxAbs(r.MaxOf(DiagramKind::P), r.MinOf(DiagramKind::P));
            if (error.empty() && grouped) {
                try {
                    r.Envelope = std::make_shared<const LoadEnvelope>(BuildLoadEnvelope(document, r, section));
                } catch (const std::exception& failure) {
                    error = model::Txt(65677) + " " + failure.what();
                }
            }
            if (!error.empty()) {
                messages.ConSError("\r\n" + error);
                r.EndReactions.clear();
            } else {
                r.Calculated = true;
            }
        }
    }
    if (observer)
        observer->DiagramsChanged();
}

void RunExecuteOutResult(AnalysisResult& result, const model::TaskDocument& document,
                         state::Messages& messages, const OutResultStep& outResult,
                         RunObserver* observer)
{
    RunExecute(result, document, messages, observer);
    if (outResult)
        outResult();
}

} // namespace kolvar::analysis
