#include "storage/task_file.h"

#include "design/steel.h"
#include "session/results.h"
#include "session/task_file_commands.h"
#include "session/session.h"
#include "session/task_file_settings.h"
#include "girder.h"
#include "task_file_program.h"
#include "model/codepage.h"
#include "model/decimal_separator.h"
#include "state/recording.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kolvar::storage {
namespace {

using testing::kTaskVersionLine;
using testing::TaskProgram;

// The I20 of the tests with its geometry (the numbers of ГОСТ 8239 No. 20).
model::TS WithGeometry()
{
    model::TS s = testing::TestSection();
    const double numbers[] = {200, 100, 8.4, 9.5, 26.8, 115, 23.1, 2.07, 8.28, 6.92, 10305};
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        s.Geometry.Values[i] = model::Fixed::FromReal(numbers[i]);
    return s;
}

// The first version's files, as the examples are: they read, and written again they keep
// their bytes up to the section, followed by the named lines only. They were checked by SNiP
// with the fixed span/n, whatever the task in force before.
TEST(TaskNamedLines, FilesOfTheFirstVersionReadAndKeepTheirLines)
{
    for (const char* name : {"simple_beam.kolvar", "continuous_beam.kolvar", "gerber_cantilever.kolvar"}) {
        const std::string bytes = testing::ReadBytes(std::filesystem::path(KOLVAR_EXAMPLES) / name);
        for (const model::RyThickness rule : {model::RyThickness::Flange, model::RyThickness::Web}) {
            model::TaskDocument base;
            base.RyBy = rule;
            base.OtherNamedLines = {{"Left", "over"}};
            base.Code = model::DesignCode::Sp16;
            base.Plastic = true;
            base.DeflectionRule = model::DeflectionLimitRule::BySpan;
            const model::ScopedDecimalSeparator comma(',');
            const TaskFileParse parse = ParseTaskFile(bytes, kTaskVersionLine, base);
            ASSERT_EQ(parse.Result, TaskFileParse::Outcome::Read) << name << ": " << parse.Error;
            EXPECT_EQ(parse.Document.RyBy, rule) << "no RyBy line: the rule in force stays";
            EXPECT_TRUE(parse.Document.OtherNamedLines.empty());
            EXPECT_EQ(parse.Document.Code, model::DesignCode::Snip);
            EXPECT_FALSE(parse.Document.Plastic);
            EXPECT_EQ(parse.Document.DeflectionRule, model::DeflectionLimitRule::FixedRatio);
            EXPECT_TRUE(parse.Document.Section.Geometry.Empty());
            EXPECT_EQ(parse.Settings, TaskFileSettings{});
            const std::string written = WriteTaskFile(parse.Document, TaskProgram());
            EXPECT_EQ(written, bytes + "RyBy=" + model::RyThicknessWord(rule) +
                                   "\r\nCode=snip\r\nPlastic=0\r\nDeflection=n\r\nSectionGeometry=;;;;;;;;;;\r\n")
                << name;
        }
    }
}

// Files of an earlier version of this program open; a newer or a foreign one does not.
TEST(TaskNamedLines, EarlierVersionsOpenNewerOnesAreRefused)
{
    const std::string bytes = testing::ReadBytes(std::filesystem::path(KOLVAR_EXAMPLES) / "simple_beam.kolvar");
    const model::ScopedDecimalSeparator comma(',');
    const struct {
        const char* running;
        TaskFileParse::Outcome outcome;
    } cases[] = {{"//Kolvar - 0.1.0", TaskFileParse::Outcome::Read},
                 {"//Kolvar - 0.2.0", TaskFileParse::Outcome::Read},
                 {"//Kolvar - 0.1.1", TaskFileParse::Outcome::Read},
                 {"//Kolvar - 0.0.9", TaskFileParse::Outcome::OtherVersion},
                 {"//Kolvar - 0.1", TaskFileParse::Outcome::OtherVersion},
                 {"//Other - 0.2.0", TaskFileParse::Outcome::OtherVersion}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseTaskFile(bytes, c.running, model::TaskDocument{}).Result, c.outcome) << c.running;
}

// A file with every key, unknown ones among them, reads back to the same bytes.
TEST(TaskNamedLines, EveryKeyRoundTripsByteForByte)
{
    for (const char separator : {',', '.'}) {
        const model::ScopedDecimalSeparator scoped(separator);
        model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -10).Doc();
        doc.Section = model::DoubleSectionOn(WithGeometry());
        doc.Section.SortName = "Двутавры";
        doc.DoubleSection = true;
        doc.RyBy = model::RyThickness::Web;
        doc.Code = model::DesignCode::Sp16;
        doc.Plastic = true;
        doc.DeflectionRule = model::DeflectionLimitRule::BySpan;
        doc.OtherNamedLines = {{"Bracing", "1500;3000"}, {"DesignCode", "СП 16"}, {"Bracing", "again"}};
        TaskFileSettings settings;
        settings.Steel = "C345";
        settings.UserRy = 287.5L;
        settings.Catalog = "Двутавры с уклоном полок ГОСТ 8239-89";
        settings.Profile = "20";
        const std::string bytes = WriteTaskFile(doc, TaskProgram(), settings);
        const std::string text = model::Cp1251ToUtf8(bytes);
        EXPECT_NE(text.find("\r\nSteel=C345\r\nUserRy=287.5\r\nRyBy=web\r\n"
                            "Code=sp16\r\nPlastic=1\r\nDeflection=sp20\r\n"
                            "Catalog=Двутавры с уклоном полок ГОСТ 8239-89\r\nProfile=20\r\n"
                            "SectionGeometry=200;100;8.4;9.5;53.6;;;;8.28;13.84;20610\r\n"
                            "Bracing=1500;3000\r\nDesignCode=СП 16\r\nBracing=again\r\n"),
                  std::string::npos)
            << text;

        const TaskFileParse parse = ParseTaskFile(bytes, kTaskVersionLine, model::TaskDocument{});
        ASSERT_EQ(parse.Result, TaskFileParse::Outcome::Read) << parse.Error;
        EXPECT_EQ(parse.Document, doc);
        settings.HasSectionGeometry = true;
        EXPECT_EQ(parse.Settings, settings);
        EXPECT_EQ(WriteTaskFile(parse.Document, TaskProgram(), parse.Settings), bytes);
    }
}

