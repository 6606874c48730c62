#include "app/batch_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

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
    doc["InitParams"] = std::move(init);
    json reactions = json::array();
    for (const auto& p : r.SupportReactions)
        reactions.push_back(Point(p));
    doc["SupportReactions"] = std::move(reactions);
    json jumps = json::array();
    for (const auto& p : r.HingeJumps)
        jumps.push_back(Point(p));
    doc["HingeJumps"] = std::move(jumps);
    json ends = json::array();
    for (const auto& e : r.EndReactions)
        ends.push_back({{"X", e.X}, {"Q", Number(e.Q)}, {"M", Number(e.M)}});
    doc["EndReactions"] = std::move(ends);

    json extrema = json::object();
    for (const DiagramKind kind : analysis::kAllDiagramKinds) {
        const int k = static_cast<int>(kind);
        extrema[kKindNames[k]] = {{"Max", Point(r.MaxValue[k])}, {"Min", Point(r.MinValue[k])}};
    }
    doc["Extrema"] = std::move(extrema);
    doc["MaxRelProgib"] = Point(r.MaxRelProgib);

    json points = json::array();
    for (const analysis::TSwitchPoint& p : r.SwitchPoints) {
        json point = {{"X", p.X},         {"Node", p.Node != 0},   {"QZero", p.QZero != 0},
                      {"MZero", p.MZero != 0}, {"UZero", p.UZero != 0}};
        for (const DiagramKind kind : analysis::kAllDiagramKinds) {
            const analysis::TDiagValue v = r.Epur(kind, p.X, section);
            point[kKindNames[static_cast<int>(kind)]] = {{"Left", Number(v.Left)},
                                                         {"Right", Number(v.Right)}};
        }
        points.push_back(std::move(point));
    }
    doc["SwitchPoints"] = std::move(points);
    return doc.dump(1);
}

} // namespace kolvar::app
