// The checks of SP 16.13330.2017 and the deflection limit by span, against hand numbers.
#include "analysis/span_layout.h"
#include "design/checks.h"
#include "design/deflection_by_span.h"
#include "design/ry_by_flange.h"
#include "design/sp16_checks.h"
#include "design/steel.h"
#include "model/decimal_separator.h"
#include "model/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kolvar::design {
namespace {

using analysis::PointSums;
using model::DesignCode;
using model::Fixed;

// No. 20 of ГОСТ 8239: h 200, b 100, tf 8,4, r 9,5, tw 5,2 mm; Jx 1840 cm⁴, Wx 184 cm³, Sx 104 cm³.
model::TS I20(bool withGeometry = true)
{
    model::TS s;
    s.Name = "20";
    s.Jx = Fixed::FromReal(1840);
    s.Wx = Fixed::FromReal(184);
    s.Sx = Fixed::FromReal(104);
    s.Tst = Fixed::FromReal(5.2L);
    if (withGeometry) {
        s.Geometry[model::GeometryColumn::H] = Fixed::FromReal(200);
        s.Geometry[model::GeometryColumn::B] = Fixed::FromReal(100);
        s.Geometry[model::GeometryColumn::Tf] = Fixed::FromReal(8.4L);
        s.Geometry[model::GeometryColumn::R] = Fixed::FromReal(9.5L);
    }
    return s;
}

PointSums At(int x, long double M, long double Q)
{
    PointSums p;
    p.X = x;
    p.MLeft = p.MRight = M;
    p.QLeft = p.QRight = Q;
    return p;
}

// Extrema as the run would take them over `points`: σ = M/Wx, τ = Q·Sx/(Jx·tw), S an upper
// bound from both at their largest.
analysis::DiagramExtrema ExtremaOf(const std::vector<PointSums>& points, const model::TS& s)
{
    analysis::DiagramExtrema e;
    const long double W = s.Wx.ToReal(), shear = 100 * s.Sx.ToReal() / (s.Jx.ToReal() * s.Tst.ToReal());
    long double n = 0, k = 0;
    for (const PointSums& p : points) {
        if (std::fabs(p.MLeft) * 1000 / W > n) {
            n = std::fabs(p.MLeft) * 1000 / W;
            e.MaxValue[static_cast<int>(analysis::DiagramKind::N)] = {p.X, n};
        }
        if (std::fabs(p.QLeft) * shear > k) {
            k = std::fabs(p.QLeft) * shear;
            e.MaxValue[static_cast<int>(analysis::DiagramKind::K)] = {p.X, k};
        }
    }
    e.MaxValue[static_cast<int>(analysis::DiagramKind::S)] = {0, std::sqrt(n * n + 3 * k * k)};
    e.MaxRelProgib = {0, 0};
    return e;
}

struct Sp16Girder {
    std::vector<PointSums> Points;
    model::TS Section = I20();
    int Ryn = 245; // C245 at an 8,4 mm flange: Ry 240
    int Ry = 240;
    long double gC = 0.9L;
    bool Plastic = false;
    // Simply supported over 3 m.
    analysis::SpanLayout Spans{3000, {}, false, false, 206000};
    analysis::DiagramExtrema Extrema;

