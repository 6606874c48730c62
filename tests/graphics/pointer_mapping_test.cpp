#include "graphics/pointer_mapping.h"

#include "drawing_fixture.h"
#include "model/format.h"
#include "model/load_groups.h"
#include "model/texts.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace kolvar::graphics {
namespace {

using model::Txt;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(PointerMapping, PointerColumnsInvertTheDrawingsMapping)
{
    struct Case {
        int X, W, L, mm;
    };
    for (const Case c : {Case{60, 600, 6000, 0}, Case{550, 600, 6000, 6000}, Case{305, 600, 6000, 3000},
                         Case{580, 600, 6000, 6367}, Case{0, 600, 6000, -735}, Case{60, 100, 6000, 0}}) {
        EXPECT_EQ(PointerToMm(c.X, c.W, c.L), c.mm) << c.X << " of " << c.W;
        // Every whole-mm column found again through the drawing's own mapping.
        if (c.W > 110 && c.mm >= 0 && c.mm <= c.L) {
            EXPECT_EQ(ViewMapping::For(c.W, 300, c.L).Px(c.mm), c.X);
        }
    }
    EXPECT_EQ(ClampToGirder(PointerToMm(580, 600, 6000), 6000), 6000);
    EXPECT_EQ(ClampToGirder(PointerToMm(10, 600, 6000), 6000), 0);
}

TEST(PointerMapping, HintCoordinateStepsAndStopsAtTheEnd)
{
    // 6050 mm at 100 mm steps: multiples of 100 rising, and the last one is L, not 6100.
    int previous = -1;
    for (int X = 60; X < 600; ++X) {
        const int x = HintMm(X, 600, 6050, 100);
        EXPECT_TRUE(x % 100 == 0 || x == 6050) << X << " gives " << x;
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_EQ(previous, 6050);
    EXPECT_EQ(HintMm(560, 600, 6050, 100), 6050);
    EXPECT_EQ(HintMm(550, 600, 6050, 100), 6000); // 60.5 steps: halves to even
    EXPECT_EQ(HintMm(60, 600, 6050, 100), 0);
    EXPECT_EQ(HintMm(20, 600, 6050, 100), 0);
}

TEST(PointerMapping, DraggedPictureCentreRoundsToTheStep)
{
    const ViewMapping m = ViewMapping::For(600, 300, 6000);
    const int left = m.Px(1250) - 8; // a support at 1250 mm where the drawing puts it
    for (int dx : {-7, -3, 0, 3, 7, 40}) {
        const long double exact = (left + dx + 8 - 60) / m.PxPerMm;
        const int x = DragMm(left + dx, 8, m, 100, 6000);
        EXPECT_EQ(x % 100, 0);
        EXPECT_LE(std::abs(static_cast<long double>(x) - exact), 50.0L) << dx;
    }
    EXPECT_EQ(DragMm(m.GirderRightX + 100, 16, m, 100, 6000), 6000);
    EXPECT_EQ(DragMm(-50, 16, m, 100, 6000), 0);
}

TEST(PointerMapping, CursorLineOfANarrowerViewStandsAtTheSameCoordinate)
{
    const ViewMapping scheme = ViewMapping::For(600, 300, 6000);
    const ViewMapping narrow = ViewMapping::For(352, 100, 6000);
    for (int mm : {0, 1400, 3100, 6000}) {
        EXPECT_EQ(CursorLineX(mm, scheme.PxPerMm, 1), scheme.Px(mm));
        EXPECT_EQ(CursorLineX(mm, scheme.PxPerMm, (352.0L - 110) / (600 - 110)), narrow.Px(mm));
    }
}

TEST(PointerMapping, DragHintNamesKindUnitCoordinateAndDistance)
{
    model::DisplayUnits units;
    units.LengthUnit = model::LengthUnitNamed("mm");
    const auto lines = Lines(DragHintText(TImg::iOpora, 1300, 1250, units));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Опора,  mm");
    EXPECT_EQ(lines[1], "X = " + model::MMToStr(1300, units));
    EXPECT_EQ(lines[2], "dX= " + model::MMToStr(50, units));
    EXPECT_EQ(Lines(DragHintText(TImg::iSharnir, 0, 0, units))[0], Txt(65049) + "mm");
    EXPECT_EQ(Lines(DragHintText(TImg::iForce, 0, 0, units))[0], Txt(65050) + "mm");
    EXPECT_EQ(Lines(DragHintText(TImg::iMoment, 100, 300, units))[2], "dX= " + model::MMToStr(-200, units));
}

TEST(PointerMapping, ValueHintShowsTheClosedFormsOfASimpleSpan)
{
    // Simply supported 6 m span under 10 kN/m: M = qL²/8, Q = 0 at mid span, f = 5qL⁴/384EI.
    testing::Drawing d(testing::Girder(6000, testing::Hg, testing::Hg).Uniform(0, 6000, 10));
    ASSERT_FALSE(d.run.result.InitParams.empty());
    const model::DisplayUnits& units = d.document.Units;
    const auto lines = Lines(ValueHintText(d.run.result, 3000, d.document.Section, units));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "x = " + model::MMToStr(3000, units) + " " + units.LengthUnit.Name);

    const long double f = 5 * 10 * std::pow(6.0L, 4) / (384 * testing::kTestEI) * 1000;
    const analysis::TDiagValue P = d.run.result.EpurP(3000, d.document.Section);
    EXPECT_NEAR(std::fabs(P.Left), f, 1e-6L);
    EXPECT_EQ(lines[1], "P: " + model::MMToStr(static_cast<int>(std::nearbyintl(P.Left * 1000)), units) + " " +
                            units.LengthUnit.Name + "-3");

    const analysis::TDiagValue M = d.run.result.EpurM(3000, d.document.Section);
    EXPECT_NEAR(std::fabs(M.Left), 45.0L, 1e-9L);
    EXPECT_EQ(lines[3], "M: [" + model::MomentToStr(M.Left, units) + "л; " + model::MomentToStr(M.Right, units) +
                            "п] " + units.ForceUnit.Name + "·" + units.LengthUnit.Name);
    EXPECT_EQ(lines[4], "Q: [" + model::ForceToStr(0, units) + "л; " + model::ForceToStr(0, units) + "п] " +
                            units.ForceUnit.Name);
    EXPECT_EQ(lines[2].rfind("U: [", 0), 0u);
    EXPECT_NE(lines[2].find(" град-2"), std::string::npos);
    for (int i : {5, 6, 7})
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find("п]  МПа"), std::string::npos) << lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(lines[5].rfind("N: [", 0), 0u);
    EXPECT_EQ(lines[6].rfind("K: [", 0), 0u);
    EXPECT_EQ(lines[7].rfind("S: [", 0), 0u);
}

