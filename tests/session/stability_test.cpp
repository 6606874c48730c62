#include "session/results.h"
#include "session/selection.h"
#include "session/session.h"
#include "session/stability_commands.h"

#include "design/load_all_sort.h"
#include "design/selection_trail.h"
#include "design/stability_checks.h"
#include "design/steel.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "model/load_groups.h"
#include "model/texts.h"
#include "state/messages.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kolvar::session {
namespace {

using design::Check;
using design::CheckStatus;
using model::FlangeRestraintKind;
using model::LoadLevel;
using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;

// ГОСТ 8239 No. 30 of the shipped catalog: h 300, b 135, tf 10,2 mm, Jx 7080, Iy 337,
// It 16,74 cm⁴, Wx 472, Wy 49,9 cm³, 36,5 kg/m.
constexpr long double kIx = 7080, kIy = 337, kIt = 16.74L, kWx = 472, kH = 300;
constexpr long double kE = 206000, kRy = 230; // C235, flange 10,2 mm

struct Shipped {
    Shipped()
    {
        EXPECT_TRUE(design::LoadAllSort(KOLVAR_SHIPPED_SORTAMENT, 1049, allSort, messages));
    }
    const design::TAllSort& Catalog(const std::string& part) const
    {
        const auto it = std::find_if(allSort.begin(), allSort.end(),
                                     [&](const design::TAllSort& c) { return c.Name.find(part) != std::string::npos; });
        EXPECT_NE(it, allSort.end()) << part;
        return *it;
    }
    model::TS Profile(const std::string& catalog, const std::string& name) const
    {
        const design::TAllSort& c = Catalog(catalog);
        const auto it = std::find_if(c.Sort.begin(), c.Sort.end(), [&](const model::TS& p) { return p.Name == name; });
        EXPECT_NE(it, c.Sort.end()) << name;
        model::TS profile = *it;
        profile.SortName = c.Name;
        return profile;
    }
    state::RecordingPane console;
    state::Messages messages{console, console, [] { return std::string("12:00:00"); }};
    design::aTAllSort allSort;
};

const Shipped& ShippedCatalogs()
{
    static const Shipped shipped;
    return shipped;
}

// A session on `doc` with the No. 30 in C235, γc = 1 and a deflection limit of span/200 (the
// No. 30 under 22 kN/m and its weight deflects span/232), run.
Session RunGirder(model::TaskDocument doc, state::Messages& messages, const model::TS* section = nullptr)
{
    Session s;
    s.Document = std::move(doc);
    s.Document.Section = section ? *section : ShippedCatalogs().Profile("8239", "30");
    s.Document.gC = model::Fixed::FromReal(1);
    s.Document.Progib = 200;
    s.AllSort = ShippedCatalogs().allSort;
    s.Steel.SteelIndex = 1;
    EXPECT_EQ(design::GradeName(s.Steel), "C235");
    const model::ScopedDecimalSeparator comma(',');
    RunExecuteOutResult(s, messages);
    return s;
}

std::vector<const Check*> StabilityChecks(const design::DesignResult& design)
{
    std::vector<const Check*> found;
    for (const Check& check : design.Checks)
        if (check.Id == "stability")
            found.push_back(&check);
    return found;
}

bool ReportHas(const Session& s, const std::string& text)
{
    for (const auto& line : s.Report.Lines())
        if (line.Text.find(text) != std::string::npos)
            return true;
    return false;
}

long double Alpha(long double lef) { return 1.54L * kIt / kIy * (lef / kH) * (lef / kH); }
long double Phi1(long double psi, long double lef, long double Ry = kRy)
{
    return psi * kIy / kIx * (kH / lef) * (kH / lef) * kE / Ry;
}

struct Fixture : ::testing::Test {
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

using StabilityOfGirder = Fixture;

// 6 m simple span, 22 kN/m with the self weight of 36,5 kg/m: q = 22,3579 kN/m, M = q·l²/8 =
// 100,611 kN·m at mid-span, σ = M/Wx = 213,2 MPa < 230. Unbraced, load on the top flange:
// α = 1,54·(16,74/337)·20² = 30,599, ψ = 1,6 + 0,08α = 4,0479, φ1 = ψ·(337/7080)·(300/6000)²·
// 206000/230 = 0,4314 ≤ 0,85 so φb = φ1, and M/(φb·Wx) = 494,08 MPa: η = 2,148, it fails.
TEST_F(StabilityOfGirder, UnbracedSimpleSpanFailsAndBracingMakesItPass)
{
    const long double q = 22 + 36.5L / 101.9716212978L;
    const long double M = q * 36 / 8;
    struct Case {
        const char* name;
        model::StabilityInput stability;
        int FSgn;
        model::DesignCode code;
        long double psi; // 0: not evaluated
        const char* clause;
    };
    const model::FlangeRestraint deck{FlangeRestraintKind::Deck, {}};
    const model::FlangeRestraint thirds{FlangeRestraintKind::Braces, {2000, 4000}};
    const long double a = Alpha(6000);
    const Case cases[] = {
        {"unbraced, top", {}, 1, model::DesignCode::Snip, 1.6L + 0.08L * a, "5.15 (34)"},
        {"unbraced, top, Oy down", {}, -1, model::DesignCode::Snip, 1.6L + 0.08L * a, "5.15 (34)"},
        {"unbraced, top, SP 16", {}, 1, model::DesignCode::Sp16, 1.6L + 0.08L * a, "8.4.1 (69)"},
        {"unbraced, bottom", {true, {}, {}, LoadLevel::Bottom}, 1, model::DesignCode::Snip, 3.8L + 0.08L * a,
         "5.15 (34)"},
        {"deck", {true, deck, {}, LoadLevel::Top}, 1, model::DesignCode::Snip, 0, "5.16* а)"},
        {"deck, SP 16", {true, deck, {}, LoadLevel::Top}, 1, model::DesignCode::Sp16, 0, "8.4.4 а)"},
        // lef = 2 m between braces: λb = (2000/135)·√(230/206000) = 0,495 ≤ (73) 0,686.
        {"thirds", {true, thirds, {}, LoadLevel::Top}, 1, model::DesignCode::Snip, 0, "5.16* б)"},
        {"thirds, SP 16", {true, thirds, {}, LoadLevel::Top}, 1, model::DesignCode::Sp16, 0, "8.4.4 б)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Girder girder(6000, Hg, Hg);
        girder.Uniform(0, 6000, -22 * c.FSgn).SelfWeight();
        girder.Doc().FSgn = c.FSgn;
        girder.Doc().Stability = c.stability;
        girder.Doc().Code = c.code;
        const Session s = RunGirder(girder.Doc(), messages);
        const std::vector<const Check*> checks = StabilityChecks(s.Design);
        ASSERT_FALSE(checks.empty());
        EXPECT_TRUE(design::StabilityChecked(s.Design));
        for (const Check* check : checks)
            EXPECT_EQ(check->Clause, c.clause);
        if (c.psi > 0) {
            ASSERT_EQ(checks.size(), 1u);
            const Check& check = *checks[0];
            ASSERT_EQ(check.Status, CheckStatus::Evaluated);
            // SP 16 has no C235 for shapes: its first grade, C245, has Ry 240 at this flange.
            const long double Ry = c.code == model::DesignCode::Sp16 ? 240 : kRy;
            const long double phiB = Phi1(c.psi, 6000, Ry);
            ASSERT_LE(phiB, 0.85L);
            EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(M * 1000 / (phiB * kWx)), 1e-6);
            EXPECT_NEAR(static_cast<double>(check.Capacity), static_cast<double>(Ry), 1e-12);
            EXPECT_EQ(check.X, 3000);
            EXPECT_EQ(check.Segment, (std::pair{0, 6000}));
            EXPECT_FALSE(s.Design.Passes());
            EXPECT_EQ(s.Design.GoverningCheck(), &check);
            EXPECT_TRUE(ReportHas(s, "верхний пояс, участок 0–6000 мм: lef = 6000 мм"));
            // The verdict names the condition that fails it, not only strength and stiffness.
            EXPECT_TRUE(ReportHas(s, "НЕ УДОВЛЕТВОРЯЕТ условиям прочности, жесткости или общей устойчивости!"));
            EXPECT_FALSE(ReportHas(s, model::Txt(64976)));
        } else {
            for (const Check* check : checks)
                EXPECT_EQ(check->Status, CheckStatus::NotApplicable) << check->Reason;
            EXPECT_TRUE(s.Design.Passes());
            EXPECT_TRUE(ReportHas(s, "Сечение элемента проходит по условиям прочности, жесткости и общей устойчивости."));
            EXPECT_FALSE(ReportHas(s, "Необходимо дополнительно проверить сечение на общую"));
        }
    }
    // The hand numbers of the first row.
    EXPECT_NEAR(static_cast<double>(Phi1(1.6L + 0.08L * a, 6000)), 0.4314, 1e-4);
    EXPECT_NEAR(static_cast<double>(M * 1000 / (Phi1(1.6L + 0.08L * a, 6000) * kWx) / 230), 2.148, 1e-3);
}

// φb of the whole check path (catalog numbers, segment, lef, α, row, φ1, φb) against a table
// worked out apart from the program (a separate script from the coefficients of the sourced
// table and the shipped catalogs' h, b, tf, Ix, Iy, It; C235, Ry 230, E 206000): three
// profiles, three lengths, six load cases, both branches of φb and of ψ; the cases the flange
// slenderness exempts are left out. Spans carry 10 kN/m (or 10 kN at mid-span); thirds: braces
// of the top flange at L/3 and 2L/3, the middle segment; cantilevers: clamped at 0, 10 kN at
// the free end.
TEST_F(StabilityOfGirder, PhiBOfProfilesLengthsAndLoadsAgreesWithAWorkedTable)
{
    enum class Case { UniformTop, UniformBottom, PointTop, Thirds, CantileverTop, CantileverBottom };
    const struct {
        const char* profile;
        Case kind;
        int L;
        double phiB;
    } table[] = {
        {"20", Case::UniformTop, 3000, 0.790929492964}, // α 19.738 ψ 3.1791 φ1 0.7909
        {"20", Case::UniformTop, 6000, 0.381886290606}, // α 78.954 ψ 6.1398 φ1 0.3819
        {"20", Case::UniformTop, 9000, 0.259953981632}, // α 177.646 ψ 9.4038 φ1 0.2600
        {"20", Case::UniformBottom, 3000, 0.961037222508}, // α 19.738 ψ 5.3791 φ1 1.3383
        {"20", Case::UniformBottom, 6000, 0.518722039399}, // α 78.954 ψ 8.3398 φ1 0.5187
        {"20", Case::UniformBottom, 9000, 0.320769869984}, // α 177.646 ψ 11.6038 φ1 0.3208
        {"20", Case::PointTop, 3000, 0.864244773872}, // α 19.738 ψ 3.5265 φ1 0.8774
        {"20", Case::PointTop, 6000, 0.448077018024}, // α 78.954 ψ 7.2040 φ1 0.4481
        {"20", Case::PointTop, 9000, 0.312237743002}, // α 177.646 ψ 11.2951 φ1 0.3122
        {"20", Case::Thirds, 9000, 0.869742714622}, // α 19.738 ψ 3.6317 φ1 0.9035
        {"20", Case::CantileverTop, 1500, 1.000000000000}, // α 4.935 ψ 1.7895 φ1 1.7809
        {"20", Case::CantileverTop, 3000, 0.897248358059}, // α 19.738 ψ 4.1582 φ1 1.0345
        {"20", Case::CantileverTop, 4500, 0.687836032404}, // α 44.412 ψ 6.2206 φ1 0.6878
        {"20", Case::CantileverBottom, 1500, 1.000000000000}, // α 4.935 ψ 6.5948 φ1 6.5629
        {"20", Case::CantileverBottom, 3000, 1.000000000000}, // α 19.738 ψ 7.7791 φ1 1.9354
        {"20", Case::CantileverBottom, 4500, 0.894107402554}, // α 44.412 ψ 9.2206 φ1 1.0196
        {"40", Case::UniformTop, 3000, 0.916217448077}, // α 5.236 ψ 2.0189 φ1 1.1248
        {"40", Case::UniformTop, 6000, 0.456261771174}, // α 20.946 ψ 3.2757 φ1 0.4563
        {"40", Case::UniformTop, 9000, 0.307991374282}, // α 47.128 ψ 4.9752 φ1 0.3080
        {"40", Case::UniformBottom, 6000, 0.762695746856}, // α 20.946 ψ 5.4757 φ1 0.7627
        {"40", Case::UniformBottom, 9000, 0.444184252363}, // α 47.128 ψ 7.1752 φ1 0.4442
        {"40", Case::PointTop, 3000, 0.939894525915}, // α 5.236 ψ 2.2213 φ1 1.2376
        {"40", Case::PointTop, 6000, 0.506330084033}, // α 20.946 ψ 3.6351 φ1 0.5063
        {"40", Case::PointTop, 9000, 0.352729923241}, // α 47.128 ψ 5.6978 φ1 0.3527
        {"40", Case::CantileverTop, 3000, 0.895030356582}, // α 5.236 ψ 1.8378 φ1 1.0240
        {"40", Case::CantileverTop, 4500, 0.714424810595}, // α 11.782 ψ 2.8851 φ1 0.7144
        {"40", Case::CantileverBottom, 3000, 1.000000000000}, // α 5.236 ψ 6.6189 φ1 3.6877
        {"40", Case::CantileverBottom, 4500, 1.000000000000}, // α 11.782 ψ 7.1426 φ1 1.7687
        {"30Б1", Case::UniformTop, 3000, 0.898605234321}, // α 4.214 ψ 1.9371 φ1 1.0410
        {"30Б1", Case::UniformTop, 6000, 0.396125857931}, // α 16.857 ψ 2.9486 φ1 0.3961
        {"30Б1", Case::UniformTop, 9000, 0.276708923049}, // α 37.929 ψ 4.6343 φ1 0.2767
        {"30Б1", Case::UniformBottom, 6000, 0.691682771762}, // α 16.857 ψ 5.1486 φ1 0.6917
        {"30Б1", Case::UniformBottom, 9000, 0.408067551419}, // α 37.929 ψ 6.8343 φ1 0.4081
        {"30Б1", Case::PointTop, 3000, 0.920288438438}, // α 4.214 ψ 2.1293 φ1 1.1442
        {"30Б1", Case::PointTop, 6000, 0.438924387585}, // α 16.857 ψ 3.2672 φ1 0.4389
        {"30Б1", Case::PointTop, 9000, 0.308312115058}, // α 37.929 ψ 5.1636 φ1 0.3083
        {"30Б1", Case::Thirds, 9000, 0.967201232974}, // α 4.214 ψ 2.5450 φ1 1.3676
        {"30Б1", Case::CantileverTop, 3000, 0.868942661023}, // α 4.214 ψ 1.6743 φ1 0.8997
        {"30Б1", Case::CantileverTop, 4500, 0.601184620051}, // α 9.482 ψ 2.5172 φ1 0.6012
        {"30Б1", Case::CantileverBottom, 3000, 1.000000000000}, // α 4.214 ψ 6.5371 φ1 3.5129
        {"30Б1", Case::CantileverBottom, 4500, 1.000000000000}, // α 9.482 ψ 6.9586 φ1 1.6619
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.profile) + " " + std::to_string(static_cast<int>(row.kind)) + " " +
                     std::to_string(row.L));
        const bool cantilever = row.kind == Case::CantileverTop || row.kind == Case::CantileverBottom;
        const std::string catalog = std::string(row.profile).find("Б") != std::string::npos ? "26020" : "8239";
        const model::TS section = ShippedCatalogs().Profile(catalog, row.profile);
        Girder girder(row.L, cantilever ? Fx : Hg, cantilever ? Fr : Hg);
        if (cantilever)
            girder.Force(row.L, -10);
        else if (row.kind == Case::PointTop)
            girder.Force(row.L / 2, -10);
        else
            girder.Uniform(0, row.L, -10);
        if (row.kind == Case::UniformBottom || row.kind == Case::CantileverBottom)
            girder.Doc().Stability.Level = LoadLevel::Bottom;
        if (row.kind == Case::Thirds)
            girder.Doc().Stability.Top = {FlangeRestraintKind::Braces, {row.L / 3, 2 * row.L / 3}};
        const Session s = RunGirder(girder.Doc(), messages, &section);
        const std::vector<const Check*> checks = StabilityChecks(s.Design);
        const std::pair<int, int> segment = row.kind == Case::Thirds ? std::pair{row.L / 3, 2 * row.L / 3}
                                                                     : std::pair{0, row.L};
        const auto found = std::find_if(checks.begin(), checks.end(),
                                        [&](const Check* c) { return c->Segment == segment; });
        ASSERT_NE(found, checks.end());
        ASSERT_EQ((*found)->Status, CheckStatus::Evaluated) << (*found)->Reason;
        ASSERT_TRUE((*found)->PhiB);
        EXPECT_NEAR(static_cast<double>(*(*found)->PhiB), row.phiB, 1e-9);
    }
}

