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

// I-beams No. 10 … 24 with the five numbers of their catalog, by ascending mass.
inline std::vector<model::TS> SmallIBeams()
{
    return {Profile("10", 9.46, 198, 39.7, 23, 4.5),   Profile("12", 11.5, 350, 58.4, 33.7, 4.8),
            Profile("14", 13.7, 572, 81.7, 46.8, 4.9), Profile("16", 15.9, 873, 109, 62.3, 5),
            Profile("18", 18.4, 1290, 143, 81.4, 5.1), Profile("20", 21, 1840, 184, 104, 5.2),
            Profile("22", 24, 2550, 232, 131, 5.4),    Profile("24", 27.3, 3460, 289, 163, 5.6)};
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
