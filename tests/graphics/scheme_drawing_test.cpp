#include "drawing_fixture.h"
#include "graphics/scheme_drawing.h"

#include <vector>

namespace kolvar::graphics {
namespace {

using testing::CountPixels;
using testing::Drawing;
using testing::Girder;
using testing::Hg;
using testing::IsBlack;
using testing::IsGreen;
using testing::IsRed;


constexpr int W = 800;

QImage Scheme(const Drawing& d, bool onScreen, int H, std::span<SchemePicture> pictures = {},
              ViewMapping* mapping = nullptr)
{
    return d.Paint(W, H, [&](QPainter& painter, const QRect& rect) {
        const ViewMapping m = DrawScheme(painter, rect, onScreen, d.Context(), pictures);
        if (mapping)
            *mapping = m;
    });
}

// A 6 m girder with a support, a hinge, a force, a moment and two distributed loads.
Girder LoadedGirder()
{
    Girder g(6000, Hg, Hg);
    g.Support(3000).Hinge(1500).Force(4500, -10).Moment(2000, 5);
    g.Uniform(0, 3000, -3).Trapezoid(3000, 6000, 2, -2);
    return g;
}

SchemePicture Picture(TImg img, int coord, long double value = 0)
{
    SchemePicture picture;
    picture.Img = img;
    picture.Coord = coord;
    picture.Value = value;
    return picture;
}

// The picture controls of LoadedGirder in the list order of the window: supports, hinges,
// then the point loads.
std::vector<SchemePicture> LoadedGirderPictures()
{
    return {Picture(TImg::iOpora, 3000), Picture(TImg::iSharnir, 1500), Picture(TImg::iForce, 4500, -10),
            Picture(TImg::iMoment, 2000, 5)};
}

TEST(SchemeHeight, TwentyFourPixelsPerDistributedLoad)
{
    Girder g = LoadedGirder();
    g.SelfWeight(); // the self weight is a distributed load too
    Drawing d(g);
    ASSERT_EQ(d.run.result.QLoads.size(), 3u);
    EXPECT_EQ(SchemeHeight(d.run.result), 232);
    EXPECT_EQ(SchemeHeight(analysis::AnalysisResult{}), 160);
}

// More bands than a picture can hold (41 distributed loads): one band of their sum, 20 px
// at its largest, and a note over it; the height no longer grows with the loads.
TEST(DrawScheme, ManyDistributedLoadsAreDrawnAsTheirSum)
{
    Girder g(6000, Hg, Hg);
    for (int i = 0; i < 20; ++i)
        g.Uniform(0, 3000, -1);
    for (int i = 0; i < 21; ++i)
        g.Uniform(3000, 6000, -1);
    Drawing d(g);
    ASSERT_EQ(d.run.result.QLoads.size(), 41u);
    const int H = SchemeHeight(d.run.result);
    EXPECT_EQ(H, 24 * 2 + 160);
    ViewMapping m;
    const QImage image = Scheme(d, false, H, {}, &m);
    // Downward loads: the base at GirderY − 40, the sum 20 kN/m on the left reaches 19 px
    // above it, 21 kN/m on the right the full 20 px.
    const int base = m.GirderY - 40;
    const auto greenRow = [&](int x1, int x2, int y) { return CountPixels(image, x1, y, x2, y + 1, IsGreen); };
    const int leftQuarter = m.Px(1500), rightQuarter = m.Px(4500);
    EXPECT_GT(greenRow(leftQuarter - 40, leftQuarter + 40, base - 19), 60);
    EXPECT_GT(greenRow(rightQuarter - 40, rightQuarter + 40, base - 20), 60);
    EXPECT_GT(greenRow(m.GirderLeftX, m.GirderRightX, base), m.GirderRightX - m.GirderLeftX - 20);
    // The note, in green, on the row above the band.
    EXPECT_GT(CountPixels(image, m.GirderLeftX, 0, W, base - 24, IsGreen), 100);
}

TEST(DrawScheme, GirderColourFollowsTheVerdict)
{
    Drawing d(Girder(6000, Hg, Hg).Force(3000, -10));
    const int H = 160;
    ViewMapping m;
    for (const bool ok : {true, false}) {
        d.options.IsSectionOk = ok;
        const QImage image = Scheme(d, false, H, {}, &m);
        const QRgb girder = image.pixel((m.GirderLeftX + 3 * m.GirderRightX) / 4, m.GirderY);
        EXPECT_EQ(IsBlack(girder), ok);
        EXPECT_EQ(IsRed(girder), !ok);
        // The failed-section mark stands over the maximum of S only when the section fails.
        const int tip = m.Px(d.run.result.MaxOf(analysis::DiagramKind::S).X);
        EXPECT_EQ(CountPixels(image, tip - 16, 2, tip + 16, 34, [](QRgb c) {
                      return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 60;
                  }) > 50,
                  !ok);
    }
    EXPECT_EQ(m.GirderY, H - 105);
}

TEST(DrawScheme, HiddenLoadsAreNamedOnScreenButDrawnInPictures)
{
    Drawing d(LoadedGirder());
    d.options.IsSectionOk = true;
    d.options.FShow = d.options.MShow = d.options.QShow = false;
    const int H = SchemeHeight(d.run.result);
    std::vector<SchemePicture> pictures = LoadedGirderPictures();
    ViewMapping m;
    const QImage screen = Scheme(d, true, H, pictures, &m);
    const QImage picture = Scheme(d, false, H);
    // The red notice, centred at the top, only on screen.
    EXPECT_GT(CountPixels(screen, W / 4, 0, 3 * W / 4, 20, IsRed), 30);
    EXPECT_EQ(CountPixels(picture, 0, 0, W, 20, IsRed), 0);
    // No distributed load on screen; both in the picture.
    EXPECT_EQ(CountPixels(screen, m.GirderLeftX, 0, m.GirderRightX, m.GirderY - 30, IsGreen), 0);
    EXPECT_GT(CountPixels(picture, m.GirderLeftX, 0, m.GirderRightX, m.GirderY - 30, IsGreen), 300);
    // The force and the moment controls are hidden; supports and hinges are shown.
    EXPECT_TRUE(pictures[0].Visible);
    EXPECT_TRUE(pictures[1].Visible);
    EXPECT_FALSE(pictures[2].Visible);
    EXPECT_FALSE(pictures[3].Visible);
    // The picture draws the force: its hollow arrow over the girder at x = 4500.
    const int p = m.Px(4500);
    EXPECT_GT(CountPixels(picture, p - 6, m.GirderY - 30, p + 6, m.GirderY - 4, IsBlack), 10);
    EXPECT_EQ(CountPixels(screen, p - 6, m.GirderY - 30, p + 6, m.GirderY - 4, IsBlack), 0);
}

TEST(DrawScheme, PictureControlsArePlacedOnTheGirder)
{
    Drawing d(LoadedGirder());
    std::vector<SchemePicture> pictures = LoadedGirderPictures();
    pictures[3].isMoved = true; // the moment is being dragged
    pictures[3].TopLeft = {123, 0};
    const int H = SchemeHeight(d.run.result);
    ViewMapping m;
    Scheme(d, true, H, pictures, &m);
    EXPECT_EQ(pictures[0].TopLeft, QPoint(m.Px(3000) - 8, m.GirderY + 2));
    EXPECT_EQ(pictures[1].TopLeft, QPoint(m.Px(1500) - 8, m.GirderY - 8));
    EXPECT_EQ(pictures[2].TopLeft, QPoint(m.Px(4500) - 16, m.GirderY - 34));
    EXPECT_TRUE(pictures[2].Visible);
    EXPECT_EQ(pictures[3].TopLeft, QPoint(123, m.GirderY - 16));
}

TEST(DrawScheme, SupportPicturesBeyondTheLastRunWaitForTheNextOne)
{
    Drawing d(Girder(6000, Hg, Hg).Support(3000));
    std::vector<SchemePicture> pictures = {Picture(TImg::iOpora, 3000), Picture(TImg::iOpora, 4000)};
    Scheme(d, true, 160, pictures);
    EXPECT_TRUE(pictures[0].Visible);
    EXPECT_FALSE(pictures[1].Visible);
    EXPECT_EQ(pictures[1].TopLeft, QPoint());
}

TEST(DrawScheme, DistributedLoadBandsStandOneAboveTheOther)
{
    // Uniform −3: k = 20 / 3, h = 0, base line at Yq. Trapezoid 2 → −2: k = 20 / 4,
    // h = Round(|2 × 5|) = 10, base line 24 + 10 px higher. Uniform +3: h = 20.
    Girder g(6000, Hg, Hg);
    g.Uniform(0, 2000, -3).Trapezoid(2000, 4000, 2, -2).Uniform(4000, 6000, 3);
    Drawing d(g);
    const int H = SchemeHeight(d.run.result);
    ViewMapping m;
    const QImage image = Scheme(d, false, H, {}, &m);
    const int Yq = m.GirderY - 40;
    const struct {
        int x1, x2, base;
    } bands[] = {{0, 2000, Yq}, {2000, 4000, Yq - 24 - 10}, {4000, 6000, Yq - 48 - 20}};
    for (const auto& band : bands) {
        const int a = m.Px(band.x1) + 3, b = m.Px(band.x2) - 3;
        SCOPED_TRACE(band.x1);
        EXPECT_GE(CountPixels(image, a, band.base, b, band.base + 1, IsGreen), b - a - 2);
        EXPECT_LT(CountPixels(image, a, band.base - 3, b, band.base - 2, IsGreen), (b - a) / 2);
    }
    // A downward uniform load: arrows above the base line pointing down onto it.
    const int x = m.Px(1000);
    EXPECT_GT(CountPixels(image, x - 8, Yq - 20, x + 8, Yq - 1, IsGreen), 10);
    EXPECT_EQ(CountPixels(image, m.Px(300), Yq + 2, m.Px(1700), Yq + 20, IsGreen), 0);
}

TEST(DrawScheme, ScreenAndPictureAgreeOutsideThePictureControls)
{
    Drawing d(LoadedGirder());
    d.options.IsSectionOk = true;
    const int H = SchemeHeight(d.run.result);
    std::vector<SchemePicture> pictures = LoadedGirderPictures();
    ViewMapping onScreen, inPicture;
    const QImage screen = Scheme(d, true, H, pictures, &onScreen);
    const QImage picture = Scheme(d, false, H, {}, &inPicture);
    EXPECT_EQ(onScreen.GirderLeftX, inPicture.GirderLeftX);
    EXPECT_EQ(onScreen.GirderRightX, inPicture.GirderRightX);
    EXPECT_EQ(onScreen.GirderY, inPicture.GirderY);
    EXPECT_EQ(onScreen.PxPerMm, inPicture.PxPerMm);
    // The bands, the title and the verdict above the loads; the reactions and both
    // dimension lines below the girder.
    const int GY = onScreen.GirderY;
    EXPECT_EQ(screen.copy(0, 0, W, GY - 38), picture.copy(0, 0, W, GY - 38));
    EXPECT_EQ(screen.copy(0, GY + 35, W, H - GY - 35), picture.copy(0, GY + 35, W, H - GY - 35));
}

TEST(DrawScheme, CloseCoordinatesOnTheDimensionLineNeverTouch)
{
    // Supports at 10,5 and 11 m of 12 m. Over a range of widths, "10.5" and "11" come
    // from overlapping to just apart: between their centres there is always a gap of at
    // least 5 blank columns (the second label moved or left out), never "10.511". Wide
    // enough, both show.
    Drawing d(Girder(12000, Hg, Hg).Support(10500).Support(11000).Force(6000, -10));
    const QFontMetrics metrics(QGuiApplication::font());
    const int h = metrics.height();
    const int touching = (metrics.horizontalAdvance("10.5") + metrics.horizontalAdvance("11")) / 2;
    const auto draw = [&](int width, ViewMapping& m) {
        return d.Paint(width, 200, [&](QPainter& painter, const QRect& rect) {
            m = DrawScheme(painter, rect, false, d.Context(), {});
        });
    };
    for (int apart = touching - 3; apart <= touching + 8; ++apart) {
        // Px per 500 mm = (width − 110) / 24.
        const int width = 110 + 24 * apart;
        ViewMapping m;
        const QImage image = draw(width, m);
        const int y0 = m.GirderY + 77, y1 = m.GirderY + 75 + h;
        int run = 0, longest = 0;
        for (int x = m.Px(10500); x <= m.Px(11000); ++x) {
            run = CountPixels(image, x, y0, x + 1, y1, IsBlack) == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 5) << "centres " << apart << " px apart";
    }
    ViewMapping m;
    const QImage wide = draw(1600, m);
    EXPECT_GT(CountPixels(wide, m.Px(11000) - 3, m.GirderY + 77, m.Px(11000) + 4, m.GirderY + 75 + h, IsBlack), 3);
}

TEST(SetLoadPicture, SignOfValueTimesFSgn)
{
    EXPECT_EQ(SetLoadPicture(TImg::iForce, 5, 1), Art::FUp);
    EXPECT_EQ(SetLoadPicture(TImg::iForce, 5, -1), Art::FDown);
    EXPECT_EQ(SetLoadPicture(TImg::iForce, 0, 1), Art::FDown); // a zero force points down
    EXPECT_EQ(SetLoadPicture(TImg::iMoment, 2, 1), Art::MCw);
    EXPECT_EQ(SetLoadPicture(TImg::iMoment, 2, -1), Art::MCcw);
    EXPECT_EQ(SetLoadPicture(TImg::iOpora, 0, 1), Art::Opora);
    EXPECT_EQ(SetLoadPicture(TImg::iNil, 0, 1), std::nullopt);
}

} // namespace
} // namespace kolvar::graphics

