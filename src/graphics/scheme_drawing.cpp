#include "graphics/scheme_drawing.h"

#include "analysis/analysis_result.h"
#include "analysis/load_envelope.h"
#include "graphics/canvas.h"
#include "graphics/labels.h"
#include "graphics/primitives.h"
#include "model/format.h"
#include "model/load_groups.h"
#include "model/texts.h"
#include "model/task_document.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolvar::graphics {

namespace {

using model::Txt;

// The free columns either side of a number on the dimension lines: two numbers always show a
// gap (at least a few px, the claim works in 4 px cells).
constexpr int kNumbersApart = 4;

constexpr QColor kGreen(0, 128, 0);
constexpr QColor kBlue(0, 0, 255);
constexpr QColor kRed(255, 0, 0);

// The loads of group 1 keep the scheme's own colours; every other group has one of these.
constexpr QColor kGroupColours[] = {QColor(0, 90, 210), QColor(200, 0, 170), QColor(170, 95, 0), QColor(0, 140, 150)};

QColor GroupColour(int group, QColor groupOne)
{
    if (group <= 1)
        return groupOne;
    return kGroupColours[static_cast<std::size_t>(group - 2) % std::size(kGroupColours)];
}

// The group of each load as the run lists it: forces, moments, the two together in row order
// (as the scheme's pictures), and distributed loads with the self weight last (group 1).
// Empty where the task has no groups or the run's lists do not match the rows.
struct DrawnLoadGroups {
    std::vector<int> Forces, Moments, Pictures, Distributed;
};

DrawnLoadGroups GroupsOfDrawnLoads(const model::TaskDocument& doc, const analysis::AnalysisResult& result)
{
    DrawnLoadGroups groups;
    if (!model::HasLoadGroups(doc))
        return groups;
    for (const model::LoadRow& row : doc.LoadRows) {
        switch (static_cast<model::LoadKind>(row.ImageIndex)) {
        case model::LoadKind::F: groups.Forces.push_back(row.Group); groups.Pictures.push_back(row.Group); break;
        case model::LoadKind::M: groups.Moments.push_back(row.Group); groups.Pictures.push_back(row.Group); break;
        default: groups.Distributed.push_back(row.Group); break;
        }
    }
    if (doc.WeightSelf)
        groups.Distributed.push_back(1);
    if (groups.Forces.size() != result.FLoads.size() || groups.Moments.size() != result.MLoads.size() ||
        groups.Distributed.size() != result.QLoads.size())
        return {};
    return groups;
}

int GroupAt(const std::vector<int>& groups, std::size_t index)
{
    return index < groups.size() ? groups[index] : 1;
}

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool NotZero(long double v) { return std::fabs(v) > model::Eps; }

// One band per distributed load up to this many; beyond, a picture (and a JPEG, whose sides
// end at 65535 px) could not hold them, and their sum is drawn in one band instead.
constexpr std::size_t kMaxLoadBands = 40;

// The scale of one distributed-load band: arrows are at most 20 px long; h is how far the
// straight line lies above the band's base. Both ends zero (a trapezoid caption that did
// not split) give a flat band instead of a division by zero.
struct BandScale {
    long double k = 0;
    int h = 0;
};

BandScale BandScaleOf(const analysis::TDistLoad& q, int FSgn)
{
    BandScale b;
    const long double top = std::max(FSgn * q.Q1, FSgn * q.Q2);
    if (Sign(q.Q1) * Sign(q.Q2) > 0) {
        b.k = 20 / std::max(std::fabs(q.Q1), std::fabs(q.Q2));
        b.h = std::max(0, RoundPx(top * b.k));
    } else if (NotZero(q.Q1) || NotZero(q.Q2)) {
        b.k = 20 / (std::fabs(q.Q1) + std::fabs(q.Q2));
        b.h = RoundPx(std::fabs(top * b.k));
    }
    return b;
}

void DrawDistributedLoads(Canvas& canvas, const DrawingContext& context, const ViewMapping& m)
{
    const model::TaskDocument& doc = context.Document;
    const int FSgn = doc.FSgn;
    const int Yq = m.GirderY - 40;
    const DrawnLoadGroups groups = GroupsOfDrawnLoads(doc, context.Result);
    int i = 0;
    for (const analysis::TDistLoad& q : context.Result.QLoads) {
        const QColor colour = GroupColour(GroupAt(groups.Distributed, static_cast<std::size_t>(i)), kGreen);
        canvas.SetPenColor(colour);
        const int s = RoundPx(q.X1 * m.PxPerMm + 60);
        const int length = q.X2 - q.X1;
        const int w = RoundPx(length * m.PxPerMm + 0.5L);
        const BandScale band = BandScaleOf(q, FSgn);
        const int yb = Yq - 24 * i - band.h;
        ++i;
        canvas.SetPenWidth(2);
        canvas.Line(s + w, yb, s, yb);
        canvas.SetPenWidth(1);
        if (w > 0 && length > 0) {
            // An arrow every 14 px, never closer than one millimetre.
            const int step = std::max(1, RoundPx(14.0L * length / w));
            const int n = length / step;
            for (int j = 0; j <= n; ++j) {
                const int x = s + RoundPx(j * m.PxPerMm * step);
                const int y = yb + RoundPx((FSgn * q.Q1 + FSgn * q.K * j * step / 1000) * band.k);
                DrawArrow(canvas, {x, y}, {x, yb});
            }
        }
        canvas.Line(s, yb + RoundPx(FSgn * q.Q1 * band.k), s + w,
                    yb + RoundPx((FSgn * q.Q1 + FSgn * q.K * length / 1000) * band.k));
        canvas.LineTo(s + w, yb);
        const int labelY = band.h > 10 ? yb + 5 : yb - 17;
        if (canvas.Covered(s + w / 2, labelY + 2))
            continue;
        const QString label = QString::fromStdString(DistLoadLabel(q, doc.Units));
        const int x = s + (w - canvas.TextWidth(label)) / 2;
        canvas.SetFontColor(GroupColour(GroupAt(groups.Distributed, static_cast<std::size_t>(i - 1)), Qt::black));
        canvas.TextOut(x, labelY, label);
    }
    canvas.SetFontColor(Qt::black);
}

// With load groups, their names in the colours their loads are drawn in, at the top left.
void DrawGroupLegend(Canvas& canvas, const model::TaskDocument& doc)
{
    if (!model::HasLoadGroups(doc))
        return;
    const std::vector<model::LoadGroup> groups = model::EffectiveGroups(doc);
    int x = 3;
    const auto text = [&](const std::string& part, QColor colour) {
        canvas.SetFontColor(colour);
        canvas.TextOut(x, 3, part);
        x += canvas.TextWidth(part);
    };
    text(Txt(65890) + " ", Qt::black);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (k > 0)
            text(", ", Qt::black);
        text(groups[k].Name, GroupColour(static_cast<int>(k + 1), kGreen));
    }
    canvas.SetFontColor(Qt::black);
}

