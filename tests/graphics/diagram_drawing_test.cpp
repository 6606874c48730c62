#include "drawing_fixture.h"
#include "graphics/diagram_drawing.h"
#include "graphics/labels.h"
#include "model/decimal_separator.h"
#include "model/load_groups.h"

#include <cmath>

namespace kolvar::graphics {
namespace {

using analysis::DiagramKind;
using testing::CountPixels;
using testing::Drawing;
using testing::Girder;
using testing::Fx;
using testing::Hg;
using testing::IsBlack;
using testing::IsRed;
using testing::IsWhite;

bool IsInk(QRgb c) { return qGray(c) < 180; }


QImage Diagram(const Drawing& d, DiagramKind kind, int W = 800, int H = 266, bool extremes = true)
{
    return d.Paint(W, H, [&](QPainter& painter, const QRect& rect) {
        DoPaintEpur(painter, rect, extremes, DiagramName(kind), d.Context());
    });
}

// Column of girder coordinate x (mm) in a diagram W px wide.
int Column(const Drawing& d, int x, int W = 800)
{
    return 60 + static_cast<int>(std::lround(x * (W - 110.0) / d.document.L));
}

// Where the diagram line crosses column x: +1 above the axis, −1 below, 0 not found. Only
// black pixels count (hatching and leaders are coloured) and the axis rows are left out.
int SideAt(const QImage& image, int x)
{
    const int axis = image.height() / 2;
    long sum = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        if (std::abs(y - axis) > 2 && IsBlack(image.pixel(x, y))) {
            sum += axis - y;
            ++n;
        }
    return n == 0 ? 0 : (sum > 0 ? 1 : -1);
}

TEST(DoPaintEpur, AxisRunsFrom60ToWidthLess50AtHalfHeight)
{
    // 800 × 266: the axis from x = 60 to 750 at y = 133.
    Drawing d(Girder(6000, Hg, Hg).Force(3000, -10));
    d.options.HatchShow = false;
    const QImage image = Diagram(d, DiagramKind::P);
    for (const int x : {61, 100, 700, 749})
        EXPECT_TRUE(IsBlack(image.pixel(x, 133))) << x;
    EXPECT_TRUE(IsWhite(image.pixel(753, 133)));
    EXPECT_TRUE(IsWhite(image.pixel(58, 133)));
    // The round caption: a ring of diameter 52 around (30, 133).
    EXPECT_GT(CountPixels(image, 3, 131, 6, 136, IsInk), 0);
    EXPECT_GT(CountPixels(image, 28, 105, 33, 109, IsInk), 0);
    EXPECT_EQ(CountPixels(image, 28, 96, 33, 103, IsInk), 0);
}

TEST(DoPaintEpur, EveryCaptionStaysInsideItsCircle)
{
    Drawing d(Girder(6000, Hg, Hg).Force(3000, -10));
    for (const DiagramKind kind : analysis::kAllDiagramKinds) {
        const QImage image = Diagram(d, kind);
        EXPECT_GT(CountPixels(image, 8, 125, 53, 142, IsBlack), 10) << DiagramName(kind);
        EXPECT_EQ(CountPixels(image, 57, 120, 59, 146, IsBlack), 0) << DiagramName(kind);
        EXPECT_EQ(CountPixels(image, 1, 120, 4, 146, IsBlack), 0) << DiagramName(kind);
    }
}

TEST(DoPaintEpur, PositivePlottedValueLiesAboveTheAxis)
{
    // An upward force deflects the girder upward: the largest deflection, at mid-span,
    // reaches 15 px from the top edge.
    Drawing d(Girder(6000, Hg, Hg).Force(3000, 10));
    d.options.HatchShow = false;
    const int H = 266;
    const QImage image = Diagram(d, DiagramKind::P, 800, H);
    const int x = Column(d, 3000);
    EXPECT_TRUE(IsBlack(image.pixel(x, 15)));
    EXPECT_TRUE(IsBlack(image.pixel(x, H / 2 - 40))); // the ordinate down to the axis
    EXPECT_EQ(CountPixels(image, x - 1, H / 2 + 3, x + 2, H, IsBlack), 0);
    EXPECT_EQ(SideAt(image, Column(d, 1500)), 1);
}

// A downward force of 10 kN at the middle of a 6 m simple span. At the quarter point, in
// the stored frame (y up): deflection and rotation negative, shear +5 kN, moment
// +7,5 kN·m (sagging), hence N with M, K with Q, and S positive.
int StoredSignAtQuarter(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::P:
    case DiagramKind::U: return -1;
    default: return 1;
    }
}

TEST(DoPaintEpur, MomentSideFollowsFibreSignAndOyMirrorsAllButS)
{
    for (const int FibreSign : {-1, 1})
        for (const int FSgn : {1, -1}) {
            Girder g(6000, Hg, Hg);
            g.Force(3000, -10);
            if (FSgn < 0)
                g.OyDown();
            Drawing d(g);
            d.options.FibreSign = FibreSign;
            d.options.HatchShow = false;
            for (const DiagramKind kind : analysis::kAllDiagramKinds) {
                const bool fibre = kind == DiagramKind::M || kind == DiagramKind::N;
                const int expected = StoredSignAtQuarter(kind) * (fibre ? FibreSign : 1) *
                                     (kind == DiagramKind::S ? 1 : FSgn);
                EXPECT_EQ(SideAt(Diagram(d, kind), Column(d, 1500)), expected)
                    << DiagramName(kind) << " FibreSign " << FibreSign << " FSgn " << FSgn;
            }
        }
}

TEST(DoPaintEpur, BuildFibresPlotAPositiveMomentBelowWithItsOwnSign)
{
    // "++ (build)": +15 kN·m at mid-span lies below the axis and reads "15"; "-- (mech)"
    // puts it above with the same text.
    const model::ScopedDecimalSeparator comma(',');
    Girder g(6000, Hg, Hg);
    g.Force(3000, -10);
    Drawing d(g);
    EXPECT_EQ(DiagramValueText(DiagramKind::M, LabelValue(DiagramKind::M, -15, -1), d.document.Units),
              "15");
    EXPECT_EQ(DiagramValueText(DiagramKind::M, LabelValue(DiagramKind::M, 15, 1), d.document.Units), "15");
    d.options.FibreSign = -1;
    EXPECT_EQ(SideAt(Diagram(d, DiagramKind::M), Column(d, 3000)), -1);
    d.options.FibreSign = 1;
    EXPECT_EQ(SideAt(Diagram(d, DiagramKind::M), Column(d, 3000)), 1);
}

TEST(DoPaintEpur, NoResultsShowTheSignOverTheAxisAndCaption)
{
    // Hinged at both ends with a hinge and no support: a mechanism, no results.
    Drawing d(Girder(6000, Hg, Hg).Hinge(3000).Force(1000, -10));
    ASSERT_TRUE(d.run.result.EndReactions.empty());
    const QImage image = Diagram(d, DiagramKind::M);
    EXPECT_TRUE(IsRed(image.pixel(400, 133)));
    EXPECT_TRUE(IsRed(image.pixel(400, 133 - 88))); // r = 266 div 3
    EXPECT_TRUE(IsBlack(image.pixel(61, 133)));
    EXPECT_GT(CountPixels(image, 3, 131, 6, 136, IsInk), 0);

    // With results there is no sign.
    Drawing solved(Girder(6000, Hg, Hg).Force(1000, -10));
    EXPECT_FALSE(IsRed(Diagram(solved, DiagramKind::M).pixel(400, 133 - 88)));
}

TEST(DoPaintEpur, ExtremumLabelsOnlyWhenAsked)
{
    Drawing d(Girder(6000, Hg, Hg).Force(2000, -10));
    const int H = 266;
    const QImage with = Diagram(d, DiagramKind::Q, 800, H, true);
    const QImage without = Diagram(d, DiagramKind::Q, 800, H, false);
    // "Максимум" at the top-left, "Минимум" at the bottom-left, with red dashed leaders.
    EXPECT_GT(CountPixels(with, 2, 2, 60, 16, IsBlack), 20);
    EXPECT_GT(CountPixels(with, 2, H - 15, 60, H - 2, IsBlack), 20);
    // The minimum (−3,33 kN right of the force) has its leader along y = H − 10.
    EXPECT_GT(CountPixels(with, 70, H - 11, 800, H - 9, IsRed), 100);
    EXPECT_EQ(CountPixels(without, 2, 2, 60, 16, IsBlack), 0);
    EXPECT_EQ(CountPixels(without, 70, H - 11, 800, H - 9, IsRed), 0);
}

TEST(DoPaintEpur, ALabelEqualToItsNeighbourIsShownOnce)
{
    // Two equal forces at the thirds: the moment is constant between them, so the second
    // point's value would repeat the first one's.
    const model::ScopedDecimalSeparator comma(',');
    Drawing d(Girder(6000, Hg, Hg).Force(2000, -10).Force(4000, -10));
    d.options.HatchShow = false;
    const QImage image = Diagram(d, DiagramKind::M);
    QFontMetrics metrics(QGuiApplication::font());
    const int w = metrics.horizontalAdvance("20"), h = metrics.height();
    // M = 20 kN·m, plotted below the axis ("++ (build)") at its extreme: y = 133 + 118.
    const int yL = 133 + 118;
    const auto textAt = [&](int x) { return CountPixels(image, x + 2, yL + 2, x + 2 + w, yL + h, IsBlack); };
    EXPECT_GT(textAt(Column(d, 2000)), 5);
    EXPECT_EQ(textAt(Column(d, 4000)), 0);
}

TEST(DoPaintEpur, AJumpGetsALabelOnEachSide)
{
    // A uniform 1 kN/m and a force of 9 kN at 2 m of 6 m: under the force the shear jumps
    // from +7 to −2 kN. The left text ends 2 px left of the ordinate, 15 px above its end;
    // the right one starts 2 px to the right of it, 5 px below its end.
    Drawing d(Girder(6000, Hg, Hg).Uniform(0, 6000, -1).Force(2000, -9));
    d.options.HatchShow = false;
    const QImage image = Diagram(d, DiagramKind::Q, 800, 266, false);
    const int x = Column(d, 2000);
    const int h = QFontMetrics(QGuiApplication::font()).height();
    const int yL = 133 - 92, yR = 133 + 26; // 236 / 18 px per kN
    // (The upper rows of the left text, where the sloping line itself does not pass.)
    EXPECT_GT(CountPixels(image, x - 30, yL - 15, x - 2, yL - 5, IsBlack), 5);
    EXPECT_GT(CountPixels(image, x + 2, yR + 5, x + 40, yR + 5 + h, IsBlack), 5);
    EXPECT_EQ(CountPixels(image, x + 2, yL - 15, x + 40, yL - 15 + h, IsBlack), 0);
}

TEST(DoPaintEpur, TheClampMomentWithItsLabelStaysClearOfTheExtremumLabels)
{
    // Clamped at the start, hinged at the end, 10 kN/m: M(0) = −qL²/8 = −45 kN·m is the
    // extreme, in the columns of the labels of the extremes. Its ordinate stays out of their
    // rows, with 15 px to spare above it, or 5 px and a text height below it, for its label.
    Drawing d(Girder(6000, Fx, Hg).Uniform(0, 6000, -10));
    d.options.HatchShow = false;
    const int H = 266;
    const int h = QFontMetrics(QGuiApplication::font()).height();
    const int topEnd = 2 + 3 * h, bottomStart = H - 15 - 2 * h;
    for (const int FibreSign : {-1, 1}) {
        d.options.FibreSign = FibreSign;
        // "++ (build)" plots −45 above the axis.
        const bool up = FibreSign < 0;
        ASSERT_EQ(SideAt(Diagram(d, DiagramKind::M, 800, H, false), 61), up ? 1 : -1);
        const QImage image = Diagram(d, DiagramKind::M, 800, H, true);
        EXPECT_EQ(CountPixels(image, 60, topEnd, 61, topEnd + 15, IsBlack), 0) << FibreSign;
        EXPECT_EQ(CountPixels(image, 60, bottomStart - 4 - h, 61, bottomStart, IsBlack), 0) << FibreSign;
        // It still takes all the room there is.
        EXPECT_TRUE(IsBlack(image.pixel(60, up ? topEnd + 15 : bottomStart - 5 - h))) << FibreSign;
    }
}

TEST(DoPaintEpur, KeptValuesDrawTheSameDiagram)
{
    Drawing d(Girder(6000, Hg, Hg).Support(2500).Uniform(0, 6000, -4).Force(4000, 7));
    for (const DiagramKind kind : {DiagramKind::M, DiagramKind::S}) {
        const auto values = DiagramValues(kind, d.Context());
        ASSERT_EQ(values.size(), d.run.result.SwitchPoints.size());
        const QImage evaluated = Diagram(d, kind);
        const QImage kept = d.Paint(800, 266, [&](QPainter& p, const QRect& r) {
            DoPaintEpur(p, r, true, DiagramName(kind), d.Context(), &values);
        });
        EXPECT_EQ(kept, evaluated) << DiagramName(kind);
        // Values of another result (here: none) are not used.
        const std::vector<analysis::TDiagValue> stale(3);
        const QImage ignored = d.Paint(800, 266, [&](QPainter& p, const QRect& r) {
            DoPaintEpur(p, r, true, DiagramName(kind), d.Context(), &stale);
        });
        EXPECT_EQ(ignored, evaluated) << DiagramName(kind);
    }
}

TEST(DoPaintEpur, HatchingLinesStandAtLeast16PxApart)
{
    Drawing d(Girder(6000, Hg, Hg).Uniform(0, 6000, -10));
    const QImage image = Diagram(d, DiagramKind::M);
    const QColor blue = DiagramColour(DiagramKind::M);
    // Columns with hatching between the axis and the diagram at a quarter of the height.
    int last = -100, count = 0;
    for (int x = 61; x < 750; ++x) {
        bool hatched = false;
        for (int y = 134; y < 133 + 40; ++y)
            hatched = hatched || image.pixel(x, y) == blue.rgb();
        if (!hatched)
            continue;
        EXPECT_GE(x - last, 16) << x;
        last = x;
        ++count;
    }
    EXPECT_GT(count, 20);
    d.options.HatchShow = false;
    const QImage plain = Diagram(d, DiagramKind::M);
    EXPECT_EQ(CountPixels(plain, 0, 0, 800, 266, [](QRgb c) { return c == qRgb(0, 0, 255); }), 0);
}

} // namespace
} // namespace kolvar::graphics

