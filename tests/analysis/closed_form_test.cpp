// Girders whose response is known in closed form (textbook beam tables). Loads act
// downward with Oy up, so a downward q of 10 kN/m is stored as −10.
#include "girder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace kolvar::analysis {
namespace {

using model::FixingKind;
using testing::Fr;
using testing::Fx;
using testing::Hg;
using testing::DeflectionMM;
using testing::Girder;
using testing::RotationDeg;

// Chooses which side of a TDiagValue is checked; Both is used where the diagram is continuous at
// x.
enum class Side { Left, Right, Both };

struct Expect {
    DiagramKind kind;
    // Millimetres, like the girder coordinates.
    int x;
    Side side;
    long double value;
};

struct ClosedFormCase {
    const char* name;
    Girder girder;
    // Left-end shear and moment, then right-end shear and moment.
    long double Q0, M0, QL, ML; // EndReactions
    // Interior support reactions in the order they appear in SupportReactions; empty when the
    // girder has no inner supports.
    std::vector<long double> reactions;
    std::vector<Expect> values;
};

// Lets gtest print just the case name when a case fails, rather than the raw bytes of the struct.
void PrintTo(const ClosedFormCase& c, std::ostream* os) { *os << c.name; }

// Formulas below are written with the 6 m span expanded: 36 = 6², 216 = 6³, 1296 = 6⁴.
// DeflectionMM and RotationDeg are given numerators without EI, e.g. PL³/48 = −10·216/48 at
// midspan.
constexpr long double q = 10;  // kN/m, downward
constexpr long double P = 10;  // kN, downward
using K = DiagramKind;

const std::vector<ClosedFormCase>& Cases()
{
    // A function-local static is built once on first use and is already filled when ValuesIn reads
    // it at instantiation.
    static const std::vector<ClosedFormCase> cases = {
        {"SimpleCentralForce", Girder(6000, Hg, Hg).Force(3000, -P), 5, 0, 5, 0, {},
         {{K::Q, 3000, Side::Left, 5}, {K::Q, 3000, Side::Right, -5},
          {K::M, 3000, Side::Both, 15}, {K::M, 1500, Side::Both, 7.5},
          {K::P, 3000, Side::Both, DeflectionMM(-P * 216 / 48)},
          {K::P, 1500, Side::Both, DeflectionMM(-P * 1.5L * (108 - 9) / 48)},
          {K::U, 0, Side::Both, RotationDeg(-P * 36 / 16)}, {K::U, 3000, Side::Both, 0},
          {K::U, 6000, Side::Both, RotationDeg(P * 36 / 16)}}},
        {"SimpleUniform", Girder(6000, Hg, Hg).Uniform(0, 6000, -q), 30, 0, 30, 0, {},
         {{K::M, 3000, Side::Both, q * 36 / 8}, {K::M, 1500, Side::Both, 33.75L},
          {K::Q, 0, Side::Right, 30}, {K::Q, 3000, Side::Both, 0}, {K::Q, 6000, Side::Left, -30},
          {K::P, 3000, Side::Both, DeflectionMM(-5 * q * 1296 / 384)},
          {K::U, 0, Side::Both, RotationDeg(-q * 216 / 24)}}},
        {"CantileverEndForce", Girder(6000, Fx, Fr).Force(6000, -P), P, -P * 6, 0, 0, {},
         {{K::M, 3000, Side::Both, -30}, {K::Q, 6000, Side::Left, 10}, {K::Q, 6000, Side::Right, 0},
          {K::P, 6000, Side::Both, DeflectionMM(-P * 216 / 3)},
          {K::U, 6000, Side::Both, RotationDeg(-P * 36 / 2)}}},
        {"CantileverEndMoment", Girder(6000, Fx, Fr).Moment(6000, 20), 0, -20, 0, 0, {},
         {{K::M, 6000, Side::Left, -20}, {K::M, 6000, Side::Right, 0}, {K::Q, 3000, Side::Both, 0},
          {K::P, 6000, Side::Both, DeflectionMM(-20 * 36 / 2)},
          {K::U, 6000, Side::Both, RotationDeg(-20 * 6)}}},
        {"CantileverUniform", Girder(6000, Fx, Fr).Uniform(0, 6000, -q), 60, -180, 0, 0, {},
         {{K::M, 3000, Side::Both, -45}, {K::Q, 3000, Side::Both, 30},
          {K::P, 6000, Side::Both, DeflectionMM(-q * 1296 / 8)},
          {K::U, 6000, Side::Both, RotationDeg(-q * 216 / 6)}}},
        {"CantileverTriangleRisingToTip", Girder(6000, Fx, Fr).Trapezoid(0, 6000, 0, -q), 30, -120,
         0, 0, {},
         {{K::Q, 3000, Side::Both, 30 - q * 9 / 12},
          {K::P, 6000, Side::Both, DeflectionMM(-11 * q * 1296 / 120)}}},
        {"CantileverTriangleFallingToTip", Girder(6000, Fx, Fr).Trapezoid(0, 6000, -q, 0), 30, -60,
         0, 0, {},
         {{K::P, 6000, Side::Both, DeflectionMM(-q * 1296 / 30)}}},
        {"FixedFixedUniform", Girder(6000, Fx, Fx).Uniform(0, 6000, -q), 30, -30, 30, 30, {},
         {{K::M, 3000, Side::Both, 15}, {K::Q, 3000, Side::Both, 0},
          {K::P, 3000, Side::Both, DeflectionMM(-33.75L)}, {K::U, 6000, Side::Both, 0}}},
        {"ProppedCantileverUniform", Girder(6000, Fx, Hg).Uniform(0, 6000, -q), 37.5L, -45, 22.5L,
         0, {},
         {{K::Q, 3750, Side::Both, 0}, {K::M, 3750, Side::Both, 9 * q * 36 / 128},
          {K::P, 6000, Side::Both, 0}, {K::U, 0, Side::Both, 0}}},
        {"TwoEqualSpans", Girder(12000, Hg, Hg).Support(6000).Uniform(0, 12000, -q), 22.5L, 0,
         22.5L, 0, {1.25L * q * 6},
         {{K::M, 6000, Side::Both, -q * 36 / 8}, {K::Q, 6000, Side::Left, -37.5L},
          {K::Q, 6000, Side::Right, 37.5L}, {K::P, 6000, Side::Both, 0},
          {K::U, 6000, Side::Both, 0}}},
        {"ThreeEqualSpans",
         Girder(18000, Hg, Hg).Support(6000).Support(12000).Uniform(0, 18000, -q), 24, 0, 24, 0,
         {1.1L * q * 6, 1.1L * q * 6},
         {{K::M, 6000, Side::Both, -0.1L * q * 36}, {K::M, 12000, Side::Both, -0.1L * q * 36},
          {K::M, 9000, Side::Both, -0.1L * q * 36 + q * 36 / 8}, {K::P, 12000, Side::Both, 0}}},
        {"Overhangs", Girder(6000, Fr, Fr).Support(1000).Support(5000).Uniform(0, 6000, -q), 0, 0,
         0, 0, {30, 30},
         {{K::M, 1000, Side::Both, -5}, {K::M, 3000, Side::Both, 15},
          {K::Q, 1000, Side::Left, -10}, {K::Q, 1000, Side::Right, 20},
          {K::P, 1000, Side::Both, 0}, {K::P, 5000, Side::Both, 0}}},
        // Fixed 0 … 4 m cantilever carrying a 2 m simple span hung in the hinge at 4 m.
        {"GerberHinge", Girder(6000, Fx, Hg).Hinge(4000).Uniform(0, 6000, -q), 50, -120, 10, 0, {},
         {{K::M, 4000, Side::Both, 0}, {K::M, 5000, Side::Both, q * 4 / 8},
          {K::P, 4000, Side::Both, DeflectionMM(-(q * 256 / 8 + 10 * 64.0L / 3))},
          {K::P, 5000, Side::Both,
           DeflectionMM(-(q * 256 / 8 + 10 * 64.0L / 3) / 2 - 5 * q * 16 / 384)}}},
        // The moment at the hinge goes wholly into the cantilever; the right part stays
        // straight and unloaded.
        {"MomentAtHinge", Girder(6000, Fx, Hg).Hinge(3000).Moment(3000, 20), 0, -20, 0, 0, {},
         {{K::M, 3000, Side::Left, -20}, {K::M, 3000, Side::Right, 0},
          {K::P, 3000, Side::Both, DeflectionMM(-20 * 9 / 2.0L)},
          {K::P, 4500, Side::Both, DeflectionMM(-20 * 9 / 4.0L)}}},
        // q(ξ) = 6 − 2ξ: reactions ∓6, M(x) = −6x + 3x² − x³/3.
        {"OppositeSignTrapezoid", Girder(6000, Hg, Hg).Trapezoid(0, 6000, 6, -6), -6, 0, 6, 0, {},
         {{K::M, 3000, Side::Both, 0}, {K::M, 1500, Side::Both, -9 + 6.75L - 1.125L},
          {K::Q, 3000, Side::Both, -6 + 9}}},
        // A support and a hinge at one point: two simple spans.
        {"SupportAndHingeTogether",
         Girder(6000, Hg, Hg).Support(3000).Hinge(3000).Uniform(0, 6000, -q), 15, 0, 15, 0, {30},
         {{K::M, 3000, Side::Left, 0}, {K::M, 3000, Side::Right, 0}, {K::M, 1500, Side::Both, 11.25L},
          {K::P, 3000, Side::Both, 0}}},
    };
    // Returned by reference; ClosedFormCase objects are copied into the parameter set from here.
    return cases;
}

class ClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

// Tolerance is relative for larger values but never below 1e-9: for 33.75 it is 3.375e-8, and for
// 0 it is 1e-9.
void ExpectNear(long double actual, long double expected, const char* what)
{
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                1e-9 * std::max(1.0, std::fabs(static_cast<double>(expected))))
        << what;
}

