#include "app/batch_json.h"

#include "analysis/diagram_sweep.h"
#include "analysis/load_envelope.h"
#include "design/ry_by_flange.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvar::app {

namespace {

using analysis::DiagramKind;

constexpr const char* kKindNames[] = {"P", "U", "M", "Q", "N", "K", "S"};

// A JSON text written straight into a string, indented by one blank a level, keys in the
// order the caller gives (here: sorted, as a JSON object library would keep them). Writing
// it directly keeps a large result from costing more than the analysis itself.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The next member of the current object.
    void Key(std::string_view key)
    {
        Separate();
        std::array<char, 40> quoted{}; // the keys are short plain ASCII names
        const std::size_t length = std::min(key.size(), quoted.size() - 4);
        quoted[0] = '"';
        std::copy_n(key.data(), length, quoted.data() + 1);
        std::copy_n("\": ", 3, quoted.data() + 1 + length);
        out_.append(quoted.data(), length + 4);
        afterKey_ = true;
    }
    void Bool(bool value) { Value(value ? "true" : "false"); }
    void Int(long long value)
    {
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        Value(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    }
    void Null() { Value("null"); }
    // A UTF-8 text with the characters JSON reserves escaped.
    void String(std::string_view text)
    {
        std::string quoted = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                quoted += '\\';
                quoted += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escape{};
                std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
                quoted += escape.data();
            } else {
                quoted += c;
            }
        }
        Value(quoted + '"');
    }
    // A real; JSON has no infinity or NaN, such a value is written as null.
    void Real(long double value)
    {
        Separate();
        AppendReal(value);
    }
    // The members of an object written as they stand, after its first line break: for the
    // many objects of one fixed shape, whose separators and indentation are known.
    void Raw(std::string_view text)
    {
        out_ += text;
        empty_.back() = false;
    }
    // A real or an integer after Raw text.
    void RawReal(long double value) { AppendReal(value); }
    void RawInt(long long value)
    {
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    }
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    // From now on the text goes to `sink` in pieces of about `piece` bytes (Drain), so that
    // a large result never stands in memory whole.
    void StreamTo(std::ostream& sink, std::size_t piece)
    {
        sink_ = &sink;
        piece_ = piece;
        out_.reserve(piece + 4096);
    }
    // Passes the text written so far on to the sink once it makes a piece.
    void Drain()
    {
        if (sink_ && out_.size() >= piece_) {
            sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
            out_.clear();
        }
    }
    // The rest of the text to the sink.
    void Finish()
    {
        if (sink_) {
            sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
            out_.clear();
        }
    }
    std::string Text() && { return std::move(out_); }

private:
    // The shortest text that reads back as the double (with ".0" where it would read as an
    // integer). Diagrams repeat their values (both sides of most points, mirrored halves,
    // constant stretches), so the texts of recent values are kept by their bits.
    void AppendReal(long double value)
    {
        const double v = static_cast<double>(value);
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        CachedReal& cached = realCache_[(bits ^ (bits >> 29) ^ (bits >> 43)) % realCache_.size()];
        if (cached.length == 0 || cached.bits != bits) {
            char* const first = cached.text.data();
            const auto [end, ec] = std::to_chars(first, first + 26, v);
            char* last = ec == std::errc() ? end : first;
            if (std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of(".e") ==
                std::string_view::npos) {
                *last++ = '.'; // a real stays a real for the reader
                *last++ = '0';
            }
            cached.bits = bits;
            cached.length = static_cast<unsigned char>(last - first);
        }
        out_.append(cached.text.data(), cached.length);
    }
    struct CachedReal {
        std::uint64_t bits = 0;
        unsigned char length = 0; // 0: nothing kept yet
        std::array<char, 31> text{};
    };

    void Separate()
    {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!empty_.empty()) {
            // The comma (not before the first member), the line break and the indentation
            // in one append.
            const std::string_view breaks = LineBreak(empty_.size());
            out_.append(empty_.back() ? breaks.substr(1) : breaks);
            empty_.back() = false;
        }
    }
    // ",\n" and one blank per open level.
    static std::string_view LineBreak(std::size_t depth)
    {
        static constexpr std::string_view kBreak = ",\n                                ";
        return kBreak.substr(0, 2 + std::min(depth, kBreak.size() - 2));
    }
    void Value(std::string_view text)
    {
        Separate();
        out_ += text;
    }
    void Open(char bracket)
    {
        Separate();
        out_ += bracket;
        empty_.push_back(true);
    }
    void Close(char bracket)
    {
        const bool wasEmpty = empty_.back();
        empty_.pop_back();
        if (!wasEmpty)
            out_.append(LineBreak(empty_.size()).substr(1));
        out_ += bracket;
    }

    std::string out_;
    std::vector<char> empty_; // per open level: nothing written in it yet
    bool afterKey_ = false;
    std::ostream* sink_ = nullptr;
    std::size_t piece_ = 0;
    std::vector<CachedReal> realCache_ = std::vector<CachedReal>(512);
};