// A 3 m cantilever, clamped at 0, P = 10 kN at its end: M = 30 kN·m at the clamp, the bottom
// flange is compressed. α = 1,54·(16,74/337)·10² = 7,6497. Load on the top flange is on the
// tension flange: ψ = 1 + 0,16α = 2,2240, φ1 = 0,9481 > 0,85, φb = 0,68 + 0,21φ1 = 0,8791;
// on the bottom (compressed) flange ψ = 6,2 + 0,08α, φ1 = 2,904, φb = 1.
TEST_F(StabilityOfGirder, CantileverTakesItsOwnRowAndTheCompressedBottomFlange)
{
    const long double a = Alpha(3000);
    for (const LoadLevel level : {LoadLevel::Top, LoadLevel::Bottom}) {
        SCOPED_TRACE(level == LoadLevel::Top ? "top" : "bottom");
        Girder girder(3000, Fx, Fr);
        girder.Force(3000, -10);
        girder.Doc().Stability.Level = level;
        const Session s = RunGirder(girder.Doc(), messages);
        const std::vector<const Check*> checks = StabilityChecks(s.Design);
        ASSERT_EQ(checks.size(), 1u);
        const Check& check = *checks[0];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        const long double psi = level == LoadLevel::Top ? 1 + 0.16L * a : 6.2L + 0.08L * a;
        const long double phi1 = Phi1(psi, 3000);
        const long double phiB = level == LoadLevel::Top ? 0.68L + 0.21L * phi1 : 1;
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(30000 / (phiB * kWx)), 1e-6);
        EXPECT_EQ(check.X, 0);
        EXPECT_NE(check.Note.find("нижний пояс, участок 0–3000 мм"), std::string::npos) << check.Note;
        EXPECT_NE(check.Note.find(model::Txt(65867)), std::string::npos) << check.Note;
    }
    EXPECT_NEAR(static_cast<double>(0.68L + 0.21L * Phi1(1 + 0.16L * a, 3000)), 0.8791, 1e-4);
}

