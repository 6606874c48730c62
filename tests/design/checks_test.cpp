#include "design/checks.h"

#include "girder.h"
#include "model/decimal_separator.h"
#include "model/section_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kolvar::design {
namespace {

using model::FixingKind;
using testing::Girder;

// Hand numbers for the test I-beam (Jx = 1840 cm⁴, Wx = 184 cm³, Sx = 104 cm³, tw = 5,2 mm,
// E·Jx = 3790,4 kN·m²) under Ry = 230 MPa, γc = 1, span/250, in MPa for kN and kN·m:
//   σ = M·1000 / Wx                 (formula 28, capacity Ry·γc)
//   τ = Q·Sx·100 / (Jx·tw)          (formula 29, capacity 0,58·Ry·γc)
//   S = √(σ² + 3τ²)                 (formula 33, capacity 1,15·Ry·γc; without the section's
//                                    dimensions σ at the extreme fibre with τ at the axis)
// A simply supported span L with a force P at a from the left end: Q = P·(L − a)/L left of
// the force, M = Q·a under it, both largest there; the largest S is under the force too.
// A force at mid-span deflects by v = P·L³ / (48·EI) there; the check takes n = L/v rounded.
constexpr long double kRy = 230;
constexpr long double kSigmaPerM = 1000.0L / 184;             // MPa per kN·m
constexpr long double kTauPerQ = 104 * 100.0L / (1840 * 5.2L); // MPa per kN

struct GoverningCase {
    const char* name;
    int L, a;   // mm
    long double P; // kN
    const char* governing;
};

class EachCheckGoverns : public ::testing::TestWithParam<GoverningCase> {};

TEST_P(EachCheckGoverns, WithRatiosFromTheClosedForms)
{
    const GoverningCase& c = GetParam();
    const model::ScopedDecimalSeparator point('.');
    Girder girder(c.L, FixingKind::Hinged, FixingKind::Hinged);
    girder.Force(c.a, -c.P);
    const testing::Analysed run(girder.Doc());
    ASSERT_TRUE(run.result.Calculated);
    const std::vector<analysis::PointSums> points = run.result.SwitchPointSums();
    const DesignResult result =
        RunDesign({run.result, true, points, girder.Doc().Section, false, static_cast<int>(kRy), 1, 250});

    const long double L = c.L / 1000.0L, a = c.a / 1000.0L;
    const long double Q = c.P * (L - a) / L;
    const long double M = Q * a;
    const long double sigma = M * kSigmaPerM, tau = Q * kTauPerQ;
    const long double bending = sigma / kRy;
    const long double shear = tau / (0.58L * kRy);
    const long double reduced = std::sqrt(sigma * sigma + 3 * tau * tau) / (1.15L * kRy);

    // The four strength and stiffness checks, then stability, which has no data without the
    // girder's layout.
    ASSERT_EQ(result.Checks.size(), 5u);
    EXPECT_EQ(result.Checks[4].Status, CheckStatus::NoData);
    EXPECT_NEAR(result.Find("bending")->Ratio(), bending, 1e-9);
    EXPECT_EQ(result.Find("bending")->X, c.a);
    EXPECT_NEAR(result.Find("shear")->Ratio(), shear, 1e-9);
    EXPECT_EQ(result.Find("shear")->X, 0); // Q is the same from the end to the force: the left
    EXPECT_NEAR(result.Find("reduced")->Ratio(), reduced, 1e-9);
    EXPECT_EQ(result.Find("reduced")->X, c.a);
    EXPECT_EQ(result.Find("reduced")->Form, 65784); // no dimensions: the extreme-fibre form
    if (2 * c.a == c.L) {
        const long double n = std::round(48 * testing::kTestEI / (c.P * L * L));
        EXPECT_NEAR(result.Find("deflection")->Ratio(), 250 / n, 1e-12);
        EXPECT_EQ(result.Find("deflection")->X, c.a);
    }
    ASSERT_TRUE(result.GoverningCheck());
    EXPECT_EQ(result.GoverningCheck()->Id, c.governing);
    for (const Check& check : result.Checks)
        EXPECT_LE(check.Ratio(), result.GoverningCheck()->Ratio()) << check.Id;
    EXPECT_EQ(result.Passes(), result.GoverningCheck()->Ratio() <= 1);
}

// Bending: a short span; shear: a force next to the support (M/Q = a small); reduced
// stress: M/Q = 0,4 m puts σ/τ = 5·M/Q = 2 between the 0,97 and 3,05 where formula 33
// outweighs both others; deflection: a long span with a light force.
//   bending    L 2 m, P 50 kN at 1 m:  η = 25·5,4348/230 = 0,591, deflection 250/910 = 0,275
//   shear      L 2 m, P 100 kN at 0,1 m: η = 95·1,0870/133,4 = 0,774 against S 0,703
//   reduced    L 2 m, P 100 kN at 0,4 m: η = 230,07/264,5 = 0,870 against σ 0,756
//   deflection L 6 m, P 10 kN at 3 m:  η = 250/505 = 0,495 against σ 0,354
//   failing    L 6 m, P 40 kN at 3 m:  the deflection, 250/126 = 1,98, fails
INSTANTIATE_TEST_SUITE_P(Girders, EachCheckGoverns,
                         ::testing::Values(GoverningCase{"Bending", 2000, 1000, 50, "bending"},
                                           GoverningCase{"Shear", 2000, 100, 100, "shear"},
                                           GoverningCase{"Reduced", 2000, 400, 100, "reduced"},
                                           GoverningCase{"Deflection", 6000, 3000, 10, "deflection"},
                                           GoverningCase{"Failing", 6000, 3000, 40, "deflection"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With h, b and tf known the reduced stress is taken at the web edge: σ at y = h/2 − tf and
// τ from the flange's static moment Sf = b·tf·(h − tf)/2. I20 (h 200, b 100, tf 8,4) under
// the "Reduced" girder: M = 32 kN·m and Q = 80 kN under the force,
//   σ = 32·10⁶·91,6 / (1840·10⁴) = 159,30 MPa, Sf = 80 472 mm³,
//   τ = 80·10³·80 472 / (1840·10⁴·5,2) = 67,28 MPa, S = √(σ² + 3τ²) = 197,4 MPa.
// A pair doubles Jx, tw and Sf: σ and τ, and so S, are halved for the same M and Q.
TEST(WebEdgeReducedStress, AgainstTheHandNumbersSingleAndPaired)
{
    const model::ScopedDecimalSeparator point('.');
    Girder girder(2000, FixingKind::Hinged, FixingKind::Hinged);
    girder.Force(400, -100);
    model::TS section = testing::TestSection();
    section.Geometry[model::GeometryColumn::H] = model::Fixed::FromReal(200);
    section.Geometry[model::GeometryColumn::B] = model::Fixed::FromReal(100);
    section.Geometry[model::GeometryColumn::Tf] = model::Fixed::FromReal(8.4L);
    girder.Doc().Section = section;
    const testing::Analysed run(girder.Doc());
    const std::vector<analysis::PointSums> points = run.result.SwitchPointSums();

    const long double sigma = 32e6L * (100 - 8.4L) / 1840e4L;
    const long double Sf = 100 * 8.4L * (200 - 8.4L) / 2;
    const long double tau = 80e3L * Sf / (1840e4L * 5.2L);
    const long double S = std::sqrt(sigma * sigma + 3 * tau * tau);
    ASSERT_NEAR(S, 197.4L, 0.05L); // the hand figure above

    const std::optional<analysis::TPointValue> single = WebEdgeReducedStress(points, section, false);
    ASSERT_TRUE(single);
    EXPECT_NEAR(single->Value, S, 1e-9);
    EXPECT_EQ(single->X, 400);

    const model::TS pair = model::ApplyDoubleSection(section, true);
    const std::optional<analysis::TPointValue> paired = WebEdgeReducedStress(points, pair, true);
    ASSERT_TRUE(paired);
    EXPECT_NEAR(paired->Value, S / 2, 1e-9);
    EXPECT_EQ(paired->X, 400);

    // The check takes this form and says so; without a flange thickness it falls back.
    const DesignResult withEdge = RunDesign({run.result, true, points, section, false, 230, 1, 250});
    EXPECT_EQ(withEdge.Find("reduced")->Form, 65785);
    EXPECT_NEAR(withEdge.Find("reduced")->Demand, S, 1e-9);
    EXPECT_NEAR(withEdge.Find("reduced")->Capacity, 1.15L * 230, 1e-12);
    section.Geometry[model::GeometryColumn::Tf].reset();
    EXPECT_FALSE(WebEdgeReducedStress(points, section, false));
    EXPECT_EQ(RunDesign({run.result, true, points, section, false, 230, 1, 250}).Find("reduced")->Form, 65784);
}

// Nothing is checked without Ry or without a result: no check governs and nothing passes.
TEST(RunDesign, WithoutRyOrResultNothingPasses)
{
    const model::ScopedDecimalSeparator point('.');
    Girder girder(6000, FixingKind::Hinged, FixingKind::Hinged);
    girder.Force(3000, -1);
    const testing::Analysed run(girder.Doc());
    const DesignResult noRy = RunDesign({run.result, true, {}, girder.Doc().Section, false, -1, 1, 250});
    EXPECT_EQ(noRy.Find("bending")->Status, CheckStatus::NoData);
    EXPECT_EQ(noRy.Find("deflection")->Status, CheckStatus::Evaluated); // needs no Ry
    EXPECT_FALSE(noRy.Passes());
    const DesignResult noResult = RunDesign({run.result, false, {}, girder.Doc().Section, false, 230, 1, 250});
    for (const Check& check : noResult.Checks)
        EXPECT_EQ(check.Status, CheckStatus::NoData) << check.Id;
    EXPECT_FALSE(noResult.Governing);
    EXPECT_FALSE(noResult.Passes());
}

} // namespace
} // namespace kolvar::design