// The sum of all distributed loads along the girder, FSgn·q in kN/m: linear between
// consecutive ends of loads. Segment i runs from Ends[i] to Ends[i + 1] (mm) as A + B·x.
struct LoadSum {
    std::vector<int> Ends;
    std::vector<long double> A, B;

    static LoadSum Of(const std::vector<analysis::TDistLoad>& loads, int FSgn)
    {
        struct Event {
            int X;
            long double dA, dB;
        };
        std::vector<Event> events;
        events.reserve(2 * loads.size());
        for (const analysis::TDistLoad& q : loads) {
            if (q.X2 <= q.X1)
                continue;
            // q(x) = Q1 + K·(x − X1)/1000 on [X1, X2]
            const long double b = FSgn * q.K / 1000;
            const long double a = FSgn * q.Q1 - b * q.X1;
            events.push_back({q.X1, a, b});
            events.push_back({q.X2, -a, -b});
        }
        std::sort(events.begin(), events.end(), [](const Event& l, const Event& r) { return l.X < r.X; });
        LoadSum sum;
        long double a = 0, b = 0;
        for (std::size_t i = 0; i < events.size();) {
            const int x = events[i].X;
            for (; i < events.size() && events[i].X == x; ++i) {
                a += events[i].dA;
                b += events[i].dB;
            }
            sum.Ends.push_back(x);
            sum.A.push_back(a);
            sum.B.push_back(b);
        }
        return sum;
    }
    // On segment i, at x (mm).
    long double At(std::size_t i, long double x) const { return A[i] + B[i] * x; }
};