// Two spans of 6 m under 10 kN/m with a deck on the top flange: over the middle support
// M = −q·l²/8 = −45 kN·m compresses the bottom flange, which is held only at the supports.
// Each span is a segment of the bottom flange; the moment with its support value matches no
// row, so the smallest ψ of the span rows is taken: at α = 30,6 that of a uniform load on
// the compressed flange, 1,6 + 0,08α.
TEST_F(StabilityOfGirder, HoggingOverAnInnerSupportChecksTheBottomFlangeOnTheSafeRow)
{
    Girder girder(12000, Hg, Hg);
    girder.Support(6000).Uniform(0, 12000, -10);
    girder.Doc().Stability.Top.Kind = FlangeRestraintKind::Deck;
    const Session s = RunGirder(girder.Doc(), messages);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0]->Status, CheckStatus::NotApplicable);
    EXPECT_EQ(checks[0]->Reason, "верхний пояс опирается на сплошной жёсткий настил");
    const long double phiB = Phi1(1.6L + 0.08L * Alpha(6000), 6000);
    for (std::size_t i = 1; i < 3; ++i) {
        const Check& check = *checks[i];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        EXPECT_EQ(check.Segment, (i == 1 ? std::pair{0, 6000} : std::pair{6000, 12000}));
        EXPECT_EQ(check.X, 6000);
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(45000 / (phiB * kWx)), 1e-6);
        EXPECT_NE(check.Note.find("нижний пояс"), std::string::npos);
        EXPECT_NE(check.Note.find(model::Txt(65870)), std::string::npos) << check.Note;
    }
}

