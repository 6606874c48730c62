#pragma once

#include "analysis/run_execute.h"
#include "model/format.h"
#include "model/task_document.h"
#include "model/units.h"
#include "state/recording.h"

#include <string>
#include <vector>

namespace kolvar::testing {

// Short names of the end fixings for girder tables.
inline constexpr model::FixingKind Fx = model::FixingKind::Fixed;
inline constexpr model::FixingKind Hg = model::FixingKind::Hinged;
inline constexpr model::FixingKind Fr = model::FixingKind::Free;

// A rolled I-beam: E·Jx = 206000 MPa × 1840 cm⁴ = 3790,4 kN·m².
inline model::TS TestSection()
{
    model::TS s;
    s.Name = "20";
    s.Q = model::Fixed::FromReal(21.0L);
    s.Jx = model::Fixed::FromReal(1840);
    s.Wx = model::Fixed::FromReal(184);
    s.Sx = model::Fixed::FromReal(104);
    s.Tst = model::Fixed::FromReal(5.2L);
    return s;
}
inline constexpr long double kTestEI = 3790.4L; // kN·m²

// A catalog profile with its five numbers.
inline model::TS Profile(const char* name, double q, double Jx, double Wx, double Sx, double t)
{
    model::TS s;
    s.Name = name;
    s.Q = model::Fixed::FromReal(q);
    s.Jx = model::Fixed::FromReal(Jx);
    s.Wx = model::Fixed::FromReal(Wx);
    s.Sx = model::Fixed::FromReal(Sx);
    s.Tst = model::Fixed::FromReal(t);
    return s;
}

// The load captions of a document in row order, for short expectations.
inline std::vector<std::string> Captions(const model::TaskDocument& doc)
{
    std::vector<std::string> captions;
    for (const model::LoadRow& row : doc.LoadRows)
        captions.push_back(row.Caption);
    return captions;
}

// EI-scaled closed forms to what the diagrams show.
inline long double DeflectionMM(long double EIv) { return EIv / kTestEI * 1000; }
inline long double RotationDeg(long double EITheta)
{
    return EITheta / kTestEI * 57.295779513082320877L;
}

// Builds a task document the way the window fills it: texts in the display units (kN, m),
// coordinates given here in whole mm.
class Girder {
public:
    Girder(int L, model::FixingKind left, model::FixingKind right)
    {
        doc_.L = L;
        doc_.LeftFixingIndex = static_cast<int>(left);
        doc_.RightFixingIndex = static_cast<int>(right);
        doc_.Section = TestSection();
    }

    Girder& Support(int x) { doc_.Supports.Add(Coordinate(x)); return *this; }
    Girder& Hinge(int x) { doc_.Hinges.Add(Coordinate(x)); return *this; }
    Girder& Force(int x, long double kN) { return Row(model::LoadKind::F, Value(kN), x, -1); }
    Girder& Moment(int x, long double kNm) { return Row(model::LoadKind::M, Value(kNm), x, -1); }
    Girder& Uniform(int x1, int x2, long double q) { return Row(model::LoadKind::Q, Value(q), x1, x2); }
    Girder& Trapezoid(int x1, int x2, long double q1, long double q2)
    {
        return Row(model::LoadKind::QTR, Value(q1) + " : " + Value(q2), x1, x2);
    }
    Girder& SelfWeight() { doc_.WeightSelf = true; return *this; }
    Girder& OyDown() { doc_.FSgn = -1; return *this; }

    const model::TaskDocument& Doc() const { return doc_; }
    model::TaskDocument& Doc() { return doc_; }

private:
    std::string Coordinate(int x) const { return model::MMToStr(x, doc_.Units); }
    static std::string Value(long double v) { return model::FormatGeneral(v); }
    Girder& Row(model::LoadKind kind, std::string caption, int x1, int x2)
    {
        doc_.AppendLoadRow({static_cast<int>(kind), std::move(caption),
                            {Coordinate(x1), x2 < 0 ? std::string("-") : Coordinate(x2)}});
        return *this;
    }

    model::TaskDocument doc_;
};

// One run with its console.
struct Analysed {
    explicit Analysed(const model::TaskDocument& doc, analysis::RunObserver* observer = nullptr)
    {
        analysis::RunExecute(result, doc, messages, observer);
    }
    state::RecordingPane console;
    state::RecordingPane report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    analysis::AnalysisResult result;
};

} // namespace kolvar::testing