    DesignResult Run(DesignCode code = DesignCode::Sp16)
    {
        Extrema = ExtremaOf(Points, Section);
        return RunDesign({Extrema, true, Points, Section, false, Ry, gC, 250, code, Plastic,
                          model::DeflectionLimitRule::FixedRatio, 206000, {}, std::nullopt, Ryn, Spans});
    }
};

// 8.2.1: (41) M/(Wx·Ry·γc), (42) Q·S/(I·tw·Rs·γc) with Rs = 0,58·Ry, (44) at the web edge with
// 0,87/(Ry·γc). The point M = 30 kN·m, Q = 40 kN of I20, C245, γc 0,9 by hand:
// σ = 30·100·91,6/1840 = 149,348; Sf = 100·8,4·191,6/2 = 80,472 cm³;
// τ = 40·100·80,472/(1840·5,2) = 33,642; √(σ² + 3τ²) = 160,313 MPa ≤ 216/0,87 = 248,276; it
// exceeds the junction's 154,326 under M = 31 alone and 87,40 under Q = 60 alone.
TEST(Sp16Checks, StrengthByFormulas41_42_44WithTheirClauses)
{
    Sp16Girder girder;
    girder.Points = {At(0, 0, 60), At(1500, 30, 40), At(3000, 31, 0)};
    const DesignResult result = girder.Run();
    // The four strength and stiffness checks, then stability, which has no data without the
    // girder's layout.
    ASSERT_EQ(result.Checks.size(), 5u);
    EXPECT_EQ(result.Checks[4].Status, CheckStatus::NoData);
    const Check& bending = *result.Find("bending");
    EXPECT_EQ(bending.Clause, "8.2.1 (41)");
    EXPECT_NEAR(bending.Demand, 31000.0L / 184, 1e-9);
    EXPECT_NEAR(bending.Capacity, 216, 1e-9);
    const Check& shear = *result.Find("shear");
    EXPECT_EQ(shear.Clause, "8.2.1 (42)");
    EXPECT_NEAR(shear.Demand, 60 * 100 * 104 / (1840 * 5.2L), 1e-9); // 65,217 MPa
    EXPECT_NEAR(shear.Capacity, 125.28L, 1e-9);
    const Check& reduced = *result.Find("reduced");
    EXPECT_EQ(reduced.Clause, "8.2.1 (44)");
    EXPECT_NEAR(reduced.Demand, 160.3127L, 1e-4);
    EXPECT_EQ(reduced.X, 1500);
    EXPECT_NEAR(reduced.Capacity, 248.2759L, 1e-4);
    EXPECT_EQ(reduced.Form, 65785);
    EXPECT_TRUE(result.Passes());

    // The same girder under SNiP keeps its clauses and 1,15·Ry·γc = 248,4.
    const DesignResult snip = girder.Run(DesignCode::Snip);
    EXPECT_EQ(snip.Find("bending")->Clause, "5.12 (28)");
    EXPECT_EQ(snip.Find("reduced")->Clause, "5.14* (33)");
    EXPECT_NEAR(snip.Find("reduced")->Capacity, 248.4L, 1e-9);
    EXPECT_NEAR(snip.Find("reduced")->Demand, 160.3127L, 1e-4);
}

// Without h, b, tf the junction is not known: σ of the extreme fibre with τ at the neutral
// axis, never less than at the junction.
TEST(Sp16Checks, WithoutTheDimensionsTheJunctionCheckTakesTheSafeForm)
{
    Sp16Girder girder;
    girder.Section = I20(false);
    girder.Points = {At(0, 0, 60), At(1500, 30, 40), At(3000, 31, 0)};
    const DesignResult result = girder.Run();
    const Check& reduced = *result.Find("reduced");
    EXPECT_EQ(reduced.Form, 65784);
    const long double sigma = 31000.0L / 184, tau = 60 * 100 * 104 / (1840 * 5.2L);
    EXPECT_NEAR(reduced.Demand, std::sqrt(sigma * sigma + 3 * tau * tau), 1e-9);
    EXPECT_GT(reduced.Demand, 160.3127L);
}

// Table Е.1, I-section: 1,19 / 1,12 / 1,07 / 1,04 at Af/Aw 0,25 / 0,5 / 1 / 2, linear between;
// no value outside the table.
TEST(Sp16Checks, CxOfTableE1WithInterpolationAndItsRange)
{
    const struct {
        long double ratio;
        std::optional<long double> cx;
    } cases[] = {{0.25L, 1.19L}, {0.5L, 1.12L}, {1, 1.07L}, {2, 1.04L}, {0.375L, 1.155L},
                 {0.75L, 1.095L}, {1.5L, 1.055L}, {0.2L, std::nullopt}, {2.01L, std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<long double> cx = Sp16Cx(c.ratio);
        ASSERT_EQ(cx.has_value(), c.cx.has_value()) << c.ratio;
        if (cx) {
            EXPECT_NEAR(*cx, *c.cx, 1e-12) << c.ratio;
        }
    }
}

// (52): β = 1 up to τx = 0,5·Rs; 1 − 0,2·(τx/Rs)⁴/(Af/Aw + 0,25) up to 0,9·Rs; none beyond.
TEST(Sp16Checks, BetaByTheShearAndItsLimit)
{
    const long double Rs = 139.2L;
    EXPECT_EQ(Sp16Beta(0, Rs, 0.5L), 1.0L);
    EXPECT_EQ(Sp16Beta(0.5L * Rs, Rs, 0.5L), 1.0L);
    EXPECT_NEAR(*Sp16Beta(0.8L * Rs, Rs, 0.75L), 1 - 0.2L * 0.4096L / 1.0L, 1e-12); // 0,91808
    EXPECT_NEAR(*Sp16Beta(0.9L * Rs, Rs, 0.25L), 1 - 0.2L * 0.6561L / 0.5L, 1e-12);  // 0,73756
    EXPECT_FALSE(Sp16Beta(0.9L * Rs * 1.0001L, Rs, 0.5L));
}

// 8.2.3 on I20 (Af/Aw = 840/952,64 = 0,88176, cx = 1,08182; C245, Rs = 139,2):
//  x 1000: M 30, Q 40, τx 41,99 ≤ 0,5·Rs: β 1, M/(cx·Wx) = 150,712;
//  x 2000: M 26, Q 110, τx 115,47: β 0,91633, 142,543;
//  x 3000: M 28, Q 125, τx 131,21 > 0,9·Rs = 125,28: elastic, 152,174.
TEST(Sp16Checks, PlasticReserveWithCxBetaAndTheElasticFallback)
{
    const model::ScopedDecimalSeparator comma(',');
    Sp16Girder girder;
    girder.Plastic = true;
    girder.Points = {At(0, 0, 40), At(1000, 30, 40), At(2000, 26, 110)};
    {
        const Check bending = *girder.Run().Find("bending");
        EXPECT_EQ(bending.Clause, "8.2.3 (50)");
        EXPECT_NEAR(bending.Demand, 150.7117L, 1e-4);
        EXPECT_EQ(bending.X, 1000);
        EXPECT_NEAR(bending.Capacity, 216, 1e-9);
        EXPECT_NE(bending.Detail.find("cx = 1,082"), std::string::npos) << bending.Detail;
        EXPECT_NE(bending.Detail.find("β = 1,000"), std::string::npos) << bending.Detail;
    }
    // The section whose shear is too high for 8.2.3 is checked elastically, and governs.
    girder.Points.push_back(At(3000, 28, 125));
    {
        const Check bending = *girder.Run().Find("bending");
        EXPECT_EQ(bending.Clause, "8.2.1 (41)");
        EXPECT_NEAR(bending.Demand, 28000.0L / 184, 1e-9);
        EXPECT_EQ(bending.X, 3000);
        EXPECT_NE(bending.Detail.find("131,21 > 0,9·Rs = 125,28"), std::string::npos) << bending.Detail;
    }
    // β below 1 where it governs.
    girder.Points = {At(0, 0, 110), At(2000, 26, 110)};
    EXPECT_NEAR(girder.Run().Find("bending")->Demand, 142.5435L, 1e-4);
}

// In a zone of pure bending cxm = 0,5·(1 + cx) = 1,04091: 30000/184/1,04091 = 156,635.
TEST(Sp16Checks, PureBendingZoneTakesCxm)
{
    Sp16Girder girder;
    girder.Plastic = true;
    girder.Points = {At(0, 0, 20), At(1000, 30, 0), At(2000, 30, 0), At(3000, 30, 0)};
    girder.Points[1].QLeft = 20;
    const Check bending = *girder.Run().Find("bending");
    EXPECT_EQ(bending.Clause, "8.2.3 (50)");
    EXPECT_NEAR(bending.Demand, 156.6352L, 1e-4);
    EXPECT_NE(bending.Detail.find("cxm"), std::string::npos) << bending.Detail;
}

// Where 8.2.3 cannot be used, the elastic (41) stands and the report is told why: the section's
// numbers, the steel, a girder that is not simply supported, Table Е.1, and the local stability
// of a class 2 section (λw = 164,2/5,2·√(240/206000) = 1,078 for I20, so λuf = 0,17 + 0,06·2,2
// = 0,302; a 200 mm flange: λf = 97,4/8,4·0,034132 = 0,396; a 3 mm web 600 mm high: λw = 6,42).
TEST(Sp16Checks, PlasticReserveOutsideItsConditionsLeavesTheElasticCheck)
{
    model::TS wide = I20();
    wide.Geometry[model::GeometryColumn::B] = Fixed::FromReal(300);
    wide.Geometry[model::GeometryColumn::Tf] = Fixed::FromReal(20); // Af/Aw = 6000/832 = 7,21
    model::TS noRadius = I20();
    noRadius.Geometry[model::GeometryColumn::R].reset();
    model::TS broadFlange = I20(); // Af/Aw = 1680/952,64 = 1,76
    broadFlange.Geometry[model::GeometryColumn::B] = Fixed::FromReal(200);
    model::TS tallWeb = I20(); // Af/Aw = 840/1749,6 = 0,48
    tallWeb.Geometry[model::GeometryColumn::H] = Fixed::FromReal(600);
    tallWeb.Tst = Fixed::FromReal(3);
    const analysis::SpanLayout simple{3000, {}, false, false, 206000};
    const struct {
        const char* what;
        model::TS section;
        int ryn;
        analysis::SpanLayout spans;
        int reason;
    } cases[] = {{"no dimensions", I20(false), 245, simple, 65830},
                 {"no root radius", noRadius, 245, simple, 65830},
                 {"Ryn not known (the user's Ry)", I20(), -1, simple, 65831},
                 {"Ryn over 440", I20(), 450, simple, 65831},
                 {"continuous over two spans", I20(), 245, {3000, {1500}, false, false, 206000}, 65930},
                 {"clamped at one end", I20(), 245, {3000, {}, false, false, 206000, true, false}, 65930},
                 {"with a cantilever", I20(), 245, {3000, {2000}, false, true, 206000}, 65930},
                 {"spans not known", I20(), 245, {}, 65930},
                 {"Af/Aw outside Table Е.1", wide, 245, simple, 65832},
                 {"flange overhang over (99)", broadFlange, 245, simple, 65931},
                 {"web beyond Table 18", tallWeb, 245, simple, 65932}};
    for (const auto& c : cases) {
        Sp16Girder girder;
        girder.Plastic = true;
        girder.Section = c.section;
        girder.Ryn = c.ryn;
        girder.Spans = c.spans;
        girder.Points = {At(0, 0, 40), At(1000, 30, 40)};
        const Check bending = *girder.Run().Find("bending");
        EXPECT_EQ(bending.Clause, "8.2.1 (41)") << c.what;
        EXPECT_NEAR(bending.Demand, 30000.0L / 184, 1e-9) << c.what;
        const std::string reason = model::Txt(c.reason);
        EXPECT_EQ(bending.Detail.substr(0, reason.find('%')), reason.substr(0, reason.find('%'))) << c.what;
    }
    // Off, as by default: nothing of 8.2.3.
    Sp16Girder off;
    off.Points = {At(0, 0, 40), At(1000, 30, 40)};
    EXPECT_TRUE(off.Run().Find("bending")->Detail.empty());
}

// The web of a class 2 section by 8.5.8 (86): M ≤ Ry·γc·hef²·tw·(Af/Aw + α). I20, C245, γc 0,9:
// 216·164,2²·5,2 = 30,2833 kN·m per unit of (Af/Aw + α), Af/Aw = 0,88176. At Q = 110 kN
// (τx/Rs = 115,47/139,2 = 0,830: the 0,9 row) α = 0,119 and the web holds 30,306 kN·m; M = 32
// exceeds it, so that section is checked elastically (173,91 MPa) and governs; M = 26 keeps the
// reserve. The detail carries λw, λf and the web's numbers.
TEST(Sp16Checks, TheWebByFormula86DecidesTheReserveAtEachSection)
{
    const model::ScopedDecimalSeparator comma(',');
    Sp16Girder girder;
    girder.Plastic = true;
    girder.Points = {At(0, 0, 110), At(2000, 26, 110)};
    Check bending = *girder.Run().Find("bending");
    EXPECT_EQ(bending.Clause, "8.2.3 (50)");
    EXPECT_NE(bending.Detail.find("λw = 1,078"), std::string::npos) << bending.Detail;
    EXPECT_NE(bending.Detail.find("λf = 0,193 ≤ λuf = 0,302"), std::string::npos) << bending.Detail;
    EXPECT_NE(bending.Detail.find("M = 26,00 ≤ 30,31 кН·м, α = 0,119"), std::string::npos) << bending.Detail;
    EXPECT_NE(bending.Detail.find("(8.5.9)"), std::string::npos) << bending.Detail;

    girder.Points = {At(0, 0, 110), At(2000, 32, 110)};
    bending = *girder.Run().Find("bending");
    EXPECT_EQ(bending.Clause, "8.2.1 (41)");
    EXPECT_NEAR(bending.Demand, 32000.0L / 184, 1e-9);
    EXPECT_EQ(bending.X, 2000);
    EXPECT_NE(bending.Detail.find("M = 32,00 > 30,31"), std::string::npos) << bending.Detail;
}

// Table 18 at its points (both sources print the same 48 values) and, between them, at the next
// point up of each; λw below 2,2 reads the 2,2 column; nothing beyond τ/Rs 0,9 or λw 5,5.
// (99): 0,17 + 0,06·λw within 2,2…5,5.
TEST(Sp16Checks, LocalStabilityLimitsOfAClassTwoSection)
{
    const struct {
        long double tauToRs, lambdaW;
        std::optional<long double> alpha;
    } cases[] = {{0, 2.2L, 0.240L},    {0.5L, 3, 0.197L},   {0.7L, 4, 0.140L},  {0.9L, 5.5L, 0.032L},
                 {0.8L, 2.5L, 0.143L}, {0.55L, 2.3L, 0.185L}, {0.3L, 1.0L, 0.203L}, {0.61L, 5.2L, 0.080L},
                 {0.91L, 3, std::nullopt}, {0.5L, 5.6L, std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<long double> alpha = Sp16WebAlpha(c.tauToRs, c.lambdaW);
        ASSERT_EQ(alpha.has_value(), c.alpha.has_value()) << c.tauToRs << " " << c.lambdaW;
        if (alpha) {
            EXPECT_EQ(*alpha, *c.alpha) << c.tauToRs << " " << c.lambdaW;
        }
    }
    EXPECT_NEAR(Sp16FlangeLimitClassTwo(1.0L), 0.302L, 1e-15);
    EXPECT_NEAR(Sp16FlangeLimitClassTwo(3.0L), 0.35L, 1e-15);
    EXPECT_NEAR(Sp16FlangeLimitClassTwo(7.0L), 0.5L, 1e-15);

    // hef between the fillets' roots, bef from the web's face.
    const std::optional<ClassTwoDimensions> d = ClassTwoDimensionsOf(I20(), false);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->Hef, 164.2L, 1e-9);
    EXPECT_NEAR(d->Hw, 183.2L, 1e-9);
    EXPECT_NEAR(d->Bef, 47.4L, 1e-9);
}

// A simply supported girder: one span, held at both ends, no rotation held, no cantilever.
TEST(Sp16Checks, SimplySupportedGirders)
{
    EXPECT_TRUE(analysis::SimplySupported({6000, {}, false, false, 206000}));
    // Free ends standing on supports at the ends.
    EXPECT_TRUE(analysis::SimplySupported({6000, {0, 6000}, true, true, 206000}));
    EXPECT_FALSE(analysis::SimplySupported({6000, {3000}, false, false, 206000}));
    EXPECT_FALSE(analysis::SimplySupported({6000, {}, false, false, 206000, false, true}));
    EXPECT_FALSE(analysis::SimplySupported({6000, {5000}, false, true, 206000}));
    EXPECT_FALSE(analysis::SimplySupported({6000, {0, 5000}, true, true, 206000}));
    EXPECT_FALSE(analysis::SimplySupported({6000, {}, true, true, 206000}));
    EXPECT_FALSE(analysis::SimplySupported({}));
}

// The examples an independent implementation of SP 16 gives with its functions: (41)
// M 100 kN·m, W 1000 cm³, Ry 250, γc 1: 0,4; (42) Q 100 kN, S 200 cm³, I 20000 cm⁴, tw 8 mm,
// Rs 145: 0,0862069; (44) σx 100 MPa alone: 0,87·100/250 = 0,348.
TEST(Sp16Checks, TheNumbersOfAnIndependentImplementation)
{
    Sp16Girder girder;
    girder.Section = I20(false);
    girder.Section.Wx = Fixed::FromReal(1000);
    girder.Section.Jx = Fixed::FromReal(20000);
    girder.Section.Sx = Fixed::FromReal(200);
    girder.Section.Tst = Fixed::FromReal(8);
    girder.Ry = 250;
    girder.gC = 1;
    girder.Points = {At(0, 100, 0), At(1000, 0, 100)};
    const DesignResult result = girder.Run();
    EXPECT_NEAR(result.Find("bending")->Ratio(), 0.4L, 1e-12);
    EXPECT_NEAR(result.Find("shear")->Ratio(), 0.0862069L, 1e-7);
    // The extreme-fibre form without dimensions; with Q = 0 at the moment's point only σ counts.
    girder.Points = {At(0, 100, 0)};
    EXPECT_NEAR(girder.Run().Find("reduced")->Ratio(), 0.348L, 1e-12);
}

// SP 20.13330 Table Д.1, item 2a: fu = l/120 up to 1 m, 20 mm at 3 m, 30 at 6 m, 96 at 24 m,
// l/300 from 36 m, fu linear between (2 m: 14,167 mm = l/141; 4,5 m: 25 mm = l/180).
TEST(DeflectionBySpan, LimitAtTheTablePointsAndBetween)
{
    const struct {
        long double span, fu;
    } cases[] = {{500, 500 / 120.0L}, {1000, 1000 / 120.0L}, {2000, 8.3333333333L + 11.6666666667L / 2},
                 {3000, 20}, {4500, 25}, {6000, 30}, {15000, 63}, {24000, 96}, {30000, 108},
                 {36000, 120}, {40000, 40000 / 300.0L}};
    for (const auto& c : cases)
        EXPECT_NEAR(Sp20DeflectionLimit(c.span), c.fu, 1e-9) << c.span;
}

// Spans lie between supports and held ends; a part that ends free is a cantilever, and the
// table is entered with twice its reach.
TEST(DeflectionBySpan, SpansAndCantilevers)
{
    analysis::SpanLayout layout;
    layout.L = 9000;
    layout.SupportX = {1500, 6000};
    layout.LeftEndFree = true;
    layout.RightEndFree = true;
    const std::vector<analysis::SpanPart> parts = analysis::SpanParts(layout);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[0].Cantilever);
    EXPECT_FALSE(parts[1].Cantilever);
    EXPECT_TRUE(parts[2].Cantilever);
    EXPECT_EQ(SpanLengthForLimit(parts[0]), 3000);
    EXPECT_EQ(SpanLengthForLimit(parts[1]), 4500);
    EXPECT_EQ(SpanLengthForLimit(parts[2]), 6000);
    // A girder clamped at the left, free at the right, without supports: one cantilever.
    const std::vector<analysis::SpanPart> one = analysis::SpanParts({6000, {}, false, true, 206000});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].Cantilever);
    // Held at both ends: spans only.
    for (const analysis::SpanPart& part : analysis::SpanParts({9000, {3000}, false, false, 206000}))
        EXPECT_FALSE(part.Cantilever);
}

