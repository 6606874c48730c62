#include "app/batch.h"
#include "app/program_file.h"
#include "state/terminal_text.h"
#include "app/usage.h"
#include "lcf_writer.h"

#include "session/session.h"
#include "model/texts.h"
#include "model/decimal_separator.h"
#include "model/load_groups.h"
#include "model/version.h"
#include "design/catalog_file.h"
#include "storage/task_file.h"
#include "girder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include <sys/stat.h>

namespace kolvar::app {
namespace {

namespace fs = std::filesystem;
using state::TerminalSafe;

// A program folder of its own with the shipped catalogs, so no user settings interfere.
struct Batch : ::testing::Test {
    Batch()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        fs::copy_file(KOLVAR_LANGUAGE_FILE, folder.Path() / "kolvar.lcf");
        environment.ProgramFile = folder.Path() / "kolvar";
    }
    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return RunBatch(args, environment, out, err);
    }
    static std::string Example(const char* name) { return std::string(KOLVAR_EXAMPLES) + "/" + name; }

    // A task file of this program's version with the given girder.
    std::string Task(const testing::Girder& girder)
    {
        session::Session s;
        s.Document = girder.Doc();
        s.State.AppName = model::GetVersionString("ProductName");
        s.State.AppVersion = model::GetVersionString("FileVersion");
        return folder.Write("task.kolvar", storage::WriteTaskFile(s.Document, s.State)).string();
    }

    model::ScopedDecimalSeparator restore{'.'}; // the batch sets the process separator
    testing::TempFolder folder;
    BatchEnvironment environment;
    std::ostringstream out, err;
};

TEST_F(Batch, VersionIsTheTaskFileVersionText)
{
    EXPECT_EQ(Run({"--version"}), kExitOk);
    EXPECT_EQ(out.str(), "Kolvar - " + model::GetVersionString("FileVersion") + "\n");
}