void Point(JsonWriter& w, const analysis::TPointValue& p)
{
    w.BeginObject();
    w.Key("Value");
    w.Real(p.Value);
    w.Key("X");
    w.Int(p.X);
    w.EndObject();
}

void Points(JsonWriter& w, const std::vector<analysis::TPointValue>& points)
{
    w.BeginArray();
    for (const auto& p : points)
        Point(w, p);
    w.EndArray();
}

// The section in force: its names, the five numbers, the geometry (null where unknown), Ry
// and the thickness it was taken by (null for a grade that takes none). Keys in byte order.
void SectionObject(JsonWriter& w, const session::Session& session)
{
    const model::TaskDocument& doc = session.Document;
    const model::TS& section = doc.Section;
    const design::RyLookup ry = design::RyOfSection(session.Steel, section, doc.DoubleSection, doc.RyBy, doc.Code);
    std::vector<std::pair<std::string, std::function<void()>>> members = {
        {"Jx", [&] { w.Real(section.Jx.ToReal()); }},
        {"Name", [&] { w.String(section.Name); }},
        {"Q", [&] { w.Real(section.Q.ToReal()); }},
        {"Ry", [&] { w.Int(ry.Ry); }},
        {"RyBy", [&] { w.String(model::RyThicknessWord(doc.RyBy)); }},
        {"RyThickness", [&] {
             if (ry.Basis == design::RyBasis::None)
                 w.Null();
             else
                 w.Real(ry.Thickness.ToReal());
         }},
        {"SortName", [&] { w.String(section.SortName); }},
        {"Sx", [&] { w.Real(section.Sx.ToReal()); }},
        {"Wx", [&] { w.Real(section.Wx.ToReal()); }},
        {"tw", [&] { w.Real(section.Tst.ToReal()); }},
    };
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i) {
        const model::GeometryColumn column = model::GeometryColumnAt(i);
        members.emplace_back(std::string(model::ColumnInfo(column).Key), [&w, &section, column] {
            if (const std::optional<model::Fixed>& value = section.Geometry[column])
                w.Real(value->ToReal());
            else
                w.Null();
        });
    }
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    w.BeginObject();
    for (const auto& [key, value] : members) {
        w.Key(key);
        value();
    }
    w.EndObject();
}

const char* CheckStatusWord(design::CheckStatus status)
{
    switch (status) {
    case design::CheckStatus::Evaluated:
        return "Evaluated";
    case design::CheckStatus::NotApplicable:
        return "NotApplicable";
    case design::CheckStatus::NoData:
        return "NoData";
    }
    return "";
}