// Too many bands for one picture: the distributed loads are drawn as their sum in one band,
// with a note above it that says so.
void DrawLoadSum(Canvas& canvas, const DrawingContext& context, const ViewMapping& m)
{
    const analysis::AnalysisResult& result = context.Result;
    const LoadSum sum = LoadSum::Of(result.QLoads, context.Document.FSgn);
    long double top = 0, bottom = 0;
    for (std::size_t i = 0; i + 1 < sum.Ends.size(); ++i)
        for (const int x : {sum.Ends[i], sum.Ends[i + 1]}) {
            top = std::max(top, sum.At(i, x));
            bottom = std::min(bottom, sum.At(i, x));
        }
    const long double span = std::max(top, 0.0L) - std::min(bottom, 0.0L);
    const long double k = span > model::Eps ? 20 / span : 0;
    const int yb = m.GirderY - 40 - RoundPx(std::max(top, 0.0L) * k);
    const auto px = [&m](long double x) { return RoundPx(x * m.PxPerMm + 60); };
    canvas.SetPenColor(kGreen);
    canvas.SetPenWidth(2);
    canvas.Line(px(0), yb, px(context.Document.L), yb);
    canvas.SetPenWidth(1);
    for (std::size_t i = 0; i + 1 < sum.Ends.size(); ++i) {
        const int x1 = sum.Ends[i], x2 = sum.Ends[i + 1];
        const int y1 = yb + RoundPx(sum.At(i, x1) * k), y2 = yb + RoundPx(sum.At(i, x2) * k);
        canvas.Line(px(x1), y1, px(x2), y2);
        // The jump to the next segment, or down to the base where the loads end.
        const int next = i + 2 < sum.Ends.size() ? yb + RoundPx(sum.At(i + 1, x2) * k) : yb;
        canvas.Line(px(x2), y2, px(x2), next);
        if (i == 0)
            canvas.Line(px(x1), yb, px(x1), y1);
    }
    // An arrow every 14 px where the sum is not zero.
    if (sum.Ends.size() > 1) {
        std::size_t i = 0;
        for (int p = px(sum.Ends.front()); p <= px(sum.Ends.back()); p += 14) {
            const long double x = std::min<long double>((p - 60) / m.PxPerMm, sum.Ends.back());
            while (i + 2 < sum.Ends.size() && sum.Ends[i + 1] < x)
                ++i;
            const int y = yb + RoundPx(sum.At(i, x) * k);
            if (y != yb)
                DrawArrow(canvas, {p, y}, {p, yb});
        }
    }
    canvas.SetFontColor(kGreen);
    const QString note = QString::fromStdString(
        model::Format(Txt(65725), {static_cast<int>(result.QLoads.size())}));
    canvas.TextOut(m.GirderLeftX, yb - 24 - 17, note);
    canvas.SetFontColor(Qt::black);
}

bool LoadsMerged(const analysis::AnalysisResult& result)
{
    return result.QLoads.size() > kMaxLoadBands;
}

} // namespace

int SchemeHeight(const analysis::AnalysisResult& result)
{
    // The merged band takes two rows: the band and its note.
    const int bands = LoadsMerged(result) ? 2 : static_cast<int>(result.QLoads.size());
    return 24 * bands + 160;
}

std::optional<Art> SetLoadPicture(TImg img, long double Value, int FSgn)
{
    switch (img) {
    case TImg::iOpora: return Art::Opora;
    case TImg::iSharnir: return Art::Sharnir;
    case TImg::iForce: return Value * FSgn > 0 ? Art::FUp : Art::FDown;
    case TImg::iMoment: return Value * FSgn > 0 ? Art::MCw : Art::MCcw;
    case TImg::iNil: break;
    }
    return std::nullopt;
}