// The stability input goes out as four lines and comes back the same; braces are whole mm in
// ascending order whatever order the file lists them in. A task that keeps the defaults
// writes none of them, and a file without them reads as the defaults.
TEST(TaskNamedLines, StabilityInputRoundTrip)
{
    model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg).Doc();
    EXPECT_EQ(WriteTaskFile(doc, TaskProgram()).find("Stability="), std::string::npos);
    const TaskFileParse plain = ParseTaskFile(WriteTaskFile(doc, TaskProgram()), kTaskVersionLine, model::TaskDocument{});
    EXPECT_EQ(plain.Document.Stability, model::StabilityInput{});

    const model::StabilityInput inputs[] = {
        {false, {model::FlangeRestraintKind::Deck, {}}, {model::FlangeRestraintKind::Braces, {1500, 3000, 4500}},
         model::LoadLevel::Bottom},
        {true, {model::FlangeRestraintKind::Braces, {2000}}, {}, model::LoadLevel::Top},
    };
    for (const model::StabilityInput& input : inputs) {
        doc.Stability = input;
        const std::string bytes = WriteTaskFile(doc, TaskProgram());
        const TaskFileParse parse = ParseTaskFile(bytes, kTaskVersionLine, model::TaskDocument{});
        ASSERT_EQ(parse.Result, TaskFileParse::Outcome::Read) << parse.Error;
        EXPECT_EQ(parse.Document.Stability, input);
    }
    doc.Stability = inputs[0];
    std::string bytes = WriteTaskFile(doc, TaskProgram());
    EXPECT_NE(bytes.find("\r\nStability=0\r\nBracingTop=deck\r\nBracingBottom=1500,3000,4500\r\nLoadLevel=bottom\r\n"),
              std::string::npos);
    bytes.replace(bytes.find("1500,3000,4500"), 14, "4500,1500,3000");
    EXPECT_EQ(ParseTaskFile(bytes, kTaskVersionLine, model::TaskDocument{}).Document.Stability.Bottom.Braces,
              (std::vector<int>{1500, 3000, 4500}));
}