// A span of 6 m (fu 30 mm) with 20 mm and a cantilever of 3 m (entered as 6 m: fu 30 mm, not
// the 20 mm of its own reach) with 25 mm: the cantilever governs, f/fu = 0,833.
TEST(DeflectionBySpan, TheSpanThatGovernsIsNamed)
{
    const model::TS section = I20();
    const long double toEIv = 206000 * 1840 * 1e-8L; // EI·v per mm of deflection
    std::vector<PointSums> points = {At(0, 0, 0), At(3000, 0, 0), At(6000, 0, 0), At(9000, 0, 0)};
    points[1].EIv = -20 * toEIv;
    points[3].EIv = 25 * toEIv;
    const analysis::SpanLayout layout{9000, {6000}, false, true, 206000};
    const Check check = DeflectionBySpanCheck(points, layout, section);
    ASSERT_EQ(check.Status, CheckStatus::Evaluated);
    ASSERT_TRUE(check.Span);
    EXPECT_EQ(check.Span->Part.From, 6000);
    EXPECT_TRUE(check.Span->Part.Cantilever);
    EXPECT_NEAR(check.Span->Deflection, 25, 1e-9);
    EXPECT_NEAR(check.Span->Limit, 30, 1e-9);
    EXPECT_NEAR(check.Ratio(), 25.0L / 30, 1e-12);
    EXPECT_EQ(check.X, 9000);
    EXPECT_TRUE(check.Passes());

    // 27 mm in the span now: 27/30 = 0,9 governs there.
    points[1].EIv = 27 * toEIv;
    const Check span = DeflectionBySpanCheck(points, layout, section);
    EXPECT_EQ(span.Span->Part.From, 0);
    EXPECT_FALSE(span.Span->Part.Cantilever);
    EXPECT_NEAR(span.Ratio(), 0.9L, 1e-12);
    EXPECT_NEAR(span.Demand, 27.0L / 6000, 1e-15);
    EXPECT_NEAR(span.Capacity, 30.0L / 6000, 1e-15);

    // Without the spans: no data.
    EXPECT_EQ(DeflectionBySpanCheck(points, {}, section).Status, CheckStatus::NoData);
}