TEST_F(Batch, ReportOfAnExample)
{
    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar")}), kExitOk) << err.str();
    const std::string report = out.str();
    EXPECT_EQ(report.rfind("Расчёт выполнен: ", 0), 0u);
    // 10 kN at the middle of 6 m: 5 kN at each end, 15 kN·m at mid-span.
    EXPECT_NE(report.find("\nR[0] = 5 kN\nR[6000] = 5 kN\n"), std::string::npos);
    EXPECT_NE(report.find("\nMmax [3] = 15 kN·m\n"), std::string::npos);
    EXPECT_NE(report.find("\nЭлемент: 20\n"), std::string::npos);
    EXPECT_NE(report.find("Конец расчёта...\n"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(Batch, JsonCarriesTheWholeResult)
{
    ASSERT_EQ(Run({"--json", Example("continuous_beam.kolvar")}), kExitOk) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    EXPECT_TRUE(doc["Calculated"].get<bool>());
    EXPECT_TRUE(doc["Accuracy"]["Reliable"].get<bool>());
    EXPECT_LT(doc["Accuracy"]["Deflection"].get<double>(), 1e-9);
    EXPECT_LT(doc["Accuracy"]["Force"].get<double>(), 1e-9);
    ASSERT_EQ(doc["InitParams"].size(), 4u);
    ASSERT_EQ(doc["SupportReactions"].size(), 2u);
    ASSERT_EQ(doc["EndReactions"].size(), 2u);

    // The reactions balance the loads: 12 kN/m over 18 m, 4 → 8 kN/m over 3 m, self weight.
    const double selfWeight = 36.5 / 101.9716212978 * 18;
    double reactions = doc["EndReactions"][0]["Q"].get<double>() + doc["EndReactions"][1]["Q"].get<double>();
    for (const auto& r : doc["SupportReactions"])
        reactions += r["Value"].get<double>();
    EXPECT_NEAR(reactions, 12 * 18 + 6 * 3 + selfWeight, 1e-9);

    // Each switch point carries all seven diagrams; the first is the left end.
    const auto& points = doc["SwitchPoints"];
    ASSERT_GT(points.size(), 500u);
    EXPECT_EQ(points[0]["X"], 0);
    EXPECT_TRUE(points[0]["Node"].get<bool>());
    for (const char* kind : {"P", "U", "M", "Q", "N", "K", "S"})
        EXPECT_TRUE(points[1][kind].contains("Left") && points[1][kind].contains("Right")) << kind;
    const auto& mMax = doc["Extrema"]["M"]["Max"];
    bool found = false;
    for (const auto& p : points)
        if (p["X"] == mMax["X"])
            found = p["M"]["Left"].get<double>() == mMax["Value"].get<double>() ||
                    p["M"]["Right"].get<double>() == mMax["Value"].get<double>();
    EXPECT_TRUE(found);
}

// The JSON reads the catalogs where the task needs them: a task of the first version takes its
// section geometry (and so its Ry) from them, so the JSON and the report never disagree on Ry.
TEST_F(Batch, JsonAndReportReadTheSameCatalogs)
{
    // A catalog that ends early is reported by whoever reads it.
    folder.Write("Sortament/zz_damaged.srt", "Dam\r\nDam\r\n5\r\n");
    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar")}), kExitOk);
    EXPECT_NE(err.str().find("zz_damaged.srt"), std::string::npos) << err.str();
    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar")}), kExitOk);
    EXPECT_NE(err.str().find("zz_damaged.srt"), std::string::npos) << err.str();
    // The report's section block comes from the task file, not from the first catalog.
    EXPECT_NE(out.str().find("\nЭлемент: 20\n"), std::string::npos);

    // A task that carries its section's geometry needs no catalog for the JSON: none is read.
    const std::string withGeometry = Task(testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -10));
    ASSERT_EQ(Run({"--json", withGeometry}), kExitOk) << err.str();
    EXPECT_EQ(err.str().find("zz_damaged.srt"), std::string::npos) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["Calculated"], true);
    ASSERT_EQ(Run({"--report", withGeometry}), kExitOk);
    EXPECT_NE(err.str().find("zz_damaged.srt"), std::string::npos) << err.str();
}

// The example's No. 20 of ГОСТ 8239 (a first-version file) takes its geometry from the shipped
// catalog; --ry-by web brings back the old rule and the old report.
TEST_F(Batch, JsonSectionAndTheRyRuleOfTheCommandLine)
{
    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar")}), kExitOk) << err.str();
    const nlohmann::json section = nlohmann::json::parse(out.str())["Section"];
    EXPECT_EQ(section["Name"], "20");
    EXPECT_EQ(section["SortName"], "Двутавры с уклоном полок ГОСТ 8239-89");
    EXPECT_EQ(section["RyBy"], "flange");
    EXPECT_EQ(section["RyThickness"].get<double>(), 8.4);
    EXPECT_EQ(section["tf"].get<double>(), 8.4);
    EXPECT_EQ(section["tw"].get<double>(), 5.2);
    EXPECT_EQ(section["Jx"].get<double>(), 1840.0);
    EXPECT_EQ(section["Ry"], 230);
    for (const char* key : {"h", "b", "R", "A", "Iy", "Wy", "iy", "ix", "It", "Iw", "Q", "Wx", "Sx"})
        EXPECT_TRUE(section[key].is_number()) << key;

    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar"), "--ry-by", "web"}), kExitOk) << err.str();
    const nlohmann::json byWeb = nlohmann::json::parse(out.str())["Section"];
    EXPECT_EQ(byWeb["RyBy"], "web");
    EXPECT_EQ(byWeb["RyThickness"].get<double>(), 5.2);

    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--ry-by", "web"}), kExitOk) << err.str();
    EXPECT_EQ(out.str().find("Геометрия сечения"), std::string::npos);
    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar")}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\nГеометрия сечения: h = 200.00 mm, b = 100.00 mm, tw = 5.20 mm, tf = 8.40 mm, "), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\nRy по толщине полки t = 8.40 мм\n"), std::string::npos) << out.str();

    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--ry-by", "стенки"}), kExitUsage);
    EXPECT_NE(err.str().find("Ry по толщине: ожидается flange или web"), std::string::npos) << err.str();
}