ViewMapping DrawScheme(QPainter& painter, const QRect& Rect, bool OnScreen, const DrawingContext& context,
                       std::span<SchemePicture> pictures)
{
    const model::TaskDocument& doc = context.Document;
    const analysis::AnalysisResult& result = context.Result;
    const ViewOptions& options = context.Options;
    const model::DisplayUnits& units = doc.Units;
    const Artwork& art = context.Art;
    const int W = Rect.width();
    const int H = Rect.height();
    const int FSgn = doc.FSgn;
    Canvas canvas(painter, Rect);

    // 1, 2: the version and, on screen, the notice of hidden loads.
    canvas.SetFontColor(kGreen);
    const QString version = QString::fromStdString(options.AppVersion);
    canvas.TextOut(W - canvas.TextWidth(version) - 3, 3, version);
    if (OnScreen) {
        std::string hidden;
        if (!options.FShow)
            hidden += "F ";
        if (!options.MShow)
            hidden += "M ";
        if (!options.QShow)
            hidden += "Q ";
        if (!hidden.empty()) {
            const QString notice = QString::fromStdString(hidden + Txt(65062));
            canvas.SetFontColor(kRed);
            canvas.TextOut((W - canvas.TextWidth(notice)) / 2, 3, notice);
        }
    }

    // 3 – 5: the mapping and the section's name.
    canvas.SetFontColor(Qt::black);
    const ViewMapping m = ViewMapping::For(W, H, doc.L);
    const int GY = m.GirderY;
    const int h = canvas.TextHeight();
    canvas.TextOut(3, GY - 30 - h / 2, Txt(65067));
    canvas.TextOut(3, GY - 14 - h / 2, doc.Section.Name);

    // 6, 7: the girder in the colour of the verdict, and the end fixings.
    canvas.SetPenColor(options.IsSectionOk ? Qt::black : kRed);
    canvas.SetPenWidth(4);
    canvas.Line(m.GirderLeftX, GY, m.GirderRightX, GY);
    canvas.SetPenColor(Qt::black);
    switch (doc.LeftFixing()) {
    case model::FixingKind::Fixed: canvas.Draw(art, Art::HardLeft, m.GirderLeftX - 16, GY - 16); break;
    case model::FixingKind::Hinged: canvas.Draw(art, Art::OporaLeftRight, m.GirderLeftX - 16, GY - 16); break;
    case model::FixingKind::Free: break;
    }
    switch (doc.RightFixing()) {
    case model::FixingKind::Fixed: canvas.Draw(art, Art::HardRight, m.GirderRightX - 16, GY - 16); break;
    case model::FixingKind::Hinged: canvas.Draw(art, Art::OporaLeftRight, m.GirderRightX - 16, GY - 16); break;
    case model::FixingKind::Free: break;
    }

    // 8: the failed-section mark over the maximum of S (over the left end without results).
    const bool hasResults = !result.EndReactions.empty();
    if (!options.IsSectionOk) {
        const int xS = hasResults ? analysis::ShownExtrema(result).MaxOf(analysis::DiagramKind::S).X : 0;
        canvas.Draw(art, Art::Tip, m.Px(xS) - 16, 2);
    }

    // 9: the dimension line of the characteristic points.
    canvas.SetPenWidth(1);
    const QString points = QString::fromStdString(Txt(65060));
    canvas.TextOut(m.GirderLeftX - canvas.TextWidth(points) - 8, GY + 65, points);
    const QString lengthUnit = QString::fromStdString(units.LengthUnit.Name);
    canvas.TextOut(W - canvas.TextWidth(lengthUnit) - 3, GY + 80, lengthUnit);
    canvas.Line(m.GirderLeftX, GY + 70, m.GirderRightX, GY + 70);
    for (const analysis::TSwitchPoint& point : result.SwitchPoints) {
        if (!point.Node)
            continue;
        const int p = m.Px(point.X);
        canvas.Line(p, GY + 60, p, GY + 75);
        DrawTick(canvas, {p, GY + 70});
        if (canvas.Covered(p, GY + 77))
            continue; // a neighbour's text is there already
        const QString text = QString::fromStdString(model::MMToStr(point.X, units));
        canvas.TextOutApart(p - canvas.TextWidth(text) / 2, GY + 75, text, kNumbersApart);
    }

    // 10: the span dimension line.
    canvas.SetFontColor(kBlue);
    const QString spans = QString::fromStdString(Txt(65059));
    canvas.TextOut(m.GirderLeftX - canvas.TextWidth(spans) - 8, GY + 90, spans);
    canvas.Line(m.GirderLeftX, GY + 100, m.GirderRightX, GY + 100);
    int prev = 0;
    const auto spanEnd = [&](int x) {
        const int p = m.Px(x);
        canvas.Line(p, GY + 90, p, GY + 105);
        DrawTick(canvas, {p, GY + 100});
        const QString text = QString::fromStdString(model::MMToStr(x - prev, units));
        canvas.TextOutApart(p - canvas.TextWidth(text) / 2 - RoundPx((x - prev) / 2.0L * m.PxPerMm), GY + 87, text,
                            kNumbersApart);
        prev = x;
    };
    for (const int x : result.SupportX)
        spanEnd(x);
    spanEnd(doc.L);
    canvas.Line(m.GirderLeftX, GY + 90, m.GirderLeftX, GY + 105);
    DrawTick(canvas, {m.GirderLeftX, GY + 100});
    canvas.SetFontColor(Qt::black);

    // 11, 12: supports and hinges.
    if (OnScreen) {
        std::size_t supports = 0, hinges = 0;
        for (SchemePicture& picture : pictures) {
            const bool support = picture.Img == TImg::iOpora;
            if (!support && picture.Img != TImg::iSharnir)
                continue;
            std::size_t& index = support ? supports : hinges;
            const std::size_t count = support ? result.SupportX.size() : result.HingeX.size();
            if (index++ >= count)
                continue; // an item the last run did not read waits for the next one
            if (!picture.isMoved)
                picture.TopLeft.setX(m.Px(picture.Coord) - 8);
            picture.TopLeft.setY(support ? GY + 2 : GY - 8);
            picture.Visible = true;
        }
    } else {
        for (const int x : result.SupportX)
            canvas.Draw(art, Art::Opora, m.Px(x) - 8, GY);
        for (const int x : result.HingeX)
            canvas.Draw(art, Art::Sharnir, m.Px(x) - 8, GY - 8);
    }

    // 13, 14: the reactions.
    for (const analysis::TPointValue& r : result.SupportReactions) {
        if (!NotZero(r.Value))
            continue;
        const int p = m.Px(r.X);
        canvas.Draw(art, FSgn * r.Value >= 0 ? Art::RUp : Art::RDown, p - 16, GY + 30);
        canvas.TextOut(p + 6, GY + 40, ForceLabel(r.Value, units));
    }
    for (const analysis::TEndReaction& r : result.EndReactions) {
        const int p = m.Px(r.X);
        if (NotZero(r.Q)) {
            canvas.Draw(art, FSgn * r.Q >= 0 ? Art::RUp : Art::RDown, p - 16, GY + 30);
            canvas.TextOut(p + 3, GY + 40, ForceLabel(r.Q, units));
        }
        if (NotZero(r.M)) {
            canvas.Draw(art, FSgn * r.M > 0 ? Art::MrCw : Art::MrCcw, p - 16, GY - 14);
            const QString label = QString::fromStdString(MomentLabel(r.M, units));
            canvas.TextOut(p - canvas.TextWidth(label) / 2, GY + 18, label);
        }
    }

    // 15: point forces and moments, their labels in the colour of their group.
    const DrawnLoadGroups loadGroups = GroupsOfDrawnLoads(doc, result);
    DrawGroupLegend(canvas, doc);
    if (OnScreen) {
        std::size_t load = 0;
        for (SchemePicture& picture : pictures) {
            const bool force = picture.Img == TImg::iForce;
            if (!force && picture.Img != TImg::iMoment)
                continue;
            canvas.SetFontColor(GroupColour(GroupAt(loadGroups.Pictures, load++), Qt::black));
            picture.Visible = force ? options.FShow : options.MShow;
            if (!picture.isMoved)
                picture.TopLeft.setX(m.Px(picture.Coord) - 16);
            picture.TopLeft.setY(GY - (force ? 34 : 16));
            if (picture.isMoved || !picture.Visible)
                continue;
            const int a = picture.TopLeft.x();
            if (force)
                canvas.TextOut(a + 22, GY - 30, ForceLabel(picture.Value, units));
            else
                canvas.TextOut(a, GY + 15, MomentLabel(picture.Value, units));
        }
    } else {
        for (std::size_t k = 0; k < result.FLoads.size(); ++k) {
            const analysis::TPointValue& f = result.FLoads[k];
            canvas.SetFontColor(GroupColour(GroupAt(loadGroups.Forces, k), Qt::black));
            const int p = m.Px(f.X);
            canvas.Draw(art, FSgn * f.Value >= 0 ? Art::FUp : Art::FDown, p - 16, GY - 30);
            canvas.TextOut(p + 3, GY - 25, ForceLabel(f.Value, units));
        }
        for (std::size_t k = 0; k < result.MLoads.size(); ++k) {
            const analysis::TPointValue& moment = result.MLoads[k];
            canvas.SetFontColor(GroupColour(GroupAt(loadGroups.Moments, k), Qt::black));
            const int p = m.Px(moment.X);
            canvas.Draw(art, FSgn * moment.Value >= 0 ? Art::MCw : Art::MCcw, p - 16, GY - 16);
            const QString label = QString::fromStdString(MomentLabel(moment.Value, units));
            canvas.TextOut(p - canvas.TextWidth(label) / 2, GY + 18, label);
        }
    }

    canvas.SetFontColor(Qt::black);

    // 16: the distributed loads, one band above the other.
    if (!result.QLoads.empty() && (!OnScreen || options.QShow)) {
        if (LoadsMerged(result))
            DrawLoadSum(canvas, context, m);
        else
            DrawDistributedLoads(canvas, context, m);
    }
    return m;
}

} // namespace kolvar::graphics
