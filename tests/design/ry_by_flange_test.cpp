/*
 * Tests how the design resistance Ry is picked by thickness. RyOfSection takes steel settings, a
 * section, a pair flag and a thickness rule, and returns Ry with the basis and the thickness it
 * used. One test rebuilds the code's table from a CSV and probes every band boundary of every
 * grade with the flange rule. Others cover the fall back to the web, pairs and the user's own Ry,
 * plus the round trip of the rule's setting word. The last test counts which shipped profiles get
 * a different Ry under the flange rule than under the web rule.
 */
#include "design/catalog_file.h"
#include "design/ry_by_flange.h"
#include "design/steel.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kolvar::design {
namespace {

using model::Fixed;
using model::RyThickness;

// Looks the name up in the default grade list; if it is missing, SteelIndex keeps its default and
// the GradeName expectation fails.
SteelSettings Grade(const std::string& name)
{
    SteelSettings steel;
    const std::vector<std::string> items = DefaultSteelGradeItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == name)
            steel.SteelIndex = static_cast<int>(i);
    EXPECT_EQ(GradeName(steel), name);
    return steel;
}

// Only the web thickness and, if given, the flange thickness are set. With no flange, Tf stays
// unset, which is the unknown-flange case.
model::TS Section(const char* web, std::optional<const char*> flange)
{
    model::TS s;
    s.Tst = Fixed::FromReal(std::stold(web));
    if (flange)
        s.Geometry[model::GeometryColumn::Tf] = Fixed::FromReal(std::stold(*flange));
    return s;
}

// The code's table: one band a row, in tenths of a millimetre.
struct Band {
    std::string Grade;
    int From, To; // 0.1 mm
    int Ry;
};

// Thicknesses are stored in tenths of a millimetre. stoi reads whole millimetres, so a 10–20 mm
// band becomes 100–200.
std::vector<Band> CodeTable()
{
    std::ifstream in(std::filesystem::path(KOLVAR_CODE_TABLES) / "snip_ry_shapes.csv");
    std::string line;
    std::getline(in, line);
    EXPECT_TRUE(line.starts_with("grade,t_from_mm,t_to_mm,Ryn,Run,Ry,")) << line;
    std::vector<Band> bands;
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string grade, from, to, ryn, run, ry;
        std::getline(row, grade, ',');
        std::getline(row, from, ',');
        std::getline(row, to, ',');
        std::getline(row, ryn, ',');
        std::getline(row, run, ',');
        std::getline(row, ry, ',');
        // The table writes the grade with a Latin K; the grade list does too.
        bands.push_back({grade, std::stoi(from) * 10, std::stoi(to) * 10, std::stoi(ry)});
    }
    // The CSV must hold exactly 18 bands across all grades.
    EXPECT_EQ(bands.size(), 18u);
    return bands;
}

// Ry of the code table at t (0.1 mm): the band t_from < t ≤ t_to, the first band of a grade
// with its t_from; −1 above the last band.
int TableRy(const std::vector<Band>& bands, const std::string& grade, int t)
{
    bool first = true;
    for (const Band& b : bands) {
        if (b.Grade != grade)
            continue;
        // Bands are open at the start and closed at the end, except a grade's first band, which
        // also takes its start thickness.
        if ((t > b.From || (first && t == b.From)) && t <= b.To)
            return b.Ry;
        first = false;
    }
    return -1;
}

// Each grade is probed just at and after every band's ends, and at 10,0/10,1 and 20,0/20,1 mm. The
// 4 mm web is thinner than every probe, so a result from the web would show up.
TEST(RyByFlange, BandsAtTheirBoundariesForEveryGradeOfTheCodeTable)
{
    const std::vector<Band> bands = CodeTable();
    std::map<std::string, std::vector<int>> points; // per grade, in 0.1 mm
    for (const Band& b : bands)
        for (const int t : {b.From, b.From + 1, b.To, b.To + 1, 100, 101, 200, 201})
            points[b.Grade].push_back(t);
    for (const auto& [grade, ts] : points) {
        const SteelSettings steel = Grade(grade);
        for (const int t : ts) {
            // Builds the decimal text from tenths, for example 205 → "20.5", as a typed value
            // would be.
            const std::string text = std::to_string(t / 10) + "." + std::to_string(t % 10);
            // A thin web beside the flange: the flange alone decides.
            const RyLookup lookup = RyOfSection(steel, Section("4", text.c_str()), false, RyThickness::Flange);
            EXPECT_EQ(lookup.Ry, TableRy(bands, grade, t)) << grade << " tf = " << text;
            EXPECT_EQ(lookup.Basis, RyBasis::Flange);
            EXPECT_EQ(lookup.Thickness, Fixed::FromReal(std::stold(text)));
        }
    }
}

