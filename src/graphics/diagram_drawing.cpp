#include "graphics/diagram_drawing.h"

#include "analysis/load_envelope.h"

#include "analysis/diagram_sweep.h"

#include "analysis/analysis_result.h"
#include "graphics/canvas.h"
#include "graphics/labels.h"
#include "graphics/primitives.h"
#include "graphics/view_mapping.h"
#include "model/texts.h"
#include "model/task_document.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kolvar::graphics {

namespace {

using analysis::DiagramKind;
using analysis::TSwitchPoint;
using model::Txt;

// px: wider than any value label of a diagram.
constexpr int kWidestLabel = 160;

enum Mark : std::uint8_t { kNode = 1, kQZero = 2, kMZero = 4, kUZero = 8 };

std::uint8_t MarksOf(const TSwitchPoint& point)
{
    return static_cast<std::uint8_t>((point.Node ? kNode : 0) | (point.QZero ? kQZero : 0) |
                                     (point.MZero ? kMZero : 0) | (point.UZero ? kUZero : 0));
}

// Where a kind puts its red zero-point cross, and where an ordinate with value labels.
struct CharacteristicPoints {
    std::uint8_t ZeroPoint;
    std::uint8_t Ordinate;
};

CharacteristicPoints PointsOf(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::P: return {kUZero, kNode | kUZero};
    case DiagramKind::U: return {kUZero | kMZero, kNode | kMZero};
    case DiagramKind::M: return {kQZero | kMZero, kNode | kQZero};
    case DiagramKind::Q: return {kQZero, kNode};
    case DiagramKind::N: return {kQZero | kMZero, kNode | kQZero};
    case DiagramKind::K: return {kQZero, kNode};
    case DiagramKind::S: return {kQZero, kNode | kQZero | kMZero};
    }
    return {0, 0};
}

// The largest and least values over the arrangements of the live loads at every switch point,
// as drawn (Oy direction, fibre side); empty without an envelope or for the reduced stress,
// whose envelope is no linear image of the sums.
struct EnvelopeLines {
    std::vector<analysis::TDiagValue> upper, lower;
};

EnvelopeLines EnvelopeOf(DiagramKind kind, const DrawingContext& context, int FibreSign)
{
    EnvelopeLines lines;
    const analysis::AnalysisResult& result = context.Result;
    if (!result.Envelope || kind == DiagramKind::S)
        return lines;
    const analysis::EnvelopeSet& set = result.Envelope->Design;
    if (set.Max.size() != result.SwitchPoints.size())
        return lines;
    const analysis::SectionFactors factors(result.E, context.Document.Section);
    for (std::size_t i = 0; i < set.Max.size(); ++i) {
        // Each diagram is a positive multiple of its sum: the sums' extremes are its extremes.
        lines.upper.push_back(
            PlottedValue(kind, analysis::DiagramAt(kind, set.Max[i], factors), context.Document.FSgn, FibreSign));
        lines.lower.push_back(
            PlottedValue(kind, analysis::DiagramAt(kind, set.Min[i], factors), context.Document.FSgn, FibreSign));
    }
    return lines;
}

} // namespace

std::vector<analysis::TDiagValue> DiagramValues(DiagramKind kind, const DrawingContext& context)
{
    std::vector<analysis::TDiagValue> values;
    if (context.Result.InitParams.empty())
        return values;
    // The sums the run kept at every point: one multiplication per value instead of a sum
    // over every load.
    const std::vector<analysis::PointSums> sums = context.Result.SwitchPointSums();
    const analysis::SectionFactors factors(context.Result.E, context.Document.Section);
    values.reserve(sums.size());
    for (const analysis::PointSums& at : sums)
        values.push_back(analysis::DiagramAt(kind, at, factors));
    return values;
}