// Each flange between its own restraints, judged where it is compressed. Two spans of 6 m
// under q = 10 kN/m, braces of the top flange at 3 and 9 m only: M = 22,5·x − 5·x² in the
// first span (mirrored in the second), 25,3125 kN·m at x = 2,25 m, 22,5 at the brace, −45 over
// the middle support. The top flange has four segments, each with its largest sagging M (the
// second at its brace, left of the inflection at 4,5 m); the bottom flange, braced nowhere,
// has two spans, each with the hogging M = 45 over the support. No segment matches a row of
// the table (the spans carry a support moment): the safe row throughout.
TEST_F(StabilityOfGirder, EachFlangeIsJudgedBetweenItsOwnRestraintsWhereItIsCompressed)
{
    Girder girder(12000, Hg, Hg);
    girder.Support(6000).Uniform(0, 12000, -10);
    girder.Doc().Stability.Top = {FlangeRestraintKind::Braces, {3000, 9000}};
    const Session s = RunGirder(girder.Doc(), messages);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    const struct {
        std::pair<int, int> segment;
        int x;
        long double M;
        const char* flange;
    } expected[] = {
        {{0, 3000}, 2250, 25.3125L, "верхний"},   {{3000, 6000}, 3000, 22.5L, "верхний"},
        {{6000, 9000}, 9000, 22.5L, "верхний"},   {{9000, 12000}, 9750, 25.3125L, "верхний"},
        {{0, 6000}, 6000, 45, "нижний"},          {{6000, 12000}, 6000, 45, "нижний"},
    };
    ASSERT_EQ(checks.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Check& check = *checks[i];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        EXPECT_EQ(check.Segment, expected[i].segment);
        EXPECT_EQ(check.X, expected[i].x);
        const long double lef = expected[i].segment.second - expected[i].segment.first;
        const long double phiB = design::PhiB(Phi1(design::SpanPsi(design::SpanRow::Lowest, true, Alpha(lef)), lef));
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(expected[i].M * 1000 / (phiB * kWx)), 1e-6);
        EXPECT_EQ(check.Note.rfind(expected[i].flange, 0), 0u) << check.Note;
        EXPECT_NE(check.Note.find(model::Txt(65870)), std::string::npos) << check.Note;
    }
}