namespace kolvar::graphics {
namespace {

bool IsEnvelopeEdge(QRgb c) { return qRed(c) > 170 && qGreen(c) > 60 && qGreen(c) < 130 && qBlue(c) < 50; }

// Three spans under a patterned live load alone. In the middle span the moment of the
// full load is small and positive (0,025·wL²), while the envelope reaches 0,075·wL² (middle
// span alone) and −0,05·wL² (outer spans alone): its edges stand above and below the axis
// there. A task without groups draws no envelope.
TEST(DoPaintEpur, TheEnvelopeBandOfPatternedLiveLoad)
{
    Girder girder(18000, Hg, Hg);
    girder.Support(6000).Support(12000).Uniform(0, 18000, -10);
    Drawing plain(girder);
    girder.Doc().Groups = {model::SinglePermanentGroup(),
                           {"P", true, model::Fixed::FromReal(1), model::Fixed::FromReal(0), true}};
    girder.Doc().LoadRows[0].Group = 2;
    Drawing grouped(girder);
    ASSERT_TRUE(grouped.run.result.Envelope);

    const QImage withBand = Diagram(grouped, DiagramKind::M);
    const QImage without = Diagram(plain, DiagramKind::M);
    const int x = Column(grouped, 9000);
    const int axis = withBand.height() / 2;
    EXPECT_GT(CountPixels(withBand, x - 3, 0, x + 4, axis - 3, IsEnvelopeEdge), 0) << "max edge above the axis";
    EXPECT_GT(CountPixels(withBand, x - 3, axis + 3, x + 4, withBand.height(), IsEnvelopeEdge), 0)
        << "min edge below the axis";
    EXPECT_EQ(CountPixels(without, 0, 0, without.width(), without.height(), IsEnvelopeEdge), 0);
}

} // namespace
} // namespace kolvar::graphics