// In C345, No. 30's flange of 10,2 mm falls in a band with Ry 315, and its web of 6,5 mm in one
// with Ry 335. With the flange unknown, the web decides and the basis says why.
TEST(RyByFlange, TheWebWhenTheFlangeIsUnknownOrTheOldRuleIsAsked)
{
    const SteelSettings c345 = Grade("C345");
    // No. 30 of ГОСТ 8239: web 6,5 mm, flange 10,2 mm.
    const model::TS no30 = Section("6.5", "10.2");
    EXPECT_EQ(RyOfSection(c345, no30, false, RyThickness::Flange).Ry, 315);
    const RyLookup old = RyOfSection(c345, no30, false, RyThickness::Web);
    EXPECT_EQ(old.Ry, 335);
    EXPECT_EQ(old.Basis, RyBasis::Web);
    const RyLookup unknown = RyOfSection(c345, Section("6.5", std::nullopt), false, RyThickness::Flange);
    EXPECT_EQ(unknown.Ry, 335);
    EXPECT_EQ(unknown.Basis, RyBasis::WebFlangeUnknown);
    // A pair: the web is twice one profile's, the flange stays one profile's.
    const model::TS pair = model::DoubleSectionOn(no30);
    EXPECT_EQ(pair.Geometry[model::GeometryColumn::Tf], Fixed::FromReal(10.2));
    // A pair keeps one profile's flange, so its Ry under the flange rule is the single profile's
    // 315.
    EXPECT_EQ(RyOfSection(c345, pair, true, RyThickness::Flange).Ry, 315);
    const RyLookup pairByWeb = RyOfSection(c345, pair, true, RyThickness::Web);
    EXPECT_EQ(pairByWeb.Ry, 335);
    // Under the web rule, the pair reports one profile's 6,5 mm web, not the doubled web of the
    // pair.
    EXPECT_EQ(pairByWeb.Thickness, Fixed::FromReal(6.5));
    // The user's value does not depend on any thickness.
    SteelSettings user;
    user.SteelIndex = kUserSteelIndex;
    user.UserRy = 290;
    const RyLookup own = RyOfSection(user, no30, false, RyThickness::Flange);
    EXPECT_EQ(own.Ry, 290);
    EXPECT_EQ(own.Basis, RyBasis::None);
}

// Both rules survive a round trip through their words. An unknown word ("Flange") and an empty
// word give no rule.
TEST(RyByFlange, WordsOfTheSettingReadBack)
{
    for (const RyThickness rule : {RyThickness::Flange, RyThickness::Web})
        EXPECT_EQ(model::RyThicknessOfWord(model::RyThicknessWord(rule)), rule);
    EXPECT_FALSE(model::RyThicknessOfWord("Flange").has_value());
    EXPECT_FALSE(model::RyThicknessOfWord("").has_value());
}