// An overhang: 2,4 m free at the left, then a 6 m span, q = 10 kN/m throughout. R at the
// inner support 58,8, at the far end 25,2 kN; M = −q·2,4²/2 = −28,8 kN·m over the support,
// the span's largest 25,2²/(2·10) = 31,752 kN·m at x = 8400 − 2520. The top flange is
// compressed in the span only; the bottom flange in the overhang (a cantilever under a
// uniform load on its tension flange: ψ = 1,42·√α) and in the span next to the support.
TEST_F(StabilityOfGirder, AnOverhangChecksItsCompressedBottomFlangeAsACantilever)
{
    Girder girder(8400, Fr, Hg);
    girder.Support(2400).Uniform(0, 8400, -10);
    const Session s = RunGirder(girder.Doc(), messages);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    ASSERT_EQ(checks.size(), 3u);
    const long double spanPhiB = design::PhiB(Phi1(design::SpanPsi(design::SpanRow::Lowest, true, Alpha(6000)), 6000));
    const long double cantileverPhiB =
        design::PhiB(Phi1(*design::CantileverPsi(design::CantileverRow::Uniform, false, Alpha(2400)), 2400));
    const struct {
        std::pair<int, int> segment;
        int x;
        long double M, phiB;
        const char* flange;
        int row;
    } expected[] = {
        {{2400, 8400}, 5880, 31.752L, spanPhiB, "верхний", 65870},
        {{0, 2400}, 2400, 28.8L, cantileverPhiB, "нижний", 65868},
        {{2400, 8400}, 2400, 28.8L, spanPhiB, "нижний", 65870},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Check& check = *checks[i];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        EXPECT_EQ(check.Segment, expected[i].segment);
        EXPECT_EQ(check.X, expected[i].x);
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(expected[i].M * 1000 / (expected[i].phiB * kWx)),
                    1e-6);
        EXPECT_EQ(check.Note.rfind(expected[i].flange, 0), 0u) << check.Note;
        EXPECT_NE(check.Note.find(model::Txt(expected[i].row)), std::string::npos) << check.Note;
    }
    EXPECT_NEAR(static_cast<double>(Alpha(2400)), 4.896, 1e-3) << "inside the cantilever table";
}