// Table В.5 of SP 16 as the data file lists it, at every band edge of every grade: the first
// band holds its lower edge, thinner shapes are not rolled, a boundary belongs to the lower
// band, nothing over the last band.
TEST(Sp16Ry, BandsOfTableV5AtEveryEdge)
{
    std::ifstream in(std::filesystem::path(KOLVAR_CODE_TABLES) / "sp16_ry_rolled.csv");
    std::string line;
    std::getline(in, line);
    ASSERT_TRUE(line.starts_with("grade,t_from_mm,t_to_mm,Ryn,Run,Ry,Ru,")) << line;
    struct Band {
        std::string grade;
        int from, to, ryn, ry; // 0.1 mm, MPa
    };
    std::vector<Band> bands;
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string f[7];
        for (std::string& field : f)
            std::getline(row, field, ',');
        bands.push_back({f[0], std::stoi(f[1]) * 10, std::stoi(f[2]) * 10, std::stoi(f[3]), std::stoi(f[5])});
    }
    const std::vector<std::string> items = DefaultSteelGradeItems(DesignCode::Sp16);
    std::set<std::string> listed(items.begin() + 1, items.end()), tabled;
    for (const Band& b : bands)
        tabled.insert(b.grade);
    // C355-1 rests on one source that gives it C355's numbers: not offered.
    tabled.erase("C355-1");
    EXPECT_EQ(listed, tabled);

    const auto table = [&](const std::string& grade, int t) -> std::pair<int, int> {
        bool first = true;
        for (const Band& b : bands) {
            if (b.grade != grade)
                continue;
            if ((first ? t >= b.from : t > b.from) && t <= b.to)
                return {b.ry, b.ryn};
            first = false;
        }
        return {-1, -1};
    };
    for (std::size_t index = 1; index < items.size(); ++index) {
        SteelSettings steel;
        steel.SteelIndex = static_cast<int>(index);
        ASSERT_EQ(GradeName(steel, DesignCode::Sp16), items[index]);
        for (const Band& b : bands) {
            if (b.grade != items[index])
                continue;
            for (const int t : {b.from - 1, b.from, b.from + 1, b.to - 1, b.to, b.to + 1}) {
                const Fixed thickness = Fixed::FromRaw(static_cast<std::int64_t>(t) * 1000);
                const auto [ry, ryn] = table(b.grade, t);
                EXPECT_EQ(RyAtThickness(steel, thickness, DesignCode::Sp16), ry) << b.grade << " t = " << t / 10.0;
                EXPECT_EQ(RynAtThickness(steel, thickness, DesignCode::Sp16), ryn) << b.grade << " t = " << t / 10.0;
            }
        }
    }
}