TEST(TaskNamedLines, AMalformedLineIsRefusedWithItsNumber)
{
    const std::string good = model::Cp1251ToUtf8(
        WriteTaskFile(testing::Girder(6000, testing::Hg, testing::Hg).Doc(), TaskProgram()));
    // No loads: the section ends on line 26, RyBy, Code, Plastic, Deflection and
    // SectionGeometry follow, then the line.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"no equals sign", "Строка 32: строка не вида Ключ=Значение: \"no equals sign\""},
        {"=value", "Строка 32: строка не вида Ключ=Значение: \"=value\""},
        {"Ключ=1", "Строка 32: строка не вида Ключ=Значение: \"Ключ=1\""},
        {"RyBy=both", "Строка 32: Ry по толщине: ожидается flange или web, а не \"both\""},
        {"UserRy=2,5", "Строка 32: \"2,5\" не является правильным числом"},
        {"SectionGeometry=300;-1", "Строка 32: \"-1\" не является правильным числом"},
        {"SectionGeometry=300;x", "Строка 32: \"x\" не является правильным числом"},
        {"Code=sp17", "Строка 32: Нормы: ожидается snip или sp16, а не \"sp17\""},
        {"Code=SP16", "Строка 32: Нормы: ожидается snip или sp16, а не \"SP16\""},
        {"Plastic=yes", "Строка 32: Пластические деформации: ожидается 0 или 1, а не \"yes\""},
        {"Deflection=250", "Строка 32: Предельный прогиб: ожидается n или sp20, а не \"250\""},
        {"Stability=2", "Строка 32: Stability: неверное значение \"2\""},
        {"BracingTop=1500,x", "Строка 32: BracingTop: неверное значение \"1500,x\""},
        {"BracingBottom=", "Строка 32: BracingBottom: неверное значение \"\""},
        {"BracingTop=-5", "Строка 32: BracingTop: неверное значение \"-5\""},
        {"BracingTop=1500,,3000", "Строка 32: BracingTop: неверное значение \"1500,,3000\""},
        {"LoadLevel=middle", "Строка 32: LoadLevel: неверное значение \"middle\""},
    };
    for (const auto& c : cases) {
        const std::string text = good + c.line + "\r\n";
        const TaskFileParse parse = ParseTaskFile(model::Utf8ToCp1251(text), kTaskVersionLine, model::TaskDocument{});
        EXPECT_EQ(parse.Result, TaskFileParse::Outcome::Unreadable) << c.line;
        EXPECT_EQ(parse.Line, 32) << c.line;
        EXPECT_EQ(parse.Error, c.error) << c.line;
    }
}

struct ReopenedTask : ::testing::Test {
    ReopenedTask()
    {
        session.State = TaskProgram();
        session.AllSort = {{"Двутавры", {testing::TestSection(), WithGeometry()}},
                           {"Швеллеры", {testing::Profile("16У", 14.2, 747, 93.4, 54.1, 5)}}};
        session.AllSort[0].Sort[1].Name = "20a";
        fresh = session;
    }
    session::Session session, fresh;
    testing::TempFolder folder;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

// Done when: a saved task opened again has its grade, its Ry and its chosen profile back.
TEST_F(ReopenedTask, GradeRyAndProfileComeBack)
{
    session.Document = testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -10).Doc();
    session.Document.Section = session.AllSort[0].Sort[1];
    session.Document.Section.SortName = "Двутавры";
    session.Steel.SteelIndex = 6; // C345
    session.Steel.UserRy = 300;
    session.SortamentIndex = 0;
    session.SortamentRow = 2;
    const auto path = folder.Path() / "task.kolvar";
    state::ScriptedMessageBox box;
    ASSERT_TRUE(session::SaveDataExecute(session, path, box, messages));

    session::LoadDataFile(fresh, path, messages);
    EXPECT_EQ(fresh.Steel.SteelIndex, 6);
    EXPECT_EQ(fresh.Steel.UserRy, 300);
    EXPECT_EQ(fresh.SortamentIndex, 0);
    EXPECT_EQ(fresh.SortamentRow, 2);
    EXPECT_EQ(fresh.Document.Section, session.Document.Section);
    EXPECT_FALSE(fresh.State.IsDataChanged);
    EXPECT_EQ(fresh.RyStatusText, "Ry = 335 МПа") << "C345 at the 8,4 mm flange of No. 20: the first band";
}

// A task checked by SP 16 opens with its code, its options and its grade of that code's list.
TEST_F(ReopenedTask, TheCodeItsOptionsAndItsGradeComeBack)
{
    session.Document = testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -10).Doc();
    session.Document.Section = session.AllSort[0].Sort[1];
    session.Document.Section.SortName = "Двутавры";
    session.Document.Code = model::DesignCode::Sp16;
    session.Document.Plastic = true;
    session.Document.DeflectionRule = model::DeflectionLimitRule::BySpan;
    session.Steel.SteelIndex = 6; // C390 in the list of SP 16
    session.SortamentRow = 2;
    const auto path = folder.Path() / "task.kolvar";
    state::ScriptedMessageBox box;
    ASSERT_TRUE(session::SaveDataExecute(session, path, box, messages));
    EXPECT_NE(testing::ReadBytes(path).find("\r\nSteel=C390\r\n"), std::string::npos);

    session::LoadDataFile(fresh, path, messages);
    EXPECT_EQ(fresh.Document.Code, model::DesignCode::Sp16);
    EXPECT_TRUE(fresh.Document.Plastic);
    EXPECT_EQ(fresh.Document.DeflectionRule, model::DeflectionLimitRule::BySpan);
    EXPECT_EQ(fresh.Steel.SteelIndex, 6);
    EXPECT_EQ(fresh.RyStatusText, "Ry = 380 МПа") << "C390 at the 8,4 mm flange: the band 8...10 mm of SP 16";
}