// The example's 10 kN at mid-span of 6 m on I20 (Wx 184 cm³, E·Jx 3790,4 kN·m²), C235:
// σ = 15 kN·m / 184 cm³ = 81,52 MPa against Ry·γc; the deflection 1/n with
// n = 48·EI / (P·L²) = 505,4, rounded 505, against 1/Progib.
TEST_F(Batch, JsonCarriesTheChecks)
{
    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar")}), kExitOk) << err.str();
    const nlohmann::json design = nlohmann::json::parse(out.str())["Design"];
    EXPECT_EQ(design["Code"], "snip");
    EXPECT_EQ(design["Steel"], "C235");
    EXPECT_EQ(design["Ry"], 230);
    const nlohmann::json& checks = design["Checks"];
    // The four of strength and stiffness, then the unbraced span's lateral-torsional stability.
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_EQ(checks[4]["Id"], "stability");
    // Unbraced between the two supports: one segment, the whole span.
    EXPECT_EQ(checks[4]["Segment"], nlohmann::json::array({0, 6000}));
    EXPECT_FALSE(checks[0].contains("Segment"));
    // Its φb: M/(φb·Wx)·φb is the bending stress M/Wx; the other checks have none.
    ASSERT_TRUE(checks[4]["PhiB"].is_number());
    EXPECT_NEAR(checks[4]["PhiB"].get<double>() * checks[4]["Demand"].get<double>(), checks[0]["Demand"].get<double>(),
                1e-9);
    EXPECT_FALSE(checks[0].contains("PhiB"));
    std::string governing;
    double largest = -1;
    for (const nlohmann::json& check : checks) {
        SCOPED_TRACE(check.dump());
        EXPECT_EQ(check["Status"], "Evaluated");
        EXPECT_NEAR(check["Ratio"].get<double>(), check["Demand"].get<double>() / check["Capacity"].get<double>(), 1e-12);
        if (check["Ratio"].get<double>() > largest) {
            largest = check["Ratio"].get<double>();
            governing = check["Id"];
        }
    }
    EXPECT_EQ(checks[0]["Id"], "bending");
    EXPECT_EQ(checks[0]["Clause"], "5.12 (28)");
    EXPECT_EQ(checks[0]["Unit"], "MPa");
    EXPECT_NEAR(checks[0]["Demand"].get<double>(), 15000.0 / 184, 1e-9);
    EXPECT_EQ(checks[0]["X"], 3000);
    EXPECT_EQ(checks[3]["Id"], "deflection");
    EXPECT_EQ(checks[3]["Unit"], "span");
    EXPECT_NEAR(checks[3]["Demand"].get<double>(), 1.0 / 505, 1e-15);
    EXPECT_EQ(design["Governing"], governing);
    EXPECT_EQ(design["Passes"].get<bool>(), largest <= 1);
}

