// The installed program: "cmake --install" into a fresh prefix, then the programs run from
// their links in <prefix>/bin, with a home folder of their own and no display.
#include "design/catalog_file.h"
#include "model/version.h"

#include "run_program.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kolvar::install {
namespace {

namespace fs = std::filesystem;
using kolvar::testing::ProgramRun;
using kolvar::testing::RunProgram;

const std::string kShippedCatalog = "Двутавры с уклоном полок ГОСТ 8239-89";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One catalog of one profile that carries any girder of these tests.
std::string OneProfileCatalog(const std::string& name, const std::string& profile)
{
    design::CatalogFile file{name, "My beams", {}};
    file.Profiles.push_back({"", profile, model::Fixed::FromReal(100), model::Fixed::FromReal(100000),
                             model::Fixed::FromReal(5000), model::Fixed::FromReal(3000),
                             model::Fixed::FromReal(20)});
    return design::WriteCatalogFile(file);
}

class Installed : public ::testing::Test {
protected:
    // One installation per test program run.
    static void SetUpTestSuite()
    {
        tree_ = std::make_unique<testing::TempFolder>();
        install_ = RunProgram({KOLVAR_CMAKE, "--install", KOLVAR_BUILD_DIR, "--prefix", Prefix().string()});
    }
    static void TearDownTestSuite() { tree_.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(install_.ExitCode, 0) << install_.Out << install_.Err;
        fs::create_directories(home);
    }

    static fs::path Prefix() { return tree_->Path() / "prefix"; }
    static fs::path ProgramFolder() { return Prefix() / "lib/kolvar"; }

    // Started by name, as from a shell whose PATH holds <prefix>/bin; no display at all.
    ProgramRun Run(std::vector<std::string> args, testing::EnvironmentChanges extra = {}) const
    {
        testing::EnvironmentChanges environment{
            {"PATH", (Prefix() / "bin").string() + ":/usr/bin:/bin"},
            {"HOME", home.string()},
            {"XDG_DATA_HOME", std::nullopt},
            {"XDG_CONFIG_HOME", std::nullopt},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", std::nullopt},
            {"LC_ALL", "C.UTF-8"}};
        for (auto& [name, value] : extra)
            environment[name] = value;
        return RunProgram(args, environment, elsewhere.Path());
    }

    static std::string Example(const char* name) { return (fs::path(KOLVAR_EXAMPLES) / name).string(); }

    testing::TempFolder elsewhere; // the working folder: nothing is found through it
    const fs::path home = elsewhere.Path() / "home";

private:
    static inline std::unique_ptr<testing::TempFolder> tree_;
    static inline ProgramRun install_;
};

TEST_F(Installed, ProgramFolderWithLinksOnThePathAndDesktopFiles)
{
    for (const char* file : {"kolvar", "kolvar-window", "profilnik", "kolvar.lcf", "kolvar.hnt", "help/html/contents.html",
                             "help/en/html/contents.html", "help/en/html/table_of_loads.html",
                             "Sortament/gost_8239_89.srt"})
        EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / file)) << file;
    for (const char* program : {"kolvar", "profilnik"}) {
        const fs::path link = Prefix() / "bin" / program;
        ASSERT_TRUE(fs::is_symlink(link)) << program;
        EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/kolvar") / program) << "relative, so the tree can move";
        EXPECT_EQ(fs::canonical(link), fs::canonical(ProgramFolder() / program));
    }
    for (const char* file : {"applications/kolvar.desktop", "applications/profilnik.desktop",
                             "mime/packages/kolvar.xml", "icons/hicolor/scalable/apps/kolvar.svg",
                             "icons/hicolor/scalable/apps/profilnik.svg",
                             "icons/hicolor/scalable/mimetypes/application-x-kolvar-task.svg",
                             "icons/hicolor/scalable/mimetypes/application-x-kolvar-catalog.svg"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / file)) << file;
    for (const char* file : {"kolvar/examples/simple_beam.kolvar", "kolvar/examples/continuous_beam.kolvar",
                             "kolvar/examples/gerber_cantilever.kolvar", "doc/kolvar/README.md", "doc/kolvar/copyright"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / file)) << file;
}

TEST_F(Installed, TheInstalledExamplesRun)
{
    const ProgramRun run = Run({"kolvar", "--report", (Prefix() / "share/kolvar/examples/gerber_cantilever.kolvar").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "-24.47")) << run.Out;
}