TEST_P(ClosedForm, MatchesBeamTables)
{
    const ClosedFormCase& c = GetParam();
    // Analysed runs the analysis on the girder's document and keeps both the result and the
    // console output.
    const testing::Analysed run(c.girder.Doc());
    const AnalysisResult& r = run.result;
    // Stops this case if the solve failed, printing whatever the console collected.
    ASSERT_TRUE(r.Calculated) << run.console.Text();
    // A well-posed girder must leave the console empty, with no warnings.
    EXPECT_EQ(run.console.Text(), "");

    // The size must be checked first because index 1 is read below; entry 0 belongs to x = 0 and
    // entry 1 to the far end.
    ASSERT_EQ(r.EndReactions.size(), 2u);
    ExpectNear(r.EndReactions[0].Q, c.Q0, "Q0");
    ExpectNear(r.EndReactions[0].M, c.M0, "M0");
    ExpectNear(r.EndReactions[1].Q, c.QL, "end shear");
    ExpectNear(r.EndReactions[1].M, c.ML, "end moment");
    // The far-end reaction must sit exactly at the girder's length.
    EXPECT_EQ(r.EndReactions[1].X, c.girder.Doc().L);

    // Sizes must match before indexing, so a wrong count stops the case instead of reading past
    // the end.
    ASSERT_EQ(r.SupportReactions.size(), c.reactions.size());
    for (std::size_t i = 0; i < c.reactions.size(); ++i)
        ExpectNear(r.SupportReactions[i].Value, c.reactions[i], "support reaction");

    const model::TS section = testing::TestSection();
    for (const Expect& e : c.values) {
        const TDiagValue v = r.Epur(e.kind, e.x, section);
        // The diagram kind shows as its numeric enum value in failure messages.
        const std::string what =
            "diagram " + std::to_string(static_cast<int>(e.kind)) + " at " + std::to_string(e.x);
        // Side::Both passes both checks and compares Left and Right against the same value.
        if (e.side != Side::Right)
            ExpectNear(v.Left, e.value, (what + " left").c_str());
        if (e.side != Side::Left)
            ExpectNear(v.Right, e.value, (what + " right").c_str());
    }
}

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Girders, ClosedForm, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kolvar::analysis