// --select … --json prints every profile tried, by mass, with the chosen one; hostile names
// of a catalog stay valid JSON.
TEST_F(Batch, SelectionJsonCarriesTheTrail)
{
    const char* catalog = "Двутавры с уклоном полок ГОСТ 8239-89";
    ASSERT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--json", "--catalog", catalog, "--steel", "C235"}),
              kExitOk)
        << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    const nlohmann::json& selection = doc["Selection"];
    // 18 passes the strength checks but, unbraced over 6 m, not lateral-torsional stability.
    const char* chosen = "20";
    EXPECT_EQ(selection["Chosen"], chosen);
    EXPECT_EQ(selection["Catalog"], catalog);
    EXPECT_EQ(selection["Order"], "mass");
    EXPECT_TRUE(doc["Design"]["Passes"].get<bool>());
    const nlohmann::json& candidates = selection["Candidates"];
    ASSERT_GT(candidates.size(), 10u);
    double mass = 0;
    bool chosenSeen = false;
    for (const nlohmann::json& c : candidates) {
        SCOPED_TRACE(c.dump());
        EXPECT_GE(c["Mass"].get<double>(), mass);
        mass = c["Mass"].get<double>();
        if (!chosenSeen) {
            EXPECT_EQ(c["Passes"].get<bool>(), c["Name"] == chosen);
        }
        chosenSeen = chosenSeen || c["Name"] == chosen;
        EXPECT_TRUE(c["Skipped"].is_null());
        EXPECT_EQ(c["Passes"].get<bool>(), c["Ratio"].get<double>() <= 1);
    }
    EXPECT_TRUE(chosenSeen);

    design::CatalogFile hostile{"Злые \"имена\"", "Evil", {testing::Profile("a\"b\\c", 9, 100, 20, 12, 4),
                                                             testing::Profile("ok", 90, 90000, 9000, 5000, 20)}};
    folder.Write("Sortament/zz_hostile.srt", design::WriteCatalogFile(hostile));
    EXPECT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--json", "--file-order", "--catalog", "Злые \"имена\""}),
              kExitOk)
        << err.str();
    const nlohmann::json evil = nlohmann::json::parse(out.str())["Selection"];
    EXPECT_EQ(evil["Order"], "file");
    EXPECT_EQ(evil["Candidates"][0]["Name"], "a\"b\\c");
    EXPECT_EQ(evil["Chosen"], "ok");

    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--file-order"}), kExitUsage);
    EXPECT_NE(err.str().find("--file-order относится только к --select"), std::string::npos) << err.str();
}

// --code sp16 checks by SP 16 for this run: its clauses in JSON and the report, its grade
// (C235 has no rolled shapes there: C245, Ry 240 at the 8,4 mm flange).
TEST_F(Batch, TheCodeOfTheCommandLine)
{
    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar")}), kExitOk) << err.str();
    const nlohmann::json snip = nlohmann::json::parse(out.str());
    EXPECT_EQ(snip["Design"]["Code"], "snip");
    EXPECT_EQ(snip["Design"]["Checks"][0]["Clause"], "5.12 (28)");

    ASSERT_EQ(Run({"--json", Example("simple_beam.kolvar"), "--code", "sp16"}), kExitOk) << err.str();
    const nlohmann::json sp16 = nlohmann::json::parse(out.str());
    EXPECT_EQ(sp16["Design"]["Code"], "sp16");
    std::vector<std::string> clauses, ids;
    for (const auto& check : sp16["Design"]["Checks"]) {
        clauses.push_back(check["Clause"]);
        ids.push_back(check["Id"]);
        EXPECT_EQ(check["Status"], "Evaluated");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"bending", "shear", "reduced", "deflection", "stability"}));
    EXPECT_EQ(clauses, (std::vector<std::string>{"8.2.1 (41)", "8.2.1 (42)", "8.2.1 (44)", "1/n", "8.4.1 (69)"}));
    EXPECT_EQ(sp16["Section"]["Ry"], 240);
    EXPECT_EQ(sp16["Design"]["Steel"], "C245") << "the grade of SP 16's list, not the SNiP list's at its index";
    // The bending demand is the same M/Wx under both codes.
    EXPECT_EQ(sp16["Design"]["Checks"][0]["Demand"], snip["Design"]["Checks"][0]["Demand"]);

    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--code", "sp16"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\nКоэффициенты использования по СП 16.13330.2017:\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Прочность при изгибе (п. 8.2.1 (41)): "), std::string::npos) << out.str();

    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--code", "sp17"}), kExitUsage);
    EXPECT_NE(err.str().find("Нормы: ожидается snip или sp16, а не \"sp17\""), std::string::npos) << err.str();
}

TEST_F(Batch, EveryExampleIsSolved)
{
    for (const char* name : {"simple_beam.kolvar", "continuous_beam.kolvar", "gerber_cantilever.kolvar"}) {
        ASSERT_EQ(Run({"--json", Example(name)}), kExitOk) << name << err.str();
        EXPECT_TRUE(nlohmann::json::parse(out.str())["Calculated"].get<bool>()) << name;
    }
}