// A brace on an overhang's compressed flange: the stretch from the brace to the support is no
// cantilever reaching a free end, and no span either; it takes the smaller of the two tables'
// lowest rows. ГОСТ 26020 60Б1 (h 593, b 230, tf 15,5 mm; Ix 78760, Iy 3154, It 102,2 cm⁴; Wx
// 2656 cm³), a 12 m overhang braced at 6 m on the bottom flange, then a 6 m span, 10 kN/m:
// α(6 m) = 1,54·(102,2/3154)·(6000/593)² = 5,108, where the cantilever's 1 + 0,16α = 1,817 lies
// below the span's 1,6 + 0,08α = 2,009. M over the support = −10·12²/2 = −720 kN·m.
TEST_F(StabilityOfGirder, ABracedStretchOfAnOverhangTakesTheLowerOfBothTables)
{
    const model::TS beam = ShippedCatalogs().Profile("26020", "60Б1");
    Girder girder(18000, Fr, Hg);
    girder.Support(12000).Uniform(0, 18000, -10);
    girder.Doc().Stability.Bottom = {FlangeRestraintKind::Braces, {6000}};
    const Session s = RunGirder(girder.Doc(), messages, &beam);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    const auto stretch = std::find_if(checks.begin(), checks.end(), [](const Check* c) {
        return c->Segment == std::pair{6000, 12000} && c->Note.starts_with("нижний");
    });
    ASSERT_NE(stretch, checks.end());
    const Check& check = **stretch;
    ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
    const long double h = 593, Ix = 78760, Iy = 3154, It = 102.2L, Wx = 2656;
    const long double alpha = 1.54L * It / Iy * (6000 / h) * (6000 / h);
    EXPECT_NEAR(static_cast<double>(alpha), 5.108, 1e-3);
    const long double psi = 1 + 0.16L * alpha;
    ASSERT_LT(psi, 1.6L + 0.08L * alpha);
    const long double phiB = design::PhiB(psi * Iy / Ix * (h / 6000) * (h / 6000) * kE / kRy);
    EXPECT_EQ(check.X, 12000);
    EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(720000 / (phiB * Wx)), 1e-6);
    EXPECT_NE(check.Note.find(model::Txt(65942)), std::string::npos) << check.Note;
}

// With load groups a point holds the sums of several arrangements: the segment's M is the
// worst of them. Two spans of 6 m, 10 kN/m permanent and 10 kN/m live (γf 1,2) span by span:
// both spans loaded give over the support −(10 + 12)·6²/8 = −99 kN·m, the bottom flange's M.
TEST_F(StabilityOfGirder, WithLoadGroupsTheSegmentTakesTheWorstArrangement)
{
    Girder girder(12000, Hg, Hg);
    girder.Support(6000).Uniform(0, 12000, -10).Uniform(0, 12000, -10);
    girder.Doc().Groups = {model::SinglePermanentGroup(), model::NewLiveGroup(1)};
    girder.Doc().LoadRows[1].Group = 2;
    girder.Doc().Stability.Top.Kind = FlangeRestraintKind::Deck;
    const Session s = RunGirder(girder.Doc(), messages);
    ASSERT_TRUE(s.Result.Envelope);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    ASSERT_EQ(checks.size(), 3u);
    const long double phiB = design::PhiB(Phi1(design::SpanPsi(design::SpanRow::Lowest, true, Alpha(6000)), 6000));
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Check& check = *checks[i];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        EXPECT_EQ(check.X, 6000);
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(99000 / (phiB * kWx)), 1e-6);
    }
}

// A brace that is no point of the run: M there comes from the sums around it. 12 m span,
// q = 10 kN/m, one brace at 4 m: M(4) = q·x·(l − x)/2 = 160, the largest of the second
// segment M(6) = q·l²/8 = 180 kN·m. Neither segment matches a row (one brace off mid-span).
TEST_F(StabilityOfGirder, SegmentsSplitAtBracesWithTheMomentAtTheBrace)
{
    Girder girder(12000, Hg, Hg);
    girder.Uniform(0, 12000, -10);
    girder.Doc().Stability.Top = {FlangeRestraintKind::Braces, {4000}};
    const Session s = RunGirder(girder.Doc(), messages);
    const std::vector<const Check*> checks = StabilityChecks(s.Design);
    ASSERT_EQ(checks.size(), 2u);
    const struct {
        std::pair<int, int> segment;
        int x;
        long double M;
    } expected[] = {{{0, 4000}, 4000, 160}, {{4000, 12000}, 6000, 180}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Check& check = *checks[i];
        ASSERT_EQ(check.Status, CheckStatus::Evaluated) << check.Reason;
        EXPECT_EQ(check.Segment, expected[i].segment);
        EXPECT_EQ(check.X, expected[i].x);
        const long double lef = expected[i].segment.second - expected[i].segment.first;
        const long double phi1 = Phi1(design::SpanPsi(design::SpanRow::Lowest, true, Alpha(lef)), lef);
        const long double phiB = phi1 <= 0.85L ? phi1 : std::min(1.0L, 0.68L + 0.21L * phi1);
        EXPECT_NEAR(static_cast<double>(check.Demand), static_cast<double>(expected[i].M * 1000 / (phiB * kWx)),
                    1e-6);
    }
}