TEST_F(Installed, BatchFindsCatalogsAndLanguageBesideTheRealProgram)
{
    // 10 kN at the middle of a 6 m span: 5 kN at each end, 15 kN·m at mid-span.
    const ProgramRun report = Run({"kolvar", "--report", Example("simple_beam.kolvar")});
    ASSERT_EQ(report.ExitCode, 0) << report.Err;
    EXPECT_TRUE(Contains(report.Out, "\nR[0] = 5 kN\nR[6000] = 5 kN\n")) << report.Out;
    EXPECT_TRUE(Contains(report.Out, "\nMmax [3] = 15 kN·m\n")) << report.Out;
    EXPECT_EQ(report.Err, "");

    const ProgramRun select = Run({"kolvar", "--select", Example("simple_beam.kolvar"), "--catalog", kShippedCatalog});
    EXPECT_EQ(select.ExitCode, 0) << select.Err;
    EXPECT_TRUE(Contains(select.Out, "Подобран профиль: ")) << select.Out;

    const ProgramRun english = Run({"kolvar", "--report", Example("simple_beam.kolvar"), "--lang", "1033"});
    EXPECT_EQ(english.ExitCode, 0) << english.Err;
    EXPECT_TRUE(Contains(english.Out, "Support reactions:")) << english.Out;
    EXPECT_EQ(english.Err, "") << "the language file lies beside the program";
}

TEST_F(Installed, DrawingExportsRunTheWindowProgramAndTheRestLoadsNoQt)
{
    // Through the link on the PATH: kolvar finds kolvar-window beside its real file.
    const fs::path pictures = elsewhere.Path() / "pictures";
    const ProgramRun png = Run({"kolvar", "--png", Example("simple_beam.kolvar"), pictures.string()});
    ASSERT_EQ(png.ExitCode, 0) << png.Err;
    EXPECT_TRUE(fs::is_regular_file(pictures / "m.png"));
    EXPECT_EQ(png.Err, "");

    const ProgramRun ldd = Run({"ldd", (ProgramFolder() / "kolvar").string()});
    // A statically linked kolvar (where the toolchain allows) loads no library at all.
    const bool linkedStatically = Contains(ldd.Out + ldd.Err, "not a dynamic executable");
    if (ldd.ExitCode != 0 && !linkedStatically)
        GTEST_SKIP() << "ldd is not available: " << ldd.Err;
    EXPECT_FALSE(Contains(ldd.Out, "libQt")) << ldd.Out;
    EXPECT_TRUE(Contains(Run({"ldd", (ProgramFolder() / "kolvar-window").string()}).Out, "libQt6Widgets"));
}