// The shipped profiles whose band changes when Ry is taken by the flange instead of the web.
TEST(RyByFlange, ShippedProfilesWhoseBandChanges)
{
    const std::vector<std::string> files = {"gost_8239_89.srt",     "gost_8240_97_U.srt",
                                            "gost_26020_83_B.srt",  "gost_26020_83_Sh.srt",
                                            "gost_26020_83_K.srt",  "sto_aschm_20_93_Sh.srt"};
    std::map<std::string, int> changedPerGrade;
    std::map<std::string, std::set<std::string>> changedInC345; // per file
    int profiles = 0;
    for (const std::string& file : files) {
        const CatalogReadResult read = ReadCatalogFile(
            kolvar::testing::ReadBytes(std::filesystem::path(KOLVAR_SHIPPED_SORTAMENT) / file), NameLine::Russian);
        ASSERT_EQ(read.Status, CatalogReadStatus::Loaded) << file;
        for (const model::TS& p : read.File.Profiles) {
            ++profiles;
            // The eight default grades whose counts the expected map lists, from C235 to C375.
            for (int index = 1; index <= 8; ++index) {
                SteelSettings steel;
                steel.SteelIndex = index;
                const int byWeb = RyOfSection(steel, p, false, RyThickness::Web).Ry;
                const int byFlange = RyOfSection(steel, p, false, RyThickness::Flange).Ry;
                // The flange rule may only lower Ry. The check assumes each shipped flange is at
                // least as thick as its web.
                EXPECT_LE(byFlange, byWeb) << p.Name << " " << GradeName(steel) << ": the flange is never thinner";
                if (byWeb != byFlange) {
                    ++changedPerGrade[GradeName(steel)];
                    if (GradeName(steel) == "C345")
                        changedInC345[file].insert(p.Name + " " + std::to_string(byWeb) + "→" +
                                                      std::to_string(byFlange));
                }
            }
        }
    }
    // The six shipped files hold 146 profiles in all.
    EXPECT_EQ(profiles, 146);
    EXPECT_EQ(changedPerGrade, (std::map<std::string, int>{{"C235", 28}, {"C245", 33}, {"C255", 69},
                                                           {"C275", 28}, {"C285", 69}, {"C345", 69},
                                                           {"C345K", 41}, {"C375", 69}}));
    // Each entry reads "name Ry-by-web→Ry-by-flange" for C345. Sets are compared, so the order in
    // which profiles are found does not matter.
    const std::map<std::string, std::set<std::string>> expected = {
        {"gost_8239_89.srt", {"30 335→315", "33 335→315", "36 335→315", "40 335→315", "45 335→315", "50 335→315"}},
        {"gost_8240_97_U.srt", {"27У 335→315", "30У 335→315", "33У 335→315", "36У 335→315", "40У 335→315"}},
        {"gost_26020_83_B.srt",
         {"40Б2 335→315", "45Б1 335→315", "45Б2 335→315", "50Б1 335→315", "50Б2 335→315", "55Б1 335→315",
          "55Б2 335→315", "80Б2 315→300", "90Б2 315→300", "100Б1 315→300", "100Б2 315→300", "100Б3 315→300",
          "100Б4 315→300"}},
        {"gost_26020_83_Sh.srt",
         {"26Ш2 335→315", "30Ш1 335→315", "30Ш2 335→315", "30Ш3 335→315", "35Ш1 335→315", "35Ш2 335→315",
          "40Ш1 335→315", "50Ш3 315→300", "50Ш4 315→300", "60Ш2 315→300", "70Ш2 315→300", "60Ш3 315→300",
          "60Ш4 315→300", "70Ш3 315→300"}},
        {"gost_26020_83_K.srt",
         {"20К2 335→315", "23К1 335→315", "23К2 335→315", "26К1 335→315", "26К2 335→315", "30К1 335→315",
          "26К3 335→315", "30К2 335→315", "35К1 335→315", "40К3 315→300", "40К4 315→300"}},
        {"sto_aschm_20_93_Sh.srt",
         {"25Ш1 335→315", "30Ш1 335→315", "35Ш1 335→315", "30Ш2 335→315", "35Ш2 335→315", "40Ш1 335→315",
          "40Ш2 335→315", "50Ш3 315→300", "50Ш4 315→300", "60Ш2 315→300", "70Ш2 315→300", "80Ш2 315→300",
          "60Ш3 315→300", "90Ш2 315→300", "70Ш3 315→300", "100Ш1 315→300", "60Ш4 315→300", "100Ш2 315→300",
          "100Ш3 315→300", "100Ш4 315→300"}},
    };
    EXPECT_EQ(changedInC345, expected);
}

} // namespace
} // namespace kolvar::design