#include "model/load_groups.h"

namespace kolvar::graphics {
namespace {

bool IsLiveBlue(QRgb c) { return qRed(c) < 40 && qGreen(c) > 70 && qGreen(c) < 110 && qBlue(c) > 190; }

// With load groups each band is drawn in the colour of its group (group 1 keeps green) and
// the groups are named at the top left; a task without groups has no such colour.
TEST(DrawScheme, TheLoadsOfALiveGroupAreDrawnInItsColour)
{
    Girder g(6000, testing::Hg, testing::Hg);
    g.Uniform(0, 3000, -3).Uniform(3000, 6000, -4);
    Drawing plain(g);
    g.Doc().Groups = {model::SinglePermanentGroup(), model::NewLiveGroup(1)};
    g.Doc().LoadRows[1].Group = 2;
    Drawing grouped(g);
    const int H = SchemeHeight(grouped.run.result);
    ViewMapping m;
    const QImage image = Scheme(grouped, false, H, {}, &m);
    const int Yq = m.GirderY - 40;
    // Band 1 (group 1) at Yq, band 2 (the live group) 24 px higher, each over its own half.
    const int a1 = m.Px(0) + 3, b1 = m.Px(3000) - 3, a2 = m.Px(3000) + 3, b2 = m.Px(6000) - 3;
    EXPECT_GE(CountPixels(image, a1, Yq, b1, Yq + 1, IsGreen), b1 - a1 - 2);
    EXPECT_EQ(CountPixels(image, a1, Yq - 20, b1, Yq + 1, IsLiveBlue), 0);
    EXPECT_GE(CountPixels(image, a2, Yq - 24, b2, Yq - 23, IsLiveBlue), b2 - a2 - 2);
    EXPECT_EQ(CountPixels(image, a2, Yq - 30, b2, Yq - 18, IsGreen), 0);
    EXPECT_GT(CountPixels(image, 0, 0, W, 18, IsLiveBlue), 10) << "the live group's name";
    const QImage without = Scheme(plain, false, H);
    EXPECT_EQ(CountPixels(without, 0, 0, W, H, IsLiveBlue), 0);
}

} // namespace
} // namespace kolvar::graphics
