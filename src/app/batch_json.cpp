#include "app/batch_json.h"

#include "analysis/diagram_sweep.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace kolvar::app {

namespace {

using analysis::DiagramKind;
using nlohmann::json;

constexpr const char* kKindNames[] = {"P", "U", "M", "Q", "N", "K", "S"};

// JSON has no infinity or NaN; such a value is written as null.
json Number(long double value)
{
    const double v = static_cast<double>(value);
    return std::isfinite(v) ? json(v) : json(nullptr);
}

json Point(const analysis::TPointValue& p) { return {{"X", p.X}, {"Value", Number(p.Value)}}; }

} // namespace

std::string AnalysisJson(const design::Session& session)
{
    const analysis::AnalysisResult& r = session.Result;
    const model::TS& section = session.Document.Section;
    json doc;
    doc["Calculated"] = r.Calculated;
    doc["L"] = r.L;
    doc["FSgn"] = r.FSgn;
    json init = json::array();
    for (const long double v : r.InitParams)
        init.push_back(Number(v));
    doc["InitParams"] = init;
    json reactions = json::array();
    for (const auto& p : r.SupportReactions)
        reactions.push_back(Point(p));
    doc["SupportReactions"] = reactions;
    json jumps = json::array();
    for (const auto& p : r.HingeJumps)
        jumps.push_back(Point(p));
    doc["HingeJumps"] = jumps;
    json ends = json::array();
    for (const auto& e : r.EndReactions)
        ends.push_back({{"X", e.X}, {"Q", Number(e.Q)}, {"M", Number(e.M)}});
    doc["EndReactions"] = ends;

    json extrema = json::object();
    for (const DiagramKind kind : analysis::kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        extrema[kKindNames[k]] = {{"Max", Point(r.MaxValue[k])}, {"Min", Point(r.MinValue[k])}};
    }
    doc["Extrema"] = extrema;
    doc["MaxRelProgib"] = Point(r.MaxRelProgib);

    // All seven diagrams at every point from the sums the run left there.
    const std::vector<analysis::PointSums> sums = r.SwitchPointSums();
    const analysis::SectionFactors factors(r.E, section);
    json points = json::array();
    for (std::size_t i = 0; i < r.SwitchPoints.size(); ++i) {
        const analysis::TSwitchPoint& p = r.SwitchPoints[i];
        json point = {{"X", p.X},         {"Node", p.Node != 0},   {"QZero", p.QZero != 0},
                      {"MZero", p.MZero != 0}, {"UZero", p.UZero != 0}};
        for (const DiagramKind kind : analysis::kAllDiagramKinds) {
            const analysis::TDiagValue v = analysis::DiagramAt(kind, sums[i], factors);
            point[kKindNames[static_cast<int>(kind)]] = {{"Left", Number(v.Left)},
                                                         {"Right", Number(v.Right)}};
        }
        points.push_back(std::move(point));
    }
    doc["SwitchPoints"] = points;
    return doc.dump(1);
}

} // namespace kolvar::app