TEST(PointerMapping, ValueHintRoundsTheDeflectionToThousandths)
{
    model::DisplayUnits units;
    units.LengthUnit = model::LengthUnitNamed("mm");
    // A cantilever with its tip force chosen so that the tip deflection is 0.56789 mm.
    const long double F = 0.56789L / 1000 * 3 * testing::kTestEI / 8; // 2 m: f = FL³/3EI
    testing::Girder g(2000, testing::Fx, testing::Fr);
    g.Doc().Units = units;
    g.Force(2000, F);
    testing::Drawing d(g);
    ASSERT_FALSE(d.run.result.InitParams.empty());
    const auto lines = Lines(ValueHintText(d.run.result, 2000, d.document.Section, units));
    EXPECT_TRUE(lines[1] == "P: " + model::MMToStr(568, units) + " mm-3" ||
                lines[1] == "P: " + model::MMToStr(-568, units) + " mm-3")
        << lines[1];
}

// Three equal spans of 6 m under a patterned live load of 10 kN/m alone. At 0,45·L in the
// first span the moment is largest with spans 1 and 3 on, 0,10125·wL² = 36,45 kN·m, and least
// with span 2 alone: the support moments −wL²/20 each, so −18·0,45 = −8,1 kN·m. Without groups
// the hint has no envelope lines.
TEST(PointerMapping, ValueHintGivesTheEnvelopeAndItsArrangementAtTheCursor)
{
    testing::Girder girder(18000, testing::Hg, testing::Hg);
    girder.Support(6000).Support(12000).Uniform(0, 18000, -10);
    EXPECT_EQ(EnvelopeHintText(testing::Analysed(girder.Doc()).result, girder.Doc(), 2700), "");
    girder.Doc().Groups = {model::SinglePermanentGroup(),
                           {"P", true, model::Fixed::FromReal(1), model::Fixed::FromReal(0), true}};
    girder.Doc().LoadRows[0].Group = 2;
    const testing::Analysed run(girder.Doc());
    ASSERT_TRUE(run.result.Envelope);
    ASSERT_EQ(run.result.FSgn, 1);
    const std::vector<std::string> lines = Lines(EnvelopeHintText(run.result, girder.Doc(), 2700));
    ASSERT_EQ(lines.size(), 2u);
    const model::DisplayUnits& units = girder.Doc().Units;
    const std::string moment = " " + units.ForceUnit.Name + "·" + units.LengthUnit.Name;
    EXPECT_EQ(lines[0], model::Format(Txt(65950), {std::string("M"), model::MomentToStr(36.45L, units) + moment,
                                                   "P: " + Txt(65896) + "1, 3",
                                                   model::MomentToStr(-8.1L, units) + moment,
                                                   "P: " + Txt(65896) + "2"}));
    // Q there: span 1 alone R = wL/2 − wL/15 = 26 kN, 26 − 27 = −1; span 2 alone −18/6 = −3;
    // span 3 alone +wL²/60/L = +1.
    const std::string force = " " + units.ForceUnit.Name;
    EXPECT_EQ(lines[1], model::Format(Txt(65950), {std::string("Q"), model::ForceToStr(1, units) + force,
                                                   "P: " + Txt(65896) + "3", model::ForceToStr(-4, units) + force,
                                                   "P: " + Txt(65896) + "1, 2"}));
}

} // namespace
} // namespace kolvar::graphics