// Ry of a section follows the code: C345 at the 10,2 mm flange of No. 30 is 315 by SNiP and
// 320 by SP 16 (the band over 10 mm); C235 has no rolled shapes in SP 16's list.
TEST(Sp16Ry, TheSectionsRyFollowsTheCode)
{
    model::TS no30;
    no30.Tst = Fixed::FromReal(6.5L);
    no30.Geometry[model::GeometryColumn::Tf] = Fixed::FromReal(10.2L);
    SteelSettings c345;
    c345.SteelIndex = 6;
    EXPECT_EQ(RyOfSection(c345, no30, false, model::RyThickness::Flange, DesignCode::Snip).Ry, 315);
    c345.SteelIndex = *GradeIndexIn(c345, "C345", DesignCode::Sp16);
    const RyLookup sp16 = RyOfSection(c345, no30, false, model::RyThickness::Flange, DesignCode::Sp16);
    EXPECT_EQ(sp16.Ry, 320);
    EXPECT_EQ(sp16.Ryn, 325);
    EXPECT_FALSE(GradeIndexIn(c345, "C235", DesignCode::Sp16));
    // The user's Ry is the user's under either code.
    SteelSettings user;
    user.SteelIndex = kUserSteelIndex;
    user.UserRy = 275;
    EXPECT_EQ(RyOfSection(user, no30, false, model::RyThickness::Flange, DesignCode::Sp16).Ry, 275);
    EXPECT_EQ(RyOfSection(user, no30, false, model::RyThickness::Flange, DesignCode::Sp16).Ryn, -1);
}

} // namespace
} // namespace kolvar::design