TEST_F(Batch, SelectionPrintsTheChosenProfile)
{
    // Span/250 under 10 kN at mid-span of 6 m needs Jx ≥ 910 cm⁴: 18 is the lightest by
    // stiffness, but unbraced with the load on its top flange it buckles laterally. M = 15 kN·m,
    // γc 0,8: No. 18 α = 1,54·(5,288/82,6)·(6000/180)² = 109,5, ψ = 3,3 + 0,053α − 4,5·10⁻⁵α² =
    // 8,566, φb = φ1 = 0,442, M/(φb·Wx) = 237,3 > 184; No. 20 α = 78,95, ψ = 7,204, φb = 0,448,
    // 181,9 ≤ 184 MPa: 20 is chosen.
    EXPECT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--catalog",
                   "Двутавры с уклоном полок ГОСТ 8239-89", "--steel", "C235"}),
              kExitOk)
        << err.str();
    EXPECT_EQ(out.str().rfind("Подобран профиль: 20 (Двутавры с уклоном полок ГОСТ 8239-89)\n\n", 0), 0u);
    EXPECT_NE(out.str().find("Сечение элемента проходит"), std::string::npos);
}

TEST_F(Batch, NoPassingProfileIsTold)
{
    const std::string task =
        Task(testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -100000));
    EXPECT_EQ(Run({"--select", task, "--catalog", "Двутавры с уклоном полок ГОСТ 8239-89"}),
              kExitNoProfile);
    EXPECT_NE(err.str().find("Ни один профиль из данного сортамента"), std::string::npos);
    EXPECT_NE(out.str().find("НЕ УДОВЛЕТВОРЯЕТ"), std::string::npos);
}

TEST_F(Batch, SpeaksTheLanguageAskedFor)
{
    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--lang", "1033"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\nSupport reactions:\nR[0] = 5 kN\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n- left: hinged support\n"), std::string::npos);
    EXPECT_EQ(model::Txt(65147), "Ошибка! "); // the run's language ends with it

    // Catalogs are listed under their English names in English.
    EXPECT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--lang", "1033", "--catalog",
                   "I-beams with sloped flanges GOST 8239-89"}),
              kExitOk)
        << err.str();

    // A language the file lacks: told, and the built-in Russian stays.
    ASSERT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--lang", "1031"}), kExitOk);
    EXPECT_NE(err.str().find("язык 1031 не найден"), std::string::npos);
    EXPECT_NE(out.str().find("Опорные реакции:"), std::string::npos);
    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--lang", "english"}), kExitUsage);
}

TEST_F(Batch, ProblemsGiveMessagesAndExitCodes)
{
    EXPECT_EQ(Run({"--report", (folder.Path() / "absent.kolvar").string()}), kExitFileError);
    EXPECT_NE(err.str().find("файл задачи не найден"), std::string::npos);
    EXPECT_EQ(out.str(), "");

    const std::string broken = folder.Write("broken.kolvar", "//Do not manual modify!\r\n").string();
    EXPECT_EQ(Run({"--json", broken}), kExitFileError);
    EXPECT_NE(err.str().find("Невозможно прочитать файл"), std::string::npos);

    EXPECT_EQ(Run({"--report"}), kExitUsage);
    EXPECT_EQ(Run({"--frobnicate"}), kExitUsage);
    EXPECT_NE(err.str().find("неизвестный параметр --frobnicate"), std::string::npos);
    EXPECT_EQ(Run({"--report", Example("simple_beam.kolvar"), "--steel", "C235"}), kExitUsage);
    EXPECT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--steel", "C999"}), kExitUsage);
    EXPECT_EQ(Run({"--select", Example("simple_beam.kolvar"), "--catalog", "нет такого"}), kExitUsage);
    EXPECT_NE(err.str().find("Двутавры с уклоном полок ГОСТ 8239-89"), std::string::npos);
}