void DoPaintEpur(QPainter& painter, const QRect& Rect, bool ShowExtremes, std::string_view Name,
                 const DrawingContext& context, const std::vector<analysis::TDiagValue>* values)
{
    const model::TaskDocument& doc = context.Document;
    const analysis::AnalysisResult& result = context.Result;
    const model::DisplayUnits& units = doc.Units;
    const int W = Rect.width();
    const int H = Rect.height();
    Canvas canvas(painter, Rect);

    canvas.SetPenColor(Qt::black);
    canvas.SetPenWidth(2);
    const QPoint Origin(60, H / 2);
    const QPoint End(W - 50, H / 2);
    canvas.Line(Origin.x(), Origin.y(), End.x(), End.y());
    canvas.SetPenWidth(1);

    const long double Scale = doc.L > 0 ? static_cast<long double>(End.x() - Origin.x()) / doc.L : 10.0L;

    const std::optional<DiagramKind> kind = DiagramKindByName(Name);
    DrawEpurCaption(canvas, Origin, DiagramCaption(kind, units));
    if (result.EndReactions.empty()) {
        DrawNoEpur(canvas, Rect);
        return;
    }
    if (!kind)
        return;

    // With load groups the corners give the envelope's extremes, which the checks take.
    const analysis::DiagramExtrema& shown = analysis::ShownExtrema(result);
    const analysis::TPointValue& Max = shown.MaxOf(*kind);
    const analysis::TPointValue& Min = shown.MinOf(*kind);
    const bool showMax = ShowExtremes && std::fabs(Max.Value) > model::Eps;
    const bool showMin = ShowExtremes && std::fabs(Min.Value) > model::Eps;
    const std::string MaxText = DiagramValueText(*kind, Max.Value, units);
    const std::string MinText = DiagramValueText(*kind, Min.Value, units);
    if (showMin)
        DrawEpurExtremum(false, canvas, Rect, Origin, Scale, Min.X, MinText, units);
    if (showMax)
        DrawEpurExtremum(true, canvas, Rect, Origin, Scale, Max.X, MaxText, units);
    if (result.InitParams.empty())
        return;

    const CharacteristicPoints points = PointsOf(*kind);
    const int FibreSign = context.Options.FibreSign;
    const bool known = values && values->size() == result.SwitchPoints.size();
    std::vector<analysis::TDiagValue> plotted;
    plotted.reserve(result.SwitchPoints.size());
    for (std::size_t i = 0; i < result.SwitchPoints.size(); ++i)
        plotted.push_back(PlottedValue(*kind,
                                       known ? (*values)[i]
                                             : result.Epur(*kind, result.SwitchPoints[i].X, doc.Section),
                                       doc.FSgn, FibreSign));
    const auto textOf = [&](long double v) {
        return DiagramValueText(*kind, LabelValue(*kind, v, FibreSign), units);
    };

    EpurCorners corners;
    if (showMax || showMin) {
        const int h = canvas.TextHeight();
        int wide = 0;
        const auto where = [&units](int X) { return Txt(65185) + model::MMToStr(X, units) + units.LengthUnit.Name; };
        for (const std::string& line :
             {Txt(65215), Txt(65184), where(Max.X), where(Min.X), Txt(65186) + MaxText, Txt(65186) + MinText})
            wide = std::max(wide, canvas.TextWidth(line));
        corners.Right = 2 + wide + 4;
        corners.TopEnd = showMax ? 2 + 3 * h : 0;
        corners.BottomStart = showMin ? H - 15 - 2 * h : H;
    }
    // Every ordinate with its labels, and the extremes between the points, must fit.
    std::vector<EpurReach> reaches;
    reaches.reserve(2 * plotted.size() + 2);
    for (std::size_t i = 0; i < plotted.size(); ++i) {
        const int x = Origin.x() + RoundPx(result.SwitchPoints[i].X * Scale);
        const bool labelled = (MarksOf(result.SwitchPoints[i]) & points.Ordinate) != 0;
        const analysis::TDiagValue v = plotted[i];
        // Widths only near the corners: nowhere else does a label's column matter (no value
        // label is wider than kWidestLabel).
        const bool nearCorner = labelled && x - kWidestLabel < corners.Right;
        const int left = nearCorner ? x - 2 - canvas.TextWidth(textOf(v.Left)) : x;
        reaches.push_back({left, v.Left, labelled});
        reaches.push_back({left, v.Right, labelled});
    }
    const EnvelopeLines envelope = EnvelopeOf(*kind, context, FibreSign);
    for (std::size_t i = 0; i < envelope.upper.size(); ++i)
        for (const analysis::TDiagValue& v : {envelope.upper[i], envelope.lower[i]}) {
            const int x = Origin.x() + RoundPx(result.SwitchPoints[i].X * Scale);
            reaches.push_back({x, v.Left, false});
            reaches.push_back({x, v.Right, false});
        }
    for (const analysis::TPointValue* extreme : {&Max, &Min}) {
        const int x = Origin.x() + RoundPx(extreme->X * Scale);
        const analysis::TDiagValue v =
            PlottedValue(*kind, {extreme->X, extreme->Value, extreme->Value}, doc.FSgn, FibreSign);
        reaches.push_back({x, v.Left, false});
    }
    const long double ScaleY = FitEpurScaleY(H, canvas.TextHeight(), reaches, corners);

    QPoint LastMark = Origin;
    std::string PrevText;
    const QColor hatchColour = DiagramColour(kind);
    canvas.MoveTo(Origin);
    for (std::size_t i = 0; i < result.SwitchPoints.size(); ++i) {
        const TSwitchPoint& point = result.SwitchPoints[i];
        const int x = Origin.x() + RoundPx(point.X * Scale);
        const analysis::TDiagValue v = plotted[i];
        const int yL = Origin.y() - RoundPx(v.Left * ScaleY);
        const int yR = Origin.y() - RoundPx(v.Right * ScaleY);
        canvas.LineTo(x, yL);
        canvas.LineTo(x, yR);

        const std::uint8_t marks = MarksOf(point);
        if (marks & points.ZeroPoint)
            canvas.Draw(context.Art, Art::ZeroPoint, x - 4, Origin.y() - 4);

        if (context.Options.HatchShow && x - LastMark.x() > 15) {
            const Qt::PenStyle style = canvas.PenStyle();
            canvas.SetPenColor(hatchColour);
            LastMark = canvas.PenPos();
            canvas.SetPenStyle(Qt::DotLine);
            canvas.LineTo(x, Origin.y());
            canvas.MoveTo(LastMark);
            canvas.SetPenStyle(style);
            canvas.SetPenColor(Qt::black);
        }

        if (marks & points.Ordinate) {
            LastMark = canvas.PenPos();
            canvas.LineTo(x, Origin.y());
            const bool both = std::fabs(v.Left) > model::Eps && std::fabs(v.Right) > model::Eps;
            const bool same = both && std::fabs(std::fabs(v.Left) - std::fabs(v.Right)) < model::Eps;
            const int dL = v.Left >= 0 ? -15 : 5;
            const int dR = v.Right >= 0 ? -15 : 5;
            // A left text whose place is taken already is not even made: its box would
            // hold the point just beside the ordinate.
            const bool leftFree = same ? !canvas.Covered(x + 3, yL + 1) : !canvas.Covered(x - 3, yL + dL + 1);
            std::string LeftText = both && leftFree ? textOf(v.Left) : std::string();
            const std::string RightText = textOf(v.Right);
            if (LeftText == PrevText)
                LeftText.clear();
            if (same) {
                canvas.TextOut(x + 2, yL, LeftText);
            } else if (both) {
                canvas.TextOut(x - canvas.TextWidth(LeftText) - 2, yL + dL, LeftText);
                canvas.TextOut(x + 2, yR + dR, RightText);
            }
            PrevText = RightText;
            canvas.MoveTo(LastMark);
        }
    }
    canvas.LineTo(End);

    if (!envelope.upper.empty()) {
        // The band between the largest and the least over every arrangement, and its edges.
        QPolygon upper, lower;
        for (std::size_t i = 0; i < envelope.upper.size(); ++i) {
            const int x = Origin.x() + RoundPx(result.SwitchPoints[i].X * Scale);
            upper << QPoint(x, Origin.y() - RoundPx(envelope.upper[i].Left * ScaleY))
                  << QPoint(x, Origin.y() - RoundPx(envelope.upper[i].Right * ScaleY));
            lower << QPoint(x, Origin.y() - RoundPx(envelope.lower[i].Left * ScaleY))
                  << QPoint(x, Origin.y() - RoundPx(envelope.lower[i].Right * ScaleY));
        }
        QPolygon band = upper;
        for (auto point = lower.rbegin(); point != lower.rend(); ++point)
            band << *point;
        QPainter& p = canvas.Painter();
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 120, 0, 50));
        p.drawPolygon(band);
        p.setPen(QPen(QColor(200, 90, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(upper);
        p.drawPolyline(lower);
        p.restore();
    }
}

} // namespace kolvar::graphics