TEST_F(Installed, UserCatalogsJoinAndReplaceTheShippedOnes)
{
    const struct {
        const char* name;
        testing::EnvironmentChanges environment;
        fs::path folder;
    } places[] = {
        {"default", {}, home / ".local/share/kolvar/Sortament"},
        {"XDG_DATA_HOME", {{"XDG_DATA_HOME", (elsewhere.Path() / "data").string()}},
         elsewhere.Path() / "data/kolvar/Sortament"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        fs::create_directories(place.folder);
        elsewhere.Write(fs::relative(place.folder / "mine.srt", elsewhere.Path()).string(),
                        OneProfileCatalog("Мои двутавры", "Мой 1"));
        const ProgramRun mine = Run({"kolvar", "--select", Example("simple_beam.kolvar"), "--catalog",
                                     "Мои двутавры"},
                                    place.environment);
        EXPECT_EQ(mine.ExitCode, 0) << mine.Err;
        EXPECT_TRUE(Contains(mine.Out, "Подобран профиль: Мой 1 (Мои двутавры)")) << mine.Out;

        // A user file named as a shipped one takes its place.
        elsewhere.Write(fs::relative(place.folder / "gost_8239_89.srt", elsewhere.Path()).string(),
                        OneProfileCatalog("Замена", "Заменённый"));
        const ProgramRun replaced = Run({"kolvar", "--select", Example("simple_beam.kolvar"), "--catalog",
                                         kShippedCatalog},
                                        place.environment);
        EXPECT_EQ(replaced.ExitCode, 2);
        EXPECT_TRUE(Contains(replaced.Err, "  Замена\n")) << replaced.Err;
        EXPECT_TRUE(Contains(replaced.Err, "  Мои двутавры\n")) << replaced.Err;
        fs::remove_all(place.folder);
    }
}

TEST_F(Installed, HelpVersionAndWrongOptionsWithoutADisplay)
{
    const std::string version = model::GetVersionString("FileVersion");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* out; // the start of standard output
        const char* err; // a part of standard error
    } cases[] = {
        {{"kolvar", "--help"}, 0, "Usage: kolvar [FILE]\n", ""},
        {{"kolvar", "--version"}, 0, "Kolvar - ", ""},
        {{"kolvar", "--frobnicate"}, 2, "", "Usage: kolvar [FILE]\n"},
        {{"kolvar", "--report"}, 2, "", "Usage: kolvar [FILE]\n"},
        {{"profilnik", "--help"}, 0, "Usage: profilnik [FILE]\n", ""},
        {{"profilnik", "--version"}, 0, "Profilnik - 0.3 (Kolvar ", ""},
        {{"profilnik", "--frobnicate"}, 2, "", "Usage: profilnik [FILE]\n"},
        {{"profilnik", "--help", "--version"}, 2, "", "Usage: profilnik [FILE]\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.args);
        const std::string line = c.args[0] + " " + c.args[1];
        EXPECT_EQ(run.ExitCode, c.exitCode) << line << "\n" << run.Err;
        EXPECT_EQ(run.Out.rfind(c.out, 0), 0u) << line << ":\n" << run.Out;
        if (*c.out == '\0') {
            EXPECT_EQ(run.Out, "") << line;
        }
        if (*c.err == '\0') {
            EXPECT_EQ(run.Err, "") << line;
        } else {
            EXPECT_TRUE(Contains(run.Err, c.err)) << line << ":\n" << run.Err;
        }
        if (c.exitCode == 0) {
            EXPECT_TRUE(Contains(run.Out, c.args[1] == "--help" ? "\nExit status:\n" : version)) << line;
        }
    }
    // More than one catalog file is a wrong command line too (told once a display is there).
    const ProgramRun twoFiles = Run({"profilnik", "a.srt", "b.srt"}, {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(twoFiles.ExitCode, 2);
    EXPECT_TRUE(Contains(twoFiles.Err, "Usage: profilnik [FILE]\n")) << twoFiles.Err;
}

// The Debian package from the same installation rules: a few seconds with stripping and
// dpkg-shlibdeps.
TEST(DebianPackage, CarriesTheProgramFolderLinksDesktopFilesAndLibraryDependencies)
{
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!testing::FindOnPath(tool))
            GTEST_SKIP() << tool << " is not installed (apt-get install dpkg-dev)";
    testing::TempFolder folder;
    const ProgramRun cpack = RunProgram({KOLVAR_CPACK, "-G", "DEB", "-B", folder.Path().string(), "--config",
                                         std::string(KOLVAR_BUILD_DIR) + "/CPackConfig.cmake"});
    ASSERT_EQ(cpack.ExitCode, 0) << cpack.Out << cpack.Err;
    fs::path package;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".deb")
            package = entry.path();
    ASSERT_EQ(package.filename().string().rfind("kolvar_" + model::GetVersionString("FileVersion") + "_", 0), 0u)
        << package;

    const ProgramRun fields = RunProgram({"dpkg-deb", "--field", package.string(), "Package", "Depends"});
    ASSERT_EQ(fields.ExitCode, 0) << fields.Err;
    EXPECT_TRUE(Contains(fields.Out, "Package: kolvar\n")) << fields.Out;
    for (const char* library : {"libqt6widgets6 (>=", "libqt6gui6 (>=", "libqt6core6 (>=", "libstdc++6 (>=", "libc6 (>="})
        EXPECT_TRUE(Contains(fields.Out, library)) << library << " missing in\n" << fields.Out;

    const ProgramRun contents = RunProgram({"dpkg-deb", "--contents", package.string()});
    ASSERT_EQ(contents.ExitCode, 0) << contents.Err;
    for (const char* entry : {" ./usr/bin/kolvar -> ../lib/kolvar/kolvar\n", " ./usr/bin/profilnik -> ../lib/kolvar/profilnik\n",
                              " ./usr/lib/kolvar/kolvar\n", " ./usr/lib/kolvar/profilnik\n", " ./usr/lib/kolvar/kolvar.lcf\n",
                              " ./usr/lib/kolvar/kolvar.hnt\n",
                              " ./usr/lib/kolvar/Sortament/gost_8239_89.srt\n", " ./usr/lib/kolvar/help/html/contents.html\n",
                              " ./usr/lib/kolvar/help/en/html/contents.html\n",
                              " ./usr/share/applications/kolvar.desktop\n", " ./usr/share/mime/packages/kolvar.xml\n",
                              " ./usr/share/icons/hicolor/scalable/apps/profilnik.svg\n",
                              " ./usr/share/kolvar/examples/gerber_cantilever.kolvar\n",
                              " ./usr/share/doc/kolvar/README.md\n", " ./usr/share/doc/kolvar/copyright\n"})
        EXPECT_TRUE(Contains(contents.Out, entry)) << entry;
}

} // namespace
} // namespace kolvar::install