// Braces at the thirds of a 6 m span under q = 25,33 kN/m: lef = 2 m, λb = (2000/135)·
// √(230/206000) = 0,495, the between-braces limit of the No. 30 (b/t = 13,2 taken as 15, b/h =
// 135/289,8) λub = 0,686. The middle third carries M = q·l²/8 = 113,99 kN·m, σ = M/Wx = 241,5 MPa:
// SNiP takes λub as it stands (not required). SP 16 has no C235 for shapes, so its first grade
// C245 with Ry 240 stands: λb = (2000/135)·√(240/206000) = 0,506, and λub is multiplied by
// √(Ry/σ) = 0,997 (0,684, still not required); with the plastic reserve where M > Wx·Ry = 113,28
// (c1x = 1,0062) also by δ = 1 − 0,6·(c1x − 1)/(cx − 1) = 0,960 (cx = 1,094 at Af/Aw = 0,758):
// λub = 0,657, still above λb. The outer thirds (σ = 214,7 < Ry) stay not required.
TEST_F(StabilityOfGirder, FlangeSlendernessLimitUnderBothCodesAndThePlasticReserve)
{
    const struct {
        model::DesignCode code;
        bool plastic;
        bool middleChecked;
        const char* middleReason;
    } cases[] = {{model::DesignCode::Snip, false, false, "верхний пояс, участок 2000–4000 мм: λb = 0,495 ≤ λub = 0,686 (формула 73)"},
                 {model::DesignCode::Sp16, false, false, "верхний пояс, участок 2000–4000 мм: λb = 0,506 ≤ λub = 0,684 (формула 73)"},
                 {model::DesignCode::Sp16, true, false, "верхний пояс, участок 2000–4000 мм: λb = 0,506 ≤ λub = 0,657 (формула 73); λub умножена на δ = 0,960 (8.4.6)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plastic ? "plastic" : "elastic");
        Girder girder(6000, Hg, Hg);
        girder.Uniform(0, 6000, -25.33L);
        girder.Doc().Code = c.code;
        girder.Doc().Plastic = c.plastic;
        girder.Doc().Stability.Top = {FlangeRestraintKind::Braces, {2000, 4000}};
        const Session s = RunGirder(girder.Doc(), messages);
        const std::vector<const Check*> checks = StabilityChecks(s.Design);
        ASSERT_EQ(checks.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool checked = i == 1 && c.middleChecked;
            EXPECT_EQ(checks[i]->Status, checked ? CheckStatus::Evaluated : CheckStatus::NotApplicable)
                << checks[i]->Reason;
        }
        EXPECT_EQ(checks[1]->Reason, c.middleReason);
    }
}

// Without the numbers of a doubly symmetric I the check has no data and the verdict keeps its
// reminder; turned off, there is no check at all.
TEST_F(StabilityOfGirder, NoDataWithoutTheSectionsNumbersAndNothingWhenOff)
{
    const Shipped& shipped = ShippedCatalogs();
    const model::TS channel = shipped.Profile("8240", "30У");
    const model::TS paired = model::ApplyDoubleSection(shipped.Profile("8239", "30"), true);
    const model::TS bare = testing::TestSection();
    const struct {
        const char* name;
        const model::TS* section;
        bool doubled;
        std::string reason;
    } cases[] = {
        {"five numbers only", &bare, false, "нет размеров сечения: h, b, tf, Iy, It, Wy"},
        {"channel", &channel, false, model::Txt(65854)},
        {"pair", &paired, true, "нет размеров сечения: Iy, Wy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Girder girder(6000, Hg, Hg);
        girder.Uniform(0, 6000, -1);
        girder.Doc().DoubleSection = c.doubled;
        const Session s = RunGirder(girder.Doc(), messages, c.section);
        const std::vector<const Check*> checks = StabilityChecks(s.Design);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]->Status, CheckStatus::NoData);
        EXPECT_EQ(checks[0]->Reason, c.reason);
        EXPECT_FALSE(design::StabilityChecked(s.Design));
        EXPECT_TRUE(s.Design.Passes());
        EXPECT_TRUE(ReportHas(s, "Необходимо дополнительно проверить сечение на общую и местную устойчивость!"));
    }
    Girder girder(6000, Hg, Hg);
    girder.Uniform(0, 6000, -22);
    girder.Doc().Stability.Check = false;
    const Session off = RunGirder(girder.Doc(), messages);
    EXPECT_TRUE(StabilityChecks(off.Design).empty());
    EXPECT_TRUE(off.Design.Passes());
}

