#include "drawing_fixture.h"
#include "graphics/canvas.h"
#include "graphics/labels.h"
#include "graphics/primitives.h"
#include "graphics/view_mapping.h"
#include "separators.h"

#include <limits>

namespace kolvar::graphics {
namespace {

using testing::IsBlack;
using testing::IsRed;
using testing::IsWhite;

// One application for the whole test program.
KOLVAR_QT_GUI_APPLICATION_FOR_TESTS;

QImage White(int W, int H)
{
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ViewMapping, SixMetresIn800PxAndTheFallbackForNoLength)
{
    const ViewMapping m = ViewMapping::For(800, 266, 6000);
    EXPECT_EQ(m.GirderLeftX, 60);
    EXPECT_EQ(m.GirderRightX, 750);
    EXPECT_EQ(m.GirderY, 161);
    EXPECT_NEAR(static_cast<double>(m.PxPerMm), 0.115, 1e-12);
    EXPECT_EQ(m.Px(0), 60);
    EXPECT_EQ(m.Px(6000), 750);
    EXPECT_EQ(m.Px(1000), 175);
    EXPECT_EQ(ViewMapping::For(800, 266, 0).PxPerMm, 10);
}

TEST(ViewMapping, PixelsRoundHalvesToEvenAndStayAddressable)
{
    EXPECT_EQ(RoundPx(2.5L), 2);
    EXPECT_EQ(RoundPx(3.5L), 4);
    EXPECT_EQ(RoundPx(-2.5L), -2);
    EXPECT_EQ(RoundPx(1e30L), 1000000);
    EXPECT_EQ(RoundPx(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(FitEpurScaleY, EveryValueWithItsLabelStaysInsideAndOutOfTheCorners)
{
    // H = 230: the axis at 115; a text 15 px high. Corners: columns 0 … 119, rows 0 … 46
    // and 170 … 229.
    const int H = 230, h = 15;
    const EpurCorners none;
    const EpurCorners corners{120, 47, 170};
    struct Case {
        const char* name;
        std::vector<EpurReach> reaches;
        EpurCorners corners;
        long double scale;
    };
    const Case cases[] = {
        // Above the axis 15 px are kept for the label (or from the edge).
        {"above", {{300, 10, true}}, none, 100.0L / 10},
        // Below, a label needs 5 px and its height; a value without one keeps 15 px.
        {"below labelled", {{300, -10, true}}, none, 95.0L / 10},
        {"below unlabelled", {{300, -10, false}}, none, 100.0L / 10},
        // The smaller room of the two decides.
        {"both sides", {{300, 4, true}, {400, -8, true}}, none, 95.0L / 8},
        // Under the corners the labels of the extremes take their rows.
        {"under the top corner", {{60, 10, true}}, corners, (115 - 47 - 15) / 10.0L},
        {"under the bottom corner", {{60, -10, true}}, corners, (170 - 115 - 20) / 10.0L},
        // A label reaching into the corner's columns counts; one clear of them does not.
        {"label into the corner", {{110, 10, true}}, corners, (115 - 47 - 15) / 10.0L},
        {"clear of the corner", {{120, 10, true}}, corners, 100.0L / 10},
        {"nothing to fit", {{300, 1e-10L, true}}, none, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(static_cast<double>(FitEpurScaleY(H, h, c.reaches, c.corners)),
                         static_cast<double>(c.scale))
            << c.name;
    // A picture too low for its labels still gets a pixel of room, never a negative scale.
    EXPECT_DOUBLE_EQ(static_cast<double>(FitEpurScaleY(20, h, {{300, 2, true}}, none)), 0.5);
}

TEST(Primitives, TickAndArrowStrokes)
{
    QImage image = White(100, 100);
    {
        QPainter painter(&image);
        Canvas canvas(painter);
        DrawTick(canvas, {20, 20});
        EXPECT_EQ(canvas.PenPos(), QPoint(20, 20));
        DrawArrow(canvas, {50, 30}, {50, 60}); // tail above the head: pointing down
        DrawArrow(canvas, {80, 90}, {80, 60}); // tail below: pointing up
    }
    EXPECT_TRUE(IsBlack(image.pixel(16, 24)));
    EXPECT_TRUE(IsBlack(image.pixel(23, 17)));
    EXPECT_TRUE(IsWhite(image.pixel(16, 16)));
    // Down: the head strokes go up-left and up-right from the head.
    EXPECT_TRUE(IsBlack(image.pixel(45, 55)));
    EXPECT_TRUE(IsBlack(image.pixel(55, 55)));
    EXPECT_TRUE(IsWhite(image.pixel(45, 65)));
    EXPECT_TRUE(IsBlack(image.pixel(50, 40)));
    // Up: they go down.
    EXPECT_TRUE(IsBlack(image.pixel(75, 65)));
    EXPECT_TRUE(IsWhite(image.pixel(75, 55)));
}

TEST(Primitives, NoResultsSignIsARedRingWithASlash)
{
    QImage image = White(600, 300);
    {
        QPainter painter(&image);
        Canvas canvas(painter);
        DrawNoEpur(canvas, image.rect());
    }
    const QPoint c(300, 150);
    const int r = 100; // the smaller of 600 / 3 and 300 / 3
    EXPECT_TRUE(IsRed(image.pixel(c.x(), c.y() - r)));
    EXPECT_TRUE(IsRed(image.pixel(c.x() + r, c.y())));
    EXPECT_TRUE(IsRed(image.pixel(c)));
    EXPECT_TRUE(IsRed(image.pixel(c.x() + 50, c.y() - 50)));     // on the slash
    EXPECT_TRUE(IsWhite(image.pixel(c.x() + 50, c.y() + 50)));   // across from it
    EXPECT_TRUE(IsWhite(image.pixel(c.x(), c.y() - r - 20)));
}

TEST(Canvas, LabelsKeepClearOfEachOtherAndInsideTheArea)
{
    QImage image = White(200, 60);
    int right = 0, h = 0;
    {
        QPainter painter(&image);
        Canvas canvas(painter, image.rect());
        const int w = canvas.TextWidth(QString("12.5"));
        h = canvas.TextHeight();
        EXPECT_TRUE(canvas.TextOut(20, 10, QString("12.5")));
        EXPECT_FALSE(canvas.TextOut(20 + w / 2, 12, QString("13.5"))); // would cover it
        EXPECT_TRUE(canvas.TextOut(20 + w + 2, 10, QString("13.5")));   // beside it
        EXPECT_TRUE(canvas.TextOut(20, 10 + h, QString("7")));          // under it
        // Past the right and the bottom edge: moved inwards, whole.
        EXPECT_TRUE(canvas.TextOut(195, 55, QString("-8.25")));
        right = 200 - canvas.TextWidth(QString("-8.25"));
    }
    EXPECT_GT(testing::CountPixels(image, right, 60 - h, 200, 60, IsBlack), 5);
}

TEST(Labels, LoadAndDiagramTexts)
{
    const model::ScopedDecimalSeparator comma(',');
    model::DisplayUnits units;
    EXPECT_EQ(ForceLabel(-12.5L, units), "-12,5kN");
    EXPECT_EQ(MomentLabel(7, units), "7kN·m");
    EXPECT_EQ(DistLoadLabel({0, 1000, -3, -3, 0}, units), "-3kN/m");
    EXPECT_EQ(DistLoadLabel({0, 1000, 2, -2, -4}, units), "2:-2kN/m");
    EXPECT_EQ(DiagramCaption(analysis::DiagramKind::M, units), "M,kN·m");
    EXPECT_EQ(DiagramCaption(analysis::DiagramKind::P, units), "P,m-3");
    EXPECT_EQ(DiagramCaption(std::nullopt, units), "");
    EXPECT_EQ(DiagramValueText(analysis::DiagramKind::P, 2.5L, units), "2,50");    // mm at m-3
    EXPECT_EQ(DiagramValueText(analysis::DiagramKind::U, 0.125L, units), "12,50"); // hundredths
    EXPECT_EQ(DiagramValueText(analysis::DiagramKind::S, 1.0L, units), "1,00");
    // A format that cannot print a real does not stop the drawing.
    units.fmt = "%d";
    EXPECT_EQ(ForceLabel(3.25L, units), "3,25kN");
    EXPECT_EQ(DiagramValueText(analysis::DiagramKind::N, 1.5L, units), "1,5");
    units.ForceUnit = model::ForceUnitNamed("N");
    EXPECT_EQ(MomentLabel(2.5L, units), "2500N·m");
    EXPECT_EQ(DistLoadLabel({0, 1000, -3, -3, 0}, units), "-3000N/m");
}

TEST(Labels, DiagramNamesAreThePaintBoxNames)
{
    for (const analysis::DiagramKind kind : analysis::kAllDiagramKinds)
        EXPECT_EQ(DiagramKindByName(DiagramName(kind)), kind);
    EXPECT_EQ(DiagramKindByName("pbKolvar"), std::nullopt);
    EXPECT_EQ(DiagramColour(std::nullopt), QColor(128, 128, 128));
}

} // namespace
} // namespace kolvar::graphics