// The checks of the current section: each with its numbers (null where not evaluated), the
// governing one by its Id and the verdict. Keys in byte order.
void DesignObject(JsonWriter& w, const session::Session& session)
{
    const design::DesignResult& design = session.Design;
    w.BeginObject();
    w.Key("Checks");
    w.BeginArray();
    for (const design::Check& check : design.Checks) {
        const bool evaluated = check.Status == design::CheckStatus::Evaluated;
        const auto number = [&](long double value) { evaluated ? w.Real(value) : w.Null(); };
        w.BeginObject();
        w.Key("Capacity");
        number(check.Capacity);
        w.Key("Clause");
        w.String(check.Clause);
        w.Key("Demand");
        number(check.Demand);
        w.Key("Id");
        w.String(check.Id);
        if (check.PhiB) {
            w.Key("PhiB");
            w.Real(*check.PhiB);
        }
        w.Key("Ratio");
        number(check.Ratio());
        if (check.Segment) {
            // The part of the girder a stability check concerns, mm.
            w.Key("Segment");
            w.BeginArray();
            w.Int(check.Segment->first);
            w.Int(check.Segment->second);
            w.EndArray();
        }
        w.Key("Status");
        w.String(CheckStatusWord(check.Status));
        w.Key("Unit");
        // A deflection is a fraction of its span.
        w.String(check.Unit == design::CheckUnit::Stress ? "MPa" : "span");
        w.Key("X");
        if (check.X)
            w.Int(*check.X);
        else
            w.Null();
        w.EndObject();
    }
    w.EndArray();
    w.Key("Code");
    w.String(model::DesignCodeWord(session.Document.Code));
    w.Key("Governing");
    if (const design::Check* governing = design.GoverningCheck())
        w.String(governing->Id);
    else
        w.Null();
    w.Key("Passes");
    w.Bool(design.Passes());
    w.Key("Ry");
    if (design.Ry > 0)
        w.Int(design.Ry);
    else
        w.Null();
    w.Key("Steel");
    w.String(design::GradeName(session.Steel, session.Document.Code));
    w.EndObject();
}

// The diagram kinds in the byte order of their names.
constexpr std::array<DiagramKind, 7> SortedKinds()
{
    return {DiagramKind::K, DiagramKind::M, DiagramKind::N, DiagramKind::P, DiagramKind::Q, DiagramKind::S,
            DiagramKind::U};
}

// The envelope over the arrangements of the live loads: M and Q of the design set, the
// deflection P (EI·v) of the characteristic set; each extreme with its X, value and units on
// (Spans: the span of each, 0 for a whole group; Groups: the group of each).
void EnvelopeObject(JsonWriter& w, const analysis::LoadEnvelope& envelope, int FSgn)
{
    using analysis::SumField;
    const auto extreme = [&](const analysis::EnvelopeSet& set, SumField left, SumField right, bool largest) {
        const std::optional<analysis::EnvelopeExtreme> e = analysis::ExtremeOf(envelope, set, left, right, largest, FSgn);
        w.BeginObject();
        w.Key("Groups");
        w.BeginArray();
        if (e)
            for (const std::size_t u : e->Units)
                w.Int(envelope.Responses.Units[u].Group);
        w.EndArray();
        w.Key("Spans");
        w.BeginArray();
        if (e)
            for (const std::size_t u : e->Units)
                w.Int(envelope.Responses.Units[u].Span);
        w.EndArray();
        w.Key("Value");
        w.Real(e ? e->Value : 0);
        w.Key("X");
        w.Int(e ? e->X : 0);
        w.EndObject();
    };
    const struct {
        const char* name;
        const analysis::EnvelopeSet& set;
        SumField left, right;
    } kinds[] = {{"EIv", envelope.Characteristic, SumField::EIv, SumField::EIv},
                 {"M", envelope.Design, SumField::MLeft, SumField::MRight},
                 {"Q", envelope.Design, SumField::QLeft, SumField::QRight}};
    w.Key("Envelope");
    w.BeginObject();
    for (const auto& kind : kinds) {
        w.Key(kind.name);
        w.BeginObject();
        w.Key("Max");
        extreme(kind.set, kind.left, kind.right, true);
        w.Key("Min");
        extreme(kind.set, kind.left, kind.right, false);
        w.EndObject();
    }
    w.EndObject();
}