TEST_F(Batch, ALanguageWithWrongSpecifiersFallsBackToTheBuiltInTexts)
{
    // "%d" where the program gives a text: formatting these used to throw out of the
    // command (an abort) or make every task unreadable. The fitting translation stays.
    lcfbuild::LangSource source;
    source.languages = {{1049, 1251, true}, {1033, 1252, false}};
    source.texts[64983] = {{1033, "Task file %d read."}};
    source.texts[64984] = {{1033, "Cannot read file %d!"}};
    source.texts[65037] = {{1033, "- supports, %d (%s pcs)"}};
    source.texts[64977] = {{1033, "End of the calculation..."}};
    folder.Write("kolvar.lcf", lcfbuild::WriteLcf(source));

    const std::string task = Task(testing::Girder(6000, testing::Hg, testing::Hg).Support(3000).Force(1500, -10));
    ASSERT_EQ(Run({"--report", task, "--lang", "1033"}), kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("\n- координаты промежуточных опор, m (1 шт)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\nEnd of the calculation...\n"), std::string::npos);
}

TEST_F(Batch, AFailedAnalysisHasItsOwnExitCode)
{
    const std::string mechanism = Task(testing::Girder(6000, testing::Hg, testing::Hg).Hinge(3000).Force(1000, -1));
    EXPECT_EQ(Run({"--report", mechanism}), kExitAnalysisFailed);
    EXPECT_NE(err.str().find("Изменяемая расчётная схема!"), std::string::npos);
    EXPECT_NE(out.str().find("Статический расчёт балки не выполнен."), std::string::npos);
    EXPECT_EQ(Run({"--json", mechanism}), kExitAnalysisFailed);
    EXPECT_FALSE(nlohmann::json::parse(out.str())["Calculated"].get<bool>());
    EXPECT_EQ(Run({"--select", mechanism, "--catalog", "Двутавры с уклоном полок ГОСТ 8239-89"}),
              kExitAnalysisFailed);
    EXPECT_NE(UsageText("kolvar").find("4  the analysis failed"), std::string::npos);
}

TEST_F(Batch, ControlCharactersFromFilesDoNotReachTheTerminal)
{
    testing::Girder girder(6000, testing::Hg, testing::Hg);
    girder.Force(3000, -10).Doc().Section.Name = "20\x1b]0;title\x07\x1b[2J\x08";
    const std::string task = Task(girder);
    ASSERT_EQ(Run({"--report", task}), kExitOk) << err.str();
    const std::string report = out.str();
    for (const char control : {'\x1b', '\x07', '\x08', '\r'})
        EXPECT_EQ(report.find(control), std::string::npos) << static_cast<int>(control);
    EXPECT_NE(report.find("\nЭлемент: 20?]0;title??[2J?\n"), std::string::npos) << report;
    EXPECT_EQ(TerminalSafe("a\tb\x7f\xc2\x9b\xc2\xa0ж\n"), "a\tb??\xc2\xa0ж?");
    // The console and the notices of every run without a window (the exports' too) pass
    // only errors and notices, terminal-safe.
    std::ostringstream stream;
    state::ErrorStreamPane console(stream);
    console.AddLine("plain \x1b[2J", state::TextStyle::Normal, state::clWindowText);
    console.AddLine("bad \x1b[2J", state::TextStyle::Bold, state::clRed);
    state::NoticeStreamBox notices(stream);
    EXPECT_EQ(notices.MsgBox("note \x07", "Kolvar", 0), state::IDOK);
    EXPECT_EQ(stream.str(), "bad ?[2J\nnote ?\n");
    EXPECT_EQ(console.Count, 1);

    // A file name of the command line is shown the same way.
    EXPECT_EQ(Run({"--report", (folder.Path() / "absent\x1b[2J.kolvar").string()}), kExitFileError);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
}

TEST_F(Batch, AFolderOrAFifoIsNoTaskFile)
{
    fs::create_directory(folder.Path() / "folder.kolvar");
    EXPECT_EQ(Run({"--report", (folder.Path() / "folder.kolvar").string()}), kExitFileError);
    EXPECT_NE(err.str().find(model::Txt(65403)), std::string::npos) << err.str();
    const fs::path fifo = folder.Path() / "fifo.kolvar";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Run({"--json", fifo.string()}), kExitFileError);
    EXPECT_NE(err.str().find(model::Txt(65403)), std::string::npos) << err.str();
}

