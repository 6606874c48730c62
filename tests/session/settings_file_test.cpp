#include "storage/settings_file.h"

#include "session/results.h"
#include "girder.h"
#include "model/texts.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "scoped_environment.h"
#include "separators.h"
#include "settings_fixture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace kolvar::storage {
namespace {

using state::TextStyle;
using testing::ConsoleLine;
using testing::Continued;
using testing::PaneLine;
using testing::Sep;

std::vector<PaneLine> ErrorBlock(const std::filesystem::path& path, const std::string& error)
{
    return {ConsoleLine("Error reading INI-file " + path.string(), TextStyle::Bold, state::clRed),
            Continued(error, TextStyle::Bold, state::clRed),
            Continued("INI-file deleted. ", TextStyle::Bold, state::clRed)};
}

class SettingsFile : public ::testing::Test {
protected:
    const model::ScopedDecimalSeparator comma_{','};
    testing::TempFolder folder_;
    const std::filesystem::path path_ = folder_.Path() / "kolvar.ini";
    session::Session session_ = testing::StartingSession();
    testing::Panes panes_;
};

TEST_F(SettingsFile, FirstStartTellsOnlyTheMissingFileAndWritesAFreshOne)
{
    ReadSettings(session_.State, session_.Options, session_.Document, path_, panes_.messages);

    std::vector<PaneLine> expected =
        ErrorBlock(path_, "- INI-file not found \"" + path_.string() + "\".");
    EXPECT_EQ(panes_.console.Lines(), expected);
    EXPECT_EQ(session_.Document.Units.ForceUnit, model::ForceUnitNamed("kN"));
    EXPECT_EQ(session_.Document.Units.LengthUnit, model::LengthUnitNamed("m"));
    EXPECT_EQ(state::EffectiveLanguage(session_.State.Lang), 1049);

    WriteSettings(session_.State, session_.Options, session_.Document, path_, 1049);
    // The header, then every key; code page 1251 for the header and the folders.
    EXPECT_EQ(testing::ReadBytes(path_),
              "Kolvar\r\nINI-file\r\nDo not modify!\r\n"
              "\xD0\xF3\xEA\xE0\xEC\xE8 \xED\xE5 \xEF\xF0\xE0\xE2\xE8\xF2\xFC!\r\n"
              "Nigcht fershteien!\r\n\r\n"
              "Version=0.1.0.0\r\nLeft=343\r\nTop=144\r\nWidth=917\r\nHeight=766\r\n"
              "fmt=%1.2f\r\nStepZShow=100\r\nBMPWidth=800\r\nJPGCompQ=80\r\nIsEpColor=true\r\n"
              "LastData=/opt/\xEA\xEE\xEB\xE2\xE0\xF0/\r\nLastResult=/opt/\xEA\xEE\xEB\xE2\xE0\xF0/\r\n"
              "edS.txt=kN\r\nedL.txt=m\r\nFSgn=1\r\ngC=0,8\r\nProgib=250\r\nE=206000\r\n"
              "Lang=1049\r\nIsShowHint=true\r\nRyBy=flange\r\nSelectionInFileOrder=false\r\n"
              "ReportTrail=false\r\nCode=snip\r\n");
}

TEST_F(SettingsFile, EmptyValuesAndValuesALineCannotCarryAreLeftOut)
{
    session_.State.IsShowHint.clear();
    session_.State.LastData = "/tmp/a\nLang=-1";
    session_.State.LastResult = "/home/ἄλφα/"; // no Greek in code page 1251
    WriteSettings(session_.State, session_.Options, session_.Document, path_, std::nullopt);

    const std::string text = testing::ReadBytes(path_);
    EXPECT_EQ(text.find("IsShowHint"), std::string::npos);
    EXPECT_EQ(text.find("LastData"), std::string::npos);
    EXPECT_EQ(text.find("LastResult"), std::string::npos);

    session::Session next = testing::StartingSession();
    ReadSettings(next.State, next.Options, next.Document, path_, panes_.messages);
    EXPECT_EQ(panes_.console.Lines().back(), ConsoleLine("OK. INI-file read.", TextStyle::Bold));
    EXPECT_EQ(next.State.LastData, "");
    EXPECT_EQ(next.State.Lang, 0);
}

TEST_F(SettingsFile, LangIsTheSelectedLanguageElseTheOneReadAtStartUp)
{
    session_.State.Lang = 1049;
    const std::pair<std::optional<int>, int> cases[] = {{1033, 1033}, {std::nullopt, 1049}};
    for (const auto& [selected, written] : cases) {
        WriteSettings(session_.State, session_.Options, session_.Document, path_, selected);
        session::Session next = testing::StartingSession();
        ReadSettings(next.State, next.Options, next.Document, path_, panes_.messages);
        EXPECT_EQ(next.State.Lang, written);
    }
}

// A file of every key with values other than the initial ones, in the order of the layout.
struct KeyProbe {
    const char* key;
    const char* fileValue;
    const char* readValue;  // as the probe shows it after reading, "," for the separator
    bool resetByDefaults;   // set again by SetDefaultOptions after a fault
    std::function<std::string(const session::Session&)> probe;
};

std::string Number(int n)
{
    return std::to_string(n);
}

const std::vector<KeyProbe>& Keys()
{
    using S = const session::Session&;
    static const std::vector<KeyProbe> keys = {
        {"Version", "0.1.0.0", "", false, nullptr},
        {"Left", "10", "10", false, [](S s) { return Number(s.Options.Bounds.Left); }},
        {"Top", "20", "20", false, [](S s) { return Number(s.Options.Bounds.Top); }},
        {"Width", "900", "900", false, [](S s) { return Number(s.Options.Bounds.Width); }},
        {"Height", "700", "700", false, [](S s) { return Number(s.Options.Bounds.Height); }},
        {"fmt", "%1.3f", "%1.3f", true, [](S s) { return s.Document.Units.fmt; }},
        {"StepZShow", "50", "50", true, [](S s) { return Number(s.Options.StepZShow); }},
        {"BMPWidth", "1200", "1200", true, [](S s) { return Number(s.Options.BMPWidth); }},
        {"JPGCompQ", "90", "90", true, [](S s) { return Number(s.Options.JPGCompQ); }},
        {"IsEpColor", "false", "false", true, [](S s) { return s.Options.IsEpColor; }},
        {"LastData", "/data/задачи/", "/data/задачи/", false, [](S s) { return s.State.LastData; }},
        {"LastResult", "/data/out/", "/data/out/", false, [](S s) { return s.State.LastResult; }},
        {"edS.txt", "N", "N 1000", true,
         [](S s) {
             const model::TEd& u = s.Document.Units.ForceUnit;
             return u.Name + " " + model::FormatGeneral(u.Factor);
         }},
        {"edL.txt", "mm", "mm 1", true,
         [](S s) {
             const model::TEd& u = s.Document.Units.LengthUnit;
             return u.Name + " " + model::FormatGeneral(u.Factor);
         }},
        {"FSgn", "-1", "-1", false, [](S s) { return Number(s.Document.FSgn); }},
        // Written with a point, read under a comma.
        {"gC", "0.95", "0,95", false, [](S s) { return model::FormatGeneral(s.Document.gC.ToReal()); }},
        {"Progib", "400", "400", false, [](S s) { return Number(s.Document.Progib); }},
        {"E", "200000", "200000", false, [](S s) { return Number(s.Document.E); }},
        {"Lang", "1033", "1033", false, [](S s) { return Number(s.State.Lang); }},
        {"IsShowHint", "false", "false", false, [](S s) { return s.State.IsShowHint; }},
        {"RyBy", "web", "web", true, [](S s) { return model::RyThicknessWord(s.Document.RyBy); }},
        {"SelectionInFileOrder", "true", "true", true,
         [](S s) { return std::string(s.Options.SelectionInFileOrder ? "true" : "false"); }},
        {"ReportTrail", "true", "true", true,
         [](S s) { return std::string(s.Options.ReportTrail ? "true" : "false"); }},
        {"Code", "sp16", "sp16", true, [](S s) { return model::DesignCodeWord(s.Options.DefaultCode); }},
    };
    return keys;
}

// The file of Keys() with one key's value replaced, or its line left out (nullopt).
std::string FileWith(std::string_view changedKey, std::optional<std::string> changedValue,
                     std::string_view lineEnd = "\r\n")
{
    std::string text = "Kolvar" + std::string(lineEnd) + "INI-file" + std::string(lineEnd);
    for (const KeyProbe& k : Keys()) {
        if (k.key != changedKey)
            text += k.key + ("=" + std::string(k.fileValue)) + std::string(lineEnd);
        else if (changedValue)
            text += k.key + ("=" + *changedValue) + std::string(lineEnd);
    }
    return model::Utf8ToCp1251(text);
}

TEST_F(SettingsFile, EveryKeyIsReadAndGCTakesEitherSeparator)
{
    for (const char* gC : {"0.95", "0,95"}) {
        SCOPED_TRACE(gC);
        testing::Panes panes;
        session::Session session = testing::StartingSession();
        folder_.Write("kolvar.ini", FileWith("gC", gC));
        ReadSettings(session.State, session.Options, session.Document, path_, panes.messages);

        EXPECT_EQ(panes.console.Lines(),
                  (std::vector<PaneLine>{ConsoleLine("Reading INI-file...", TextStyle::Bold),
                                         ConsoleLine("OK. INI-file read.", TextStyle::Bold)}));
        for (const KeyProbe& k : Keys()) {
            if (k.probe) {
                EXPECT_EQ(k.probe(session), Sep(k.readValue)) << k.key;
            }
        }
        EXPECT_TRUE(std::filesystem::exists(path_));
    }
}

struct FaultCase {
    const char* name;
    const char* key;
    std::optional<std::string> value; // nullopt: the line is missing
    std::string error;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFault : public SettingsFile, public ::testing::WithParamInterface<FaultCase> {};

// Keys before the fault stay as read unless the defaults set them again; the fault's key
// and every later one keep their initial values; the file is gone.
TEST_P(SettingsFault, StopsAtTheFaultAppliesTheDefaultsAndDeletesTheFile)
{
    const FaultCase& c = GetParam();
    folder_.Write("kolvar.ini", FileWith(c.key, c.value));
    ReadSettings(session_.State, session_.Options, session_.Document, path_, panes_.messages);

    std::vector<PaneLine> expected{ConsoleLine("Reading INI-file...", TextStyle::Bold)};
    for (const PaneLine& line : ErrorBlock(path_, c.error))
        expected.push_back(line);
    EXPECT_EQ(panes_.console.Lines(), expected);
    EXPECT_FALSE(std::filesystem::exists(path_));

    const session::Session initial = testing::StartingSession();
    bool beforeFault = true;
    for (const KeyProbe& k : Keys()) {
        beforeFault = beforeFault && std::string_view(k.key) != c.key;
        if (!k.probe)
            continue;
        const std::string want =
            beforeFault && !k.resetByDefaults ? Sep(k.readValue) : k.probe(initial);
        EXPECT_EQ(k.probe(session_), want) << k.key;
    }
}

std::string NotAWholeNumber(const std::string& text)
{
    return "\"" + text + "\" не является правильным целым числом";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFault,
    ::testing::Values(
        FaultCase{"OtherVersion", "Version", "0.0.9", "Wrong INI-file version."},
        FaultCase{"NoVersion", "Version", std::nullopt, "Wrong INI-file version."},
        FaultCase{"LeftNotANumber", "Left", "1O", NotAWholeNumber("1O")},
        FaultCase{"NoStepZShow", "StepZShow", std::nullopt, NotAWholeNumber("")},
        FaultCase{"FSgnWithDecimals", "FSgn", "1,0", NotAWholeNumber("1,0")},
        FaultCase{"GCWithTwoMarks", "gC", "0.9.5", "\"0.9.5\" не является правильным числом"},
        FaultCase{"ProgibNotANumber", "Progib", "25O", NotAWholeNumber("25O")},
        FaultCase{"NegativeLang", "Lang", "-1", "Значение вне допустимого диапазона"},
        FaultCase{"LangBeyondInteger", "Lang", "4294967296", NotAWholeNumber("4294967296")},
        FaultCase{"UnknownForceUnit", "edS.txt", "%s%d%x", "неизвестная единица измерения \"%s%d%x\""},
        FaultCase{"UnknownLengthUnit", "edL.txt", "furlong", "неизвестная единица измерения \"furlong\""},
        FaultCase{"RyByNeitherWord", "RyBy", "стенки",
                  "Ry по толщине: ожидается flange или web, а не \"стенки\""},
        FaultCase{"CodeNeitherWord", "Code", "СП16", "Нормы: ожидается snip или sp16, а не \"СП16\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, WhatIsNoReadableFileIsToldWithItsReasonAndOnlyAFileIsDeleted)
{
    const std::string notAFile = model::Txt(65403);
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); // would block a plain open for reading
    ReadSettings(session_.State, session_.Options, session_.Document, path_, panes_.messages);
    std::vector<PaneLine> expected = {ConsoleLine("Reading INI-file...", TextStyle::Bold)};
    for (const PaneLine& line : ErrorBlock(path_, "Cannot read \"" + path_.string() + "\": " + notAFile + "."))
        expected.push_back(line);
    EXPECT_EQ(panes_.console.Lines(), expected);
    EXPECT_TRUE(std::filesystem::is_fifo(path_)) << "only a file is deleted";
    std::filesystem::remove(path_);

    std::filesystem::create_directory(path_);
    testing::Panes folderPanes;
    ReadSettings(session_.State, session_.Options, session_.Document, path_, folderPanes.messages);
    EXPECT_NE(folderPanes.console.Text().find(notAFile), std::string::npos) << folderPanes.console.Text();
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    std::filesystem::remove(path_);

    // A settings file is never this large: refused before it is read, then deleted.
    folder_.Write("kolvar.ini", "Kolvar\r\n");
    std::filesystem::resize_file(path_, model::kMaxInputFileBytes + 1);
    testing::Panes largePanes;
    ReadSettings(session_.State, session_.Options, session_.Document, path_, largePanes.messages);
    EXPECT_NE(largePanes.console.Text().find(model::Format(model::Txt(65404), {16})), std::string::npos)
        << largePanes.console.Text();
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// A file of an earlier version has no Code: new tasks are checked by SNiP.
TEST_F(SettingsFile, WithoutTheCodeKeyNewTasksTakeSnip)
{
    testing::Panes panes;
    session::Session session = testing::StartingSession();
    folder_.Write("kolvar.ini", FileWith("Code", std::nullopt));
    ReadSettings(session.State, session.Options, session.Document, path_, panes.messages);
    EXPECT_EQ(panes.console.Lines().size(), 2u) << panes.console.Text();
    EXPECT_EQ(session.Options.DefaultCode, model::DesignCode::Snip);
    EXPECT_EQ(session.State.Lang, 1033) << "the keys before it were read";
}

// A file of an earlier version has no RyBy: it reads without a fault, by the flange.
TEST_F(SettingsFile, WithoutTheRyThicknessKeyTheRuleIsByTheFlange)
{
    testing::Panes panes;
    session::Session session = testing::StartingSession();
    folder_.Write("kolvar.ini", FileWith("RyBy", std::nullopt));
    ReadSettings(session.State, session.Options, session.Document, path_, panes.messages);
    EXPECT_EQ(panes.console.Lines().size(), 2u) << panes.console.Text();
    EXPECT_EQ(session.State.Lang, 1033);
    EXPECT_EQ(session.Document.RyBy, model::RyThickness::Flange);
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(SettingsFile, LookupRules)
{
    const struct {
        const char* name;
        std::string file;
        std::string lang;
        std::string lastData;
    } cases[] = {
        {"key in other letter case", FileWith("Lang", std::nullopt) + "lang=1033\r\n", "1033",
         "/data/задачи/"},
        {"first line wins", FileWith("Lang", "1033") + "Lang=1049\r\n", "1033", "/data/задачи/"},
        {"value after the first =", FileWith("LastData", "/a=b/"), "1033", "/a=b/"},
        {"unknown lines ignored", "Kolvar\r\nx=1\r\n=2\r\nno value\r\n" + FileWith("", ""),
         "1033", "/data/задачи/"},
        {"line feeds alone", FileWith("", "", "\n"), "1033", "/data/задачи/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Panes panes;
        session::Session session = testing::StartingSession();
        folder_.Write("kolvar.ini", c.file);
        ReadSettings(session.State, session.Options, session.Document, path_, panes.messages);
        EXPECT_EQ(panes.console.Lines().back(), ConsoleLine("OK. INI-file read.", TextStyle::Bold));
        EXPECT_EQ(Number(session.State.Lang), c.lang);
        EXPECT_EQ(session.State.LastData, c.lastData);
    }
}

// The format is taken unchanged; one that cannot format a number costs the report its
// numbers, never the program.
TEST_F(SettingsFile, AnUnusableFmtIsKeptAndTheReportSurvivesIt)
{
    folder_.Write("kolvar.ini", FileWith("fmt", "%s"));
    ReadSettings(session_.State, session_.Options, session_.Document, path_, panes_.messages);
    ASSERT_EQ(session_.Document.Units.fmt, "%s");

    session_.Document = testing::Girder(6000, testing::Hg, testing::Hg).Uniform(0, 6000, 10).Doc();
    session_.Document.Units.fmt = "%s";
    EXPECT_NO_THROW(session::RunExecuteOutResult(session_, panes_.messages));
    EXPECT_FALSE(session_.Report.Lines().empty());
}

class SettingsRoundTrip : public testing::UnderBothSeparators {};

TEST_P(SettingsRoundTrip, WhatIsWrittenIsReadBack)
{
    testing::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "kolvar.ini";
    session::Session written = testing::StartingSession();
    written.Options = {7, 1500, 60, "false", -1, false, {-5, 12, 1300, 900}, true, true, model::DesignCode::Sp16};
    written.Document.Units = {model::ForceUnitNamed("t"), model::LengthUnitNamed("cm"), "%1.4f"};
    written.Document.FSgn = -1;
    written.Document.gC = model::Fixed::FromReal(0.85L);
    written.Document.Progib = 150;
    written.Document.E = 210000;
    written.State.LastData = "/home/пётр/задачи/";
    written.State.IsShowHint = "false";
    WriteSettings(written.State, written.Options, written.Document, path, 1033);

    session::Session read = testing::StartingSession();
    testing::Panes panes;
    ReadSettings(read.State, read.Options, read.Document, path, panes.messages);
    EXPECT_EQ(panes.console.Lines().back(), ConsoleLine("OK. INI-file read.", TextStyle::Bold));
    EXPECT_EQ(read.Options, written.Options);
    EXPECT_EQ(read.Document.Units, written.Document.Units);
    EXPECT_EQ(read.Document.FSgn, -1);
    EXPECT_EQ(read.Document.gC, written.Document.gC);
    EXPECT_EQ(read.Document.Progib, 150);
    EXPECT_EQ(read.Document.E, 210000);
    EXPECT_EQ(read.State.LastData, written.State.LastData);
    EXPECT_EQ(read.State.Lang, 1033);
    EXPECT_EQ(read.State.IsShowHint, "false");
}

KOLVAR_UNDER_BOTH_SEPARATORS(SettingsRoundTrip);

// Sets a process limit for the length of written files and ignores the signal that would
// otherwise end the process, restoring both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};

struct WriteFault {
    const char* name;
    // Makes writing fail; returns what must live while writing, or a reason to skip.
    std::function<std::shared_ptr<void>(const std::filesystem::path& target, std::string& skip)>
        arrange;
};

void PrintTo(const WriteFault& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsWriteFault : public SettingsFile, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(SettingsWriteFault, LeavesTheOldFileAsItWas)
{
    WriteSettings(session_.State, session_.Options, session_.Document, path_, 1049);
    const std::string old = testing::ReadBytes(path_);
    session_.Options.StepZShow = 5;

    std::string skip;
    const std::shared_ptr<void> fault = GetParam().arrange(path_, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    try {
        WriteSettings(session_.State, session_.Options, session_.Document, path_, 1049);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string_view(error.what()).find(path_.string()), std::string::npos)
            << error.what();
    }
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::owner_all);

    if (std::filesystem::is_regular_file(path_)) {
        EXPECT_EQ(testing::ReadBytes(path_), old);
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsWriteFault,
    ::testing::Values(
        WriteFault{"TargetIsAFolder",
                   [](const std::filesystem::path& target, std::string&) {
                       std::filesystem::remove(target);
                       std::filesystem::create_directory(target);
                       return std::shared_ptr<void>();
                   }},
        WriteFault{"FolderReadOnly",
                   [](const std::filesystem::path& target, std::string& skip) {
                       std::filesystem::permissions(target.parent_path(),
                                                    std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
                       if (::access(target.parent_path().c_str(), W_OK) == 0)
                           skip = "this user writes into read-only folders";
                       return std::shared_ptr<void>();
                   }},
        WriteFault{"DiskFullWhileWriting",
                   [](const std::filesystem::path&, std::string&) {
                       return std::shared_ptr<void>(std::make_shared<FileSizeLimit>(64));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

using testing::ScopedEnvironment;

TEST(SettingsPath, BesideAWritableProgramOnlyTheNameLowerCased)
{
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "Bin");
    const std::pair<const char*, const char*> cases[] = {
        {"Kolvar", "kolvar.ini"}, {"KOLVAR.EXE", "kolvar.ini"}, {"Kol.Var.bin", "kol.var.ini"}};
    for (const auto& [program, settings] : cases)
        EXPECT_EQ(SettingsPath(folder.Path() / "Bin" / program), folder.Path() / "Bin" / settings);
}

// A program folder that does not exist stands for one that cannot be written (which root,
// running the tests, would write anyway).
TEST(SettingsPath, ElseInTheUsersConfigFolderWhichIsCreated)
{
    testing::TempFolder folder;
    const std::filesystem::path home = folder.Path() / "home";
    const std::filesystem::path xdg = folder.Path() / "xdg";
    const std::filesystem::path program = folder.Path() / "missing" / "Kolvar";
    const struct {
        const char* xdg;
        std::filesystem::path expected;
    } cases[] = {
        {xdg.c_str(), xdg / "kolvar" / "kolvar.ini"},
        {nullptr, home / ".config" / "kolvar" / "kolvar.ini"},
        {"relative/xdg", home / ".config" / "kolvar" / "kolvar.ini"},
    };
    const ScopedEnvironment homeVariable("HOME", home.c_str());
    for (const auto& c : cases) {
        const ScopedEnvironment xdgVariable("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(SettingsPath(program), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected.parent_path()));
    }
}

} // namespace
} // namespace kolvar::storage