// The selection judges every profile with the check: unbraced it moves to a heavier profile
// than with a deck on the compressed flange.
TEST_F(StabilityOfGirder, SelectionMovesToAHeavierProfileUnbracedAndNotWithADeck)
{
    state::ScriptedMessageBox box;
    std::vector<std::string> chosen;
    for (const FlangeRestraintKind top : {FlangeRestraintKind::Deck, FlangeRestraintKind::None}) {
        Girder girder(6000, Hg, Hg);
        girder.Uniform(0, 6000, -22).SelfWeight();
        girder.Doc().Stability.Top.Kind = top;
        Session s = RunGirder(girder.Doc(), messages);
        const auto& catalogs = s.AllSort;
        const auto it = std::find_if(catalogs.begin(), catalogs.end(),
                                     [](const design::TAllSort& c) { return c.Name.find("8239") != std::string::npos; });
        s.SortamentIndex = static_cast<int>(it - catalogs.begin());
        s.SortamentRow = 1;
        const model::ScopedDecimalSeparator comma(',');
        const SelectionOutcome outcome = btNeedProfilClick(s, messages, box);
        ASSERT_TRUE(outcome.ChosenIndex) << outcome.Error;
        chosen.push_back(s.Document.Section.Name);
        EXPECT_TRUE(s.Design.Passes());
        if (top == FlangeRestraintKind::None) {
            // The trail shows φb beside η of each candidate: No. 30 as worked out above.
            ASSERT_TRUE(s.Trail);
            const std::vector<std::string> lines = design::TrailReportLines(*s.Trail);
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [](const std::string& l) { return l.starts_with("  30; "); });
            ASSERT_NE(line, lines.end());
            EXPECT_NE(line->find("/ 2,15 (φb = 0,431); "), std::string::npos) << *line;
            // And how φb came about, on the next line.
            ASSERT_NE(std::next(line), lines.end());
            EXPECT_TRUE(std::next(line)->starts_with("    (верхний пояс, участок 0–6000 мм: lef = 6000 мм, α = 30,60, "
                                                     "ψ = 4,048 (пролёт без закреплений, равномерная нагрузка"))
                << *std::next(line);
        }
    }
    // σ = 100,6 kN·m / Wx ≤ 230 first holds for No. 30 (Wx 472; No. 27 has 371).
    EXPECT_EQ(chosen[0], "30");
    const design::TAllSort& catalog = ShippedCatalogs().Catalog("8239");
    const auto rank = [&](const std::string& name) {
        return std::find_if(catalog.Sort.begin(), catalog.Sort.end(), [&](const model::TS& p) { return p.Name == name; }) -
               catalog.Sort.begin();
    };
    EXPECT_GT(rank(chosen[1]), rank(chosen[0]));
}

using StabilityCommands = Fixture;

TEST_F(StabilityCommands, BracesKeepTheirOrderAreRefusedOutsideAndUndo)
{
    Girder girder(6000, Hg, Hg);
    girder.Uniform(0, 6000, -22);
    Session s = RunGirder(girder.Doc(), messages);
    const model::StabilityInput start = s.Document.Stability;
    ASSERT_TRUE(AddBrace(s, true, 4000, messages).Changed);
    ASSERT_TRUE(AddBrace(s, true, 2000, messages).Changed);
    EXPECT_EQ(s.Document.Stability.Top.Kind, FlangeRestraintKind::Braces);
    EXPECT_EQ(s.Document.Stability.Top.Braces, (std::vector<int>{2000, 4000}));
    EXPECT_TRUE(s.State.IsDataChanged);
    EXPECT_EQ(s.History.UndoKind(), ChangeKind::Stability);
    EXPECT_EQ(StabilityChecks(s.Design).front()->Status, CheckStatus::NotApplicable)
        << "the report follows the change";
    for (const int x : {0, 6000, -5, 2000}) {
        const ChangeOutcome refused = AddBrace(s, true, x, messages);
        EXPECT_FALSE(refused.Accepted) << x;
        EXPECT_FALSE(refused.Error.empty());
    }
    EXPECT_EQ(s.Document.Stability.Top.Braces, (std::vector<int>{2000, 4000}));
    ASSERT_TRUE(DeleteBrace(s, true, 0, messages).Changed);
    EXPECT_EQ(s.Document.Stability.Top.Braces, (std::vector<int>{4000}));
    ASSERT_TRUE(SetLoadLevel(s, LoadLevel::Bottom, messages).Changed);
    ASSERT_TRUE(SetFlangeRestraint(s, false, FlangeRestraintKind::Deck, messages).Changed);
    ASSERT_TRUE(SetStabilityCheck(s, false, messages).Changed);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Undo(s, messages));
    EXPECT_EQ(s.Document.Stability, start);
    EXPECT_EQ(StabilityChecks(s.Design).front()->Status, CheckStatus::Evaluated);
    ASSERT_TRUE(Redo(s, messages));
    EXPECT_EQ(s.Document.Stability.Top.Braces, (std::vector<int>{4000}));
}

} // namespace
} // namespace kolvar::session