// The program's folder comes from the kernel's link to the running file, else from an
// absolute argv[0]; a bare name is never looked up in the current folder.
TEST(ProgramFile, NeverFromTheCurrentFolder)
{
    testing::TempFolder folder;
    const fs::path real = folder.Write("kolvar", "program");
    fs::create_symlink(real, folder.Path() / "self");
    fs::create_symlink(real, folder.Path() / "on-path");
    const fs::path noSelf = folder.Path() / "no-proc";
    const fs::path here = fs::current_path();
    fs::current_path(folder.Path());
    const struct {
        const char* situation;
        fs::path selfLink;
        std::string argv0;
        std::optional<fs::path> found;
    } cases[] = {
        {"the kernel's link", folder.Path() / "self", "kolvar", real},
        {"an absolute argv[0] through a link", noSelf, (folder.Path() / "on-path").string(), real},
        {"a bare name beside a program of the current folder", noSelf, "kolvar", std::nullopt},
        {"a relative path", noSelf, "./kolvar", std::nullopt},
        {"an absolute argv[0] that is no file", noSelf, (folder.Path() / "missing").string(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFile(c.argv0.c_str(), c.selfLink), c.found) << c.situation;
    fs::current_path(here);
}

} // namespace
} // namespace kolvar::app

namespace kolvar::app {
namespace {

TEST_F(Batch, JsonOfATaskWithLoadGroupsCarriesTheEnvelope)
{
    // Two spans of 6 m, live load w = 10 kN/m patterned. The span moment is largest with the
    // live load on its own span alone: M_B = −wL²/16 (three-moment equation), R_A = 7/16·wL,
    // Mmax = R_A²/(2w) = 49/512·wL² = 34,453125 kN·m at 2,625 m.
    testing::Girder g(12000, testing::Hg, testing::Hg);
    g.Support(6000).Uniform(0, 12000, -10);
    g.Doc().Groups = {model::SinglePermanentGroup(),
                      {"P", true, model::Fixed::FromReal(1), model::Fixed::FromReal(0), true}};
    g.Doc().LoadRows[0].Group = 2;
    ASSERT_EQ(Run({"--json", Task(g)}), kExitOk) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    const nlohmann::json& mMax = doc["Envelope"]["M"]["Max"];
    EXPECT_NEAR(mMax["Value"].get<double>(), 34.453125, 1e-3); // on the 24 mm grid of the points
    EXPECT_EQ(mMax["Spans"].size(), 1u);
    const nlohmann::json& mMin = doc["Envelope"]["M"]["Min"];
    EXPECT_NEAR(mMin["Value"].get<double>(), -45, 1e-9); // −wL²/8, both spans
    EXPECT_EQ(mMin["X"].get<int>(), 6000);
    EXPECT_EQ(mMin["Spans"], nlohmann::json::array({1, 2}));
    ASSERT_EQ(doc["ReactionEnvelope"].size(), 1u);
    EXPECT_NEAR(doc["ReactionEnvelope"][0]["Max"].get<double>(), 75, 1e-9);    // 1,25·wL
    EXPECT_NEAR(doc["ReactionEnvelope"][0]["Min"].get<double>(), 0, 1e-9);     // unloaded: nothing

    // Without groups neither key appears.
    testing::Girder plain(12000, testing::Hg, testing::Hg);
    plain.Support(6000).Uniform(0, 12000, -10);
    ASSERT_EQ(Run({"--json", Task(plain)}), kExitOk) << err.str();
    const nlohmann::json without = nlohmann::json::parse(out.str());
    EXPECT_FALSE(without.contains("Envelope"));
    EXPECT_FALSE(without.contains("ReactionEnvelope"));
}

} // namespace
} // namespace kolvar::app