// A task of an earlier version names no code: it opens under SNiP even while SP 16 is in
// force, and the grade in force is taken over by its name.
TEST_F(ReopenedTask, AnEarlierTaskOpensUnderSnipWithTheGradeByName)
{
    model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg).Doc();
    std::string bytes = WriteTaskFile(doc, TaskProgram());
    bytes.resize(bytes.find("RyBy="));
    const auto path = folder.Write("old.kolvar", bytes);
    fresh.Document.Code = model::DesignCode::Sp16;
    fresh.Steel.SteelIndex = 3; // C345 in the list of SP 16
    session::LoadDataFile(fresh, path, messages);
    EXPECT_EQ(fresh.Document.Code, model::DesignCode::Snip);
    EXPECT_EQ(fresh.Steel.SteelIndex, 6) << "C345 of the SNiP list";
}

// A task of an earlier version opened while SP 16, the plastic reserve and the limit by span
// are in force reports as it did: the same lines as in a session of SNiP's defaults, with
// SNiP's clauses and the fixed span/n, nothing of SP 16.
TEST_F(ReopenedTask, AnEarlierTaskReportsUnderSnipAsBefore)
{
    const std::filesystem::path example = std::filesystem::path(KOLVAR_EXAMPLES) / "simple_beam.kolvar";
    const auto reportOf = [&](session::Session& s) {
        s.DateTimeNow = [] { return std::string("12.12.2026 23:30:00"); };
        session::LoadDataFile(s, example, messages);
        const model::ScopedDecimalSeparator comma(',');
        session::RunExecuteOutResult(s, messages);
        return s.Report.Text();
    };
    // C245 in each code's list: the grade in force goes over by its name.
    session::Session snipDefaults = session;
    snipDefaults.Steel.SteelIndex = *design::GradeIndexIn(snipDefaults.Steel, "C245", model::DesignCode::Snip);
    fresh.Steel.SteelIndex = *design::GradeIndexIn(fresh.Steel, "C245", model::DesignCode::Sp16);
    fresh.Document.Code = model::DesignCode::Sp16;
    fresh.Document.Plastic = true;
    fresh.Document.DeflectionRule = model::DeflectionLimitRule::BySpan;
    const std::string before = reportOf(snipDefaults);
    const std::string after = reportOf(fresh);
    EXPECT_EQ(after, before);
    EXPECT_EQ(fresh.Document.Code, model::DesignCode::Snip);
    EXPECT_NE(after.find("5.12 (28)"), std::string::npos) << after;
    EXPECT_EQ(after.find("СП 16"), std::string::npos) << after;
    EXPECT_EQ(after.find("СП 20"), std::string::npos) << after;
}

TEST_F(ReopenedTask, WhatTheSessionLacksIsToldAndLeftAsItWas)
{
    storage::TaskFileSettings settings;
    settings.Steel = "C999";
    settings.Catalog = "Уголки";
    const model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg).Doc();
    const auto path = folder.Write("task.kolvar", WriteTaskFile(doc, TaskProgram(), settings));
    fresh.Steel.SteelIndex = 3;
    fresh.SortamentIndex = 1;
    session::LoadDataFile(fresh, path, messages);
    EXPECT_EQ(fresh.Steel.SteelIndex, 3);
    EXPECT_EQ(fresh.SortamentIndex, 1);
    const std::string text = console.Text();
    EXPECT_NE(text.find("Марки стали \"C999\" из файла задачи нет в списке"), std::string::npos) << text;
    EXPECT_NE(text.find("Сортамент \"Уголки\" из файла задачи не загружен"), std::string::npos) << text;
}

// A first-version file knows only the five numbers; the catalog profile it equals brings
// its geometry, so that Ry is taken by the flange there too.
TEST_F(ReopenedTask, AFirstVersionSectionTakesTheGeometryOfItsCatalogProfile)
{
    for (const bool paired : {false, true}) {
        model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg).Doc();
        model::TS profile = session.AllSort[0].Sort[1];
        profile.SortName = "Двутавры";
        doc.Section = model::ApplyDoubleSection(profile, paired);
        doc.DoubleSection = paired;
        std::string bytes = WriteTaskFile(doc, TaskProgram());
        bytes.resize(bytes.find("RyBy="));
        const auto path = folder.Write("old.kolvar", bytes);
        session::Session opened = fresh;
        session::LoadDataFile(opened, path, messages);
        EXPECT_EQ(opened.Document.Section.Geometry, model::ApplyDoubleSection(WithGeometry(), paired).Geometry);
        // Another name or other numbers: not that profile.
        doc.Section.Wx = model::Fixed::FromReal(999);
        bytes = WriteTaskFile(doc, TaskProgram());
        bytes.resize(bytes.find("RyBy="));
        session::LoadDataFile(opened, folder.Write("other.kolvar", bytes), messages);
        EXPECT_TRUE(opened.Document.Section.Geometry.Empty());
    }
}

} // namespace
} // namespace kolvar::storage