// Each support's reaction over the arrangements of the design set.
void ReactionEnvelopeArray(JsonWriter& w, const analysis::LoadEnvelope& envelope, const analysis::AnalysisResult& r)
{
    w.Key("ReactionEnvelope");
    w.BeginArray();
    for (std::size_t k = 0; k < r.SupportReactions.size() && k < envelope.Design.MaxReactions.size(); ++k) {
        w.BeginObject();
        w.Key("Max");
        w.Real(envelope.Design.MaxReactions[k]);
        w.Key("Min");
        w.Real(envelope.Design.MinReactions[k]);
        w.Key("X");
        w.Int(r.SupportReactions[k].X);
        w.EndObject();
    }
    w.EndArray();
}

} // namespace

namespace {

void WriteAnalysis(JsonWriter& w, const session::Session& session)
{
    const analysis::AnalysisResult& r = session.Result;
    const model::TS& section = session.Document.Section;
    w.BeginObject();
    // How far the solution may be off; Reliable when within 1e-9 of its scales.
    w.Key("Accuracy");
    w.BeginObject();
    w.Key("Deflection");
    w.Real(r.Accuracy.Deflection);
    w.Key("Force");
    w.Real(r.Accuracy.Force);
    w.Key("Reliable");
    w.Bool(r.Accuracy.Reliable());
    w.EndObject();
    w.Key("Calculated");
    w.Bool(r.Calculated);
    w.Key("Design");
    DesignObject(w, session);
    w.Key("EndReactions");
    w.BeginArray();
    for (const auto& e : r.EndReactions) {
        w.BeginObject();
        w.Key("M");
        w.Real(e.M);
        w.Key("Q");
        w.Real(e.Q);
        w.Key("X");
        w.Int(e.X);
        w.EndObject();
    }
    w.EndArray();
    if (r.Envelope)
        EnvelopeObject(w, *r.Envelope, r.FSgn);
    w.Key("Extrema");
    w.BeginObject();
    for (const DiagramKind kind : SortedKinds()) {
        const int k = static_cast<int>(kind);
        w.Key(kKindNames[k]);
        w.BeginObject();
        w.Key("Max");
        Point(w, r.MaxValue[k]);
        w.Key("Min");
        Point(w, r.MinValue[k]);
        w.EndObject();
    }
    w.EndObject();
    w.Key("FSgn");
    w.Int(r.FSgn);
    w.Key("HingeJumps");
    Points(w, r.HingeJumps);
    w.Key("InitParams");
    w.BeginArray();
    for (const long double v : r.InitParams)
        w.Real(v);
    w.EndArray();
    w.Key("L");
    w.Int(r.L);
    w.Key("MaxRelProgib");
    Point(w, r.MaxRelProgib);
    if (r.Envelope)
        ReactionEnvelopeArray(w, *r.Envelope, r);
    w.Key("Section");
    SectionObject(w, session);
    w.Key("SupportReactions");
    Points(w, r.SupportReactions);
    w.Key("SwitchPoints");
    w.BeginArray();
    // All seven diagrams at every point from the sums the run left there.
    // The run's own sums where they belong to the points as they stand (no copy), else afresh.
    const bool kept = r.PointValues.size() == r.SwitchPoints.size() &&
                      std::equal(r.SwitchPoints.begin(), r.SwitchPoints.end(), r.PointValues.begin(),
                                 [](const analysis::TSwitchPoint& point, const analysis::PointSums& sums) {
                                     return point.X == sums.X;
                                 });
    const std::vector<analysis::PointSums> fresh = kept ? std::vector<analysis::PointSums>() : r.SwitchPointSums();
    const std::vector<analysis::PointSums>& sums = kept ? r.PointValues : fresh;
    const analysis::SectionFactors factors(r.E, section);
    for (std::size_t i = 0; i < r.SwitchPoints.size(); ++i) {
        const analysis::TSwitchPoint& p = r.SwitchPoints[i];
        std::array<analysis::TDiagValue, 7> values{};
        for (const DiagramKind kind : analysis::kAllDiagramKinds)
            values[static_cast<std::size_t>(kind)] = analysis::DiagramAt(kind, sums[i], factors);
        // The point's members at their fixed depth (3, the diagrams' sides at 4), written
        // as JsonWriter would write them.
        const auto diagram = [&](DiagramKind kind, std::string_view opening) {
            const analysis::TDiagValue& v = values[static_cast<std::size_t>(kind)];
            w.Raw(opening);
            w.RawReal(v.Left);
            w.Raw(",\n    \"Right\": ");
            w.RawReal(v.Right);
            w.Raw("\n   }");
        };
        const auto flag = [&](std::string_view opening, bool value) {
            w.Raw(opening);
            w.Raw(value ? "true" : "false");
        };
        w.BeginObject();
        diagram(DiagramKind::K, "\n   \"K\": {\n    \"Left\": ");
        diagram(DiagramKind::M, ",\n   \"M\": {\n    \"Left\": ");
        flag(",\n   \"MZero\": ", p.MZero != 0);
        diagram(DiagramKind::N, ",\n   \"N\": {\n    \"Left\": ");
        flag(",\n   \"Node\": ", p.Node != 0);
        diagram(DiagramKind::P, ",\n   \"P\": {\n    \"Left\": ");
        diagram(DiagramKind::Q, ",\n   \"Q\": {\n    \"Left\": ");
        flag(",\n   \"QZero\": ", p.QZero != 0);
        diagram(DiagramKind::S, ",\n   \"S\": {\n    \"Left\": ");
        diagram(DiagramKind::U, ",\n   \"U\": {\n    \"Left\": ");
        flag(",\n   \"UZero\": ", p.UZero != 0);
        w.Raw(",\n   \"X\": ");
        w.RawInt(p.X);
        w.EndObject();
        w.Drain();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace

std::string AnalysisJson(const session::Session& session)
{
    JsonWriter w;
    w.Reserve(4096 + session.Result.SwitchPoints.size() * 640); // about what a switch point takes
    WriteAnalysis(w, session);
    return std::move(w).Text();
}

void WriteAnalysisJson(const session::Session& session, std::ostream& out)
{
    JsonWriter w;
    w.StreamTo(out, 60000);
    WriteAnalysis(w, session);
    w.Finish();
}

std::string SelectionJson(const session::Session& session)
{
    JsonWriter w;
    w.BeginObject();
    w.Key("Design");
    DesignObject(w, session);
    w.Key("Selection");
    w.BeginObject();
    if (session.Trail) {
        const design::SelectionTrail& trail = *session.Trail;
        w.Key("Candidates");
        w.BeginArray();
        for (const design::TrailCandidate& c : trail.Candidates) {
            const design::Check* governing =
                c.Status == design::TrailStatus::Checked ? c.Design.GoverningCheck() : nullptr;
            w.BeginObject();
            w.Key("Governing");
            governing ? w.String(governing->Id) : w.Null();
            w.Key("Mass");
            w.Real(c.Mass);
            w.Key("Name");
            w.String(c.Name);
            w.Key("Passes");
            w.Bool(c.Passes());
            w.Key("Ratio");
            governing ? w.Real(governing->Ratio()) : w.Null();
            w.Key("Skipped");
            if (c.Status == design::TrailStatus::Checked)
                w.Null();
            else
                w.String(design::TrailOutcomeText(c));
            w.EndObject();
        }
        w.EndArray();
        w.Key("Catalog");
        w.String(trail.Catalog);
        w.Key("Chosen");
        if (const design::TrailCandidate* chosen = trail.ChosenCandidate())
            w.String(chosen->Name);
        else
            w.Null();
        w.Key("Order");
        w.String(trail.FileOrder ? "file" : "mass");
    }
    w.EndObject();
    w.EndObject();
    return std::move(w).Text();
}

} // namespace kolvar::app
