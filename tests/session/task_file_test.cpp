#include "storage/task_file.h"

#include "session/task_file_commands.h"
#include "session/session.h"
#include "session/task_file_settings.h"
#include "girder.h"
#include "model/texts.h"
#include "model/codepage.h"
#include "model/decimal_separator.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/units.h"
#include "state/recording.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolvar::storage {
namespace {

using testing::Fr;
using testing::Fx;
using testing::Hg;
using model::Txt;

model::TS Paired()
{
    model::TS s = model::DoubleSectionOn(testing::TestSection());
    s.SortName = "Двутавры";
    return s;
}

struct TaskFile : ::testing::Test {
    TaskFile()
    {
        session.State.AppName = "Kolvar";
        session.State.AppVersion = "0.1.0";
        fresh = session;
    }
    session::Session Loaded(const std::filesystem::path& path)
    {
        session::Session s = fresh;
        session::LoadDataFile(s, path, messages);
        return s;
    }
    // A task with every kind of load, fractions, supports and hinges.
    session::Session Rich() const
    {
        session::Session s = session;
        s.Document = testing::Girder(7500, Fx, Hg)
                         .Support(2500)
                         .Support(5250)
                         .Hinge(3125)
                         .Force(1000, -12.5L)
                         .Moment(7500, 3)
                         .Uniform(0, 7500, -4.25L)
                         .Trapezoid(1500, 6000, -1, 2.5L)
                         .SelfWeight()
                         .Doc();
        s.Document.KolvarProject = "Склад, \"корпус\" 2";
        s.Document.KolvarObject = "";
        s.Document.KolvarStructure = "Балка Б1";
        s.Document.E = 210000;
        s.Document.Progib = 200;
        s.Document.FSgn = -1;
        s.Document.gC = model::Fixed::FromReal(0.95L);
        s.Document.DoubleSection = true;
        s.Document.Section = Paired();
        return s;
    }
    session::Session session, fresh;
    testing::TempFolder folder;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

TEST_F(TaskFile, WritesTheLinesInOrder)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session s = session;
    s.Document = testing::Girder(6000, Hg, Fr).Support(2500).Force(3000, -10).Trapezoid(0, 1500, -1, -2).Doc();
    s.Document.KolvarProject = "Проект";
    s.Document.Section.SortName = "Двутавры";
    const std::string expected =
        "//Do not manual modify!\r\n//Kolvar - 0.1.0\r\nПроект\r\n\r\n\r\n6000\r\n206000\r\n250\r\n1\r\n"
        "0,80\r\nm\r\nkN\r\n1\r\n2\r\n\"2,5\"\r\n\r\n2\r\n0\r\n-10\r\n3,-\r\n3\r\n-1 : -2\r\n"
        "0,\"1,5\"\r\nFALSE\r\nFALSE\r\nДвутавры\r\n20\r\n21\r\n1840\r\n184\r\n104\r\n5,2\r\n"
        "RyBy=flange\r\nCode=snip\r\nPlastic=0\r\nDeflection=n\r\nSectionGeometry=;;;;;;;;;;\r\n";
    EXPECT_EQ(WriteTaskFile(s.Document, s.State), model::Utf8ToCp1251(expected));
}

TEST_F(TaskFile, ReadsBackWhatItWrote)
{
    for (const char separator : {',', '.'}) {
        const model::ScopedDecimalSeparator scoped(separator);
        const session::Session rich = Rich();
        const auto path = folder.Write("rich.kolvar", WriteTaskFile(rich.Document, rich.State));
        const session::Session back = Loaded(path);
        EXPECT_EQ(back.Document, rich.Document) << separator;
        EXPECT_EQ(back.State.DataFileName, path.string());
        EXPECT_EQ(back.State.LastData, folder.Path().string());
        EXPECT_EQ(back.State.ProjectName, "Склад, \"корпус\" 2");
        EXPECT_FALSE(back.State.IsDataChanged);
        EXPECT_TRUE(back.Result.Calculated);
        EXPECT_EQ(console.Lines().back().Text,
                  "[12:00:00] - Файл данных \"" + path.string() + "\" успешно прочитан.");
        EXPECT_EQ(console.Lines().back().Style, state::TextStyle::Bold);
    }
}

// Files written before the lists were kept in numeric order list supports and hinges in
// any order: they are read into numeric order and written back in it.
TEST_F(TaskFile, SupportsAndHingesOfAnyOrderReadInNumericOrder)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session s = session;
    s.Document = testing::Girder(18000, Hg, Hg).Doc();
    std::string text = model::Cp1251ToUtf8(WriteTaskFile(s.Document, s.State));
    // Lines 15 and 16 are empty for a girder without supports and hinges.
    const std::string lists = "\r\n1\r\n1\r\n\r\n\r\n0\r\n";
    ASSERT_NE(text.find(lists), std::string::npos);
    text.replace(text.find(lists), lists.size(), "\r\n1\r\n1\r\n12,6,\"1,5\",10\r\n15,3\r\n0\r\n");
    const session::Session back = Loaded(folder.Write("old.kolvar", model::Utf8ToCp1251(text)));
    EXPECT_EQ(back.Document.Supports.Items(), (std::vector<std::string>{"1,5", "6", "10", "12"}));
    EXPECT_EQ(back.Document.Hinges.Items(), (std::vector<std::string>{"3", "15"}));
    EXPECT_EQ(back.Result.SupportX, (std::vector<int>{1500, 6000, 10000, 12000}));
    EXPECT_NE(model::Cp1251ToUtf8(WriteTaskFile(back.Document, back.State)).find("\r\n\"1,5\",6,10,12\r\n3,15\r\n"),
              std::string::npos);
}

TEST_F(TaskFile, AnEmptyTaskWritesEmptyListsAndReadsBack)
{
    const auto path = folder.Write("empty.kolvar", WriteTaskFile(session.Document, session.State));
    const std::string text = model::Cp1251ToUtf8(testing::ReadBytes(path));
    EXPECT_NE(text.find("\r\n1\r\n1\r\n\r\n\r\n0\r\nFALSE\r\n"), std::string::npos);
    EXPECT_EQ(Loaded(path).Document, session.Document);
}

TEST_F(TaskFile, GammaKeepsTwoDecimals)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session s = session;
    s.Document.gC = model::Fixed::FromReal(0.857L);
    const auto path = folder.Write("g.kolvar", WriteTaskFile(s.Document, s.State));
    EXPECT_EQ(Loaded(path).Document.gC, model::Fixed::FromReal(0.86L));
}

TEST_F(TaskFile, WrittenUnderACommaReadsUnderAPoint)
{
    session::Session rich;
    {
        const model::ScopedDecimalSeparator comma(',');
        rich = Rich();
        folder.Write("comma.kolvar", WriteTaskFile(rich.Document, rich.State));
    }
    const model::ScopedDecimalSeparator point('.');
    const session::Session back = Loaded(folder.Path() / "comma.kolvar");
    EXPECT_EQ(console.Lines().back().Text.find("успешно прочитан"), console.Lines().back().Text.size() - 32);
    // The coordinates come back in the texts this machine writes; the section numbers with
    // a decimal comma are read all the same.
    EXPECT_EQ(back.Document.Supports.Items(), (std::vector<std::string>{"2.5", "5.25"}));
    EXPECT_EQ(back.Document.Section.Tst, Paired().Tst);
    EXPECT_EQ(back.Document.gC, rich.Document.gC);
    EXPECT_EQ(back.Result.SupportX, (std::vector<int>{2500, 5250}));
}

TEST_F(TaskFile, PairedFlagOnOpeningKeepsTheSectionAsStored)
{
    const session::Session rich = Rich();
    const auto path = folder.Write("x2.kolvar", WriteTaskFile(rich.Document, rich.State));
    session::Session s = fresh;
    s.Document.DoubleSection = false;
    session::LoadDataFile(s, path, messages);
    EXPECT_TRUE(s.Document.DoubleSection);
    EXPECT_EQ(s.Document.Section, Paired()); // " x 2" and doubled numbers, not doubled again
}

// A file of a newer version (an older one opens: TaskNamedLines).
TEST_F(TaskFile, AnotherVersionLeavesTheTaskAlone)
{
    session::Session s = Rich();
    s.State.AppVersion = "0.1.1";
    const auto path = folder.Write("old.kolvar", WriteTaskFile(s.Document, s.State));
    session::Session current = Rich();
    current.State.IsDataChanged = true;
    const model::TaskDocument before = current.Document;
    session::LoadDataFile(current, path, messages);
    EXPECT_EQ(current.Document, before);
    EXPECT_FALSE(current.State.IsDataChanged);
    EXPECT_EQ(current.State.DataFileName, "none");
    EXPECT_EQ(console.Lines().at(0).Text, "[12:00:00] - Ошибка! Неверная версия файла данных!");
    EXPECT_EQ(console.Lines().at(0).Color, state::clRed);
}

// Every way the file can be cut or spoiled: the message, then the task reset.
void ExpectRefusedAndReset(const session::Session& s, const state::RecordingPane& console,
                           const std::filesystem::path& path, const std::string& what)
{
    const auto& lines = console.Lines();
    const auto refused = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.Text == "[12:00:00] - Невозможно прочитать файл \"" + path.string() + "\"!";
    });
    ASSERT_NE(refused, lines.end()) << what;
    EXPECT_EQ(refused->Color, state::clRed) << what;
    const model::TaskDocument& d = s.Document;
    EXPECT_EQ(d.L, 6000) << what;
    EXPECT_EQ(d.E, 206000) << what;
    EXPECT_EQ(d.Progib, 250) << what;
    EXPECT_EQ(d.FSgn, 1) << what;
    EXPECT_EQ(d.gC, model::Fixed::FromRaw(8000)) << what;
    EXPECT_EQ(d.Units.LengthUnit.Name, "mm") << what;
    EXPECT_EQ(d.Units.ForceUnit.Name, "kN") << what;
    EXPECT_EQ(d.LeftFixingIndex, 1) << what;
    EXPECT_EQ(d.RightFixingIndex, 1) << what;
    EXPECT_TRUE(d.Supports.Empty() && d.Hinges.Empty() && d.LoadRows.empty()) << what;
    EXPECT_EQ(d.KolvarProject, " ") << what;
    EXPECT_EQ(s.State.ProjectName, " ") << what;
    EXPECT_EQ(s.State.DataFileName, "none") << what;
    EXPECT_FALSE(s.State.IsDataChanged) << what;
}

TEST_F(TaskFile, EveryTruncationIsRefused)
{
    const std::string text = model::Cp1251ToUtf8(WriteTaskFile(Rich().Document, session.State));
    std::vector<std::size_t> lineEnds;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        lineEnds.push_back(p + 2);
    // Cut after line 2 up to before the last line of the section (the first two lines decide
    // the version; the named lines after the section are optional).
    const std::size_t sectionLines = static_cast<std::size_t>(std::count(text.begin(), text.begin() + text.find("RyBy="), '\n'));
    for (std::size_t k = 2; k < sectionLines; ++k) {
        console.Clear();
        const auto path = folder.Write("cut.kolvar", model::Utf8ToCp1251(text.substr(0, lineEnds[k - 1])));
        session::Session s = Rich();
        session::LoadDataFile(s, path, messages);
        ExpectRefusedAndReset(s, console, path, "cut after line " + std::to_string(k));
    }
}

TEST_F(TaskFile, MalformedLinesAreRefused)
{
    const std::string good = model::Cp1251ToUtf8(WriteTaskFile(Rich().Document, session.State));
    const auto replaceLine = [&](int number, const std::string& with) {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = good.find("\r\n", start) + 2;
        const std::size_t end = good.find("\r\n", start);
        return good.substr(0, start) + with + good.substr(end);
    };
    const struct {
        int line;
        const char* text;
    } cases[] = {{6, "шесть"},  {7, ""},     {9, "x1"},   {10, "0;8"}, {13, "7"},
                 {14, "-1"},    {15, "\"2,5\",abc"}, {17, "many"}, {18, "9"},
                 {34, "1.2.3"}, {38, "5,2x"},
                 // Whole numbers are whole: no fraction, no letters after them.
                 {6, "7500.7"}, {6, "7500abc"}, {18, "0.5"},
                 // What the editor would refuse: the length, E, the section, coordinates
                 // outside the girder, a load that ends before it starts, captions.
                 {6, "2"},      {7, "0"},      {7, "-206000"}, {8, "0"}, {9, "0"},
                 {15, "9"},     {15, "0"},     {16, "-1"},     {16, "99999999999"},
                 {19, "abc"},   {20, "9,-"},   {26, "5,1"},    {28, "1"},
                 {35, "0"},     {36, "-184"},  {38, "0"},
                 // Units the program does not offer.
                 {11, "%s%d%x"}, {11, "M"},    {12, "furlong"}, {12, ""}};
    for (const auto& c : cases) {
        console.Clear();
        const auto path = folder.Write("bad.kolvar", model::Utf8ToCp1251(replaceLine(c.line, c.text)));
        session::Session s = Rich();
        session::LoadDataFile(s, path, messages);
        ExpectRefusedAndReset(s, console, path, "line " + std::to_string(c.line) + " = " + c.text);
        if (c.line == 11 || c.line == 12) {
            EXPECT_NE(console.Text().find(model::Format(Txt(65307), {c.line, model::Format(Txt(65743), {c.text})})),
                      std::string::npos)
                << console.Text();
        }
    }
}

// A file edited elsewhere and saved as UTF-8, with or without a byte-order mark, keeps its
// Cyrillic titles instead of being read as cp1251.
TEST_F(TaskFile, AUtf8FileIsReadAsUtf8)
{
    const model::ScopedDecimalSeparator comma(',');
    const std::string utf8 = model::Cp1251ToUtf8(WriteTaskFile(Rich().Document, session.State));
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        const auto path = folder.Write("utf8.kolvar", bytes);
        const session::Session back = Loaded(path);
        EXPECT_EQ(back.Document, Rich().Document);
        EXPECT_EQ(back.Document.KolvarProject, "Склад, \"корпус\" 2");
    }
}

// A byte-order mark promises UTF-8 throughout; a file that breaks it is refused at the line of
// the first bad sequence. Without the mark, bytes that are no strict UTF-8 are cp1251.
TEST_F(TaskFile, OnlyStrictUtf8IsTakenForUtf8)
{
    const std::string utf8 = model::Cp1251ToUtf8(WriteTaskFile(Rich().Document, session.State));
    const std::size_t title = utf8.find("Склад");
    ASSERT_NE(title, std::string::npos);
    for (const std::string bad : {"\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xEF\xBF\xBF", "\xD0"}) {
        console.Clear();
        const auto path = folder.Write("bom.kolvar", "\xEF\xBB\xBF" + utf8.substr(0, title) + bad + utf8.substr(title));
        session::Session s = Rich();
        session::LoadDataFile(s, path, messages);
        ExpectRefusedAndReset(s, console, path, "bom");
        EXPECT_NE(console.Text().find(model::Format(Txt(65307), {3, Txt(65742)})), std::string::npos)
            << console.Text();
    }
    // Without the mark the same bytes are cp1251 letters: a surrogate form "\xED\xA0\x80" is
    // "н", a no-break space and "Ђ".
    const std::string cp1251 = WriteTaskFile(Rich().Document, session.State);
    const std::size_t at = cp1251.find(model::Utf8ToCp1251("Склад"));
    const auto path = folder.Write("cp.kolvar", cp1251.substr(0, at) + "\xED\xA0\x80" + cp1251.substr(at));
    const session::Session back = Loaded(path);
    EXPECT_EQ(back.Document.KolvarProject, "н\u00A0ЂСклад, \"корпус\" 2");
}

// A title is a line of a report: one that would take minutes to lay out is refused with its
// line, and never written.
TEST_F(TaskFile, ALineLongerThanTheLimitIsRefusedWithItsNumber)
{
    session::Session big = Rich();
    big.Document.KolvarObject = std::string(model::kMaxTextLineBytes, 'x');
    const std::string bytes = WriteTaskFile(big.Document, session.State);
    EXPECT_EQ(Loaded(folder.Write("limit.kolvar", bytes)).Document, big.Document);

    big.Document.KolvarObject += "x";
    EXPECT_THROW((void)WriteTaskFile(big.Document, session.State), Error);
    const std::size_t title = bytes.find(std::string(model::kMaxTextLineBytes, 'x'));
    const auto path = folder.Write("long.kolvar", bytes.substr(0, title) + "x" + bytes.substr(title));
    session::Session s = Rich();
    session::LoadDataFile(s, path, messages);
    ExpectRefusedAndReset(s, console, path, "long title");
    EXPECT_NE(console.Text().find(model::Format(Txt(65307), {4, model::Format(Txt(65744), {static_cast<int>(model::kMaxTextLineBytes)})})),
              std::string::npos)
        << console.Text();
}

// The coordinate lists grow with the girder: every support within the limits is written and
// read back, however long their line.
TEST_F(TaskFile, SupportListsLongerThanATitleAreWrittenAndRead)
{
    session::Session big = Rich();
    big.Document.Units.LengthUnit = model::LengthUnitNamed("mm");
    big.Document.Supports.Clear();
    big.Document.Hinges.Clear();
    for (int i = 1; i <= model::kMaxSupportsAndHinges; ++i)
        big.Document.Supports.Add(std::to_string(100000 + i));
    big.Document.L = 100000 + model::kMaxSupportsAndHinges + 1;
    const std::string bytes = WriteTaskFile(big.Document, session.State);
    ASSERT_GT(bytes.size(), 7 * static_cast<std::size_t>(model::kMaxSupportsAndHinges));
    const session::Session back = Loaded(folder.Write("many.kolvar", bytes));
    EXPECT_EQ(back.Document.Supports, big.Document.Supports);
    // The list line has its own limit: past it the file is refused with the line.
    const std::size_t list = bytes.find("100001,");
    ASSERT_NE(list, std::string::npos);
    const std::string padded = bytes.substr(0, list) + std::string(model::kMaxListLineBytes, '0') + bytes.substr(list);
    const TaskFileParse parse = ParseTaskFile(padded, TaskFileVersionLine(session.State), session.Document);
    EXPECT_EQ(parse.Result, TaskFileParse::Outcome::Unreadable);
    EXPECT_EQ(parse.Line, 15);
}

TEST_F(TaskFile, AGirderTheEditorWouldRefuseIsRefusedWithItsReason)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session bad = Rich();
    bad.Document.E = 0;
    const auto path = folder.Write("e.kolvar", WriteTaskFile(bad.Document, session.State));
    session::Session s = Rich();
    session::LoadDataFile(s, path, messages);
    ExpectRefusedAndReset(s, console, path, "E = 0");
    EXPECT_NE(console.Text().find("E = 0 <= 0"), std::string::npos) << console.Text();
}

TEST_F(TaskFile, MissingOrUndecodableFilesAreRefused)
{
    for (const std::string& name : {std::string("absent.kolvar"), std::string("byte.kolvar")}) {
        console.Clear();
        if (name == "byte.kolvar")
            folder.Write(name, "//Do not manual modify!\r\n//Kolvar - 0.1.0\r\n\x98\r\n");
        session::Session s = Rich();
        session::LoadDataFile(s, folder.Path() / name, messages);
        ExpectRefusedAndReset(s, console, folder.Path() / name, name);
    }
    console.Clear();
    session::Session s = Rich();
    session::LoadDataFile(s, folder.Path(), messages); // a folder
    ExpectRefusedAndReset(s, console, folder.Path(), "folder");
}

// Counts past the limits are refused while reading, before any row is kept.
TEST_F(TaskFile, CountsPastTheLimitsAreRefused)
{
    const std::string version = TaskFileVersionLine(session.State);
    session::Session big = session;
    for (int i = 1; i <= model::kMaxSupportsAndHinges; ++i)
        (i % 2 ? big.Document.Supports : big.Document.Hinges).Add(std::to_string(i));
    big.Document.L = model::kMaxSupportsAndHinges + 2;
    big.Document.Units.LengthUnit = model::LengthUnitNamed("mm");
    big.Document.Section = testing::TestSection();
    EXPECT_EQ(ParseTaskFile(WriteTaskFile(big.Document, session.State), version, session.Document).Result,
              TaskFileParse::Outcome::Read)
        << "at the limit";
    big.Document.Supports.Add("1001");
    big.Document.L = model::kMaxSupportsAndHinges + 3;
    const TaskFileParse over = ParseTaskFile(WriteTaskFile(big.Document, session.State), version, session.Document);
    EXPECT_EQ(over.Result, TaskFileParse::Outcome::Unreadable);
    EXPECT_EQ(over.Line, 16);

    // A claimed count of loads past the limit, with a single row behind it.
    std::string text = model::Cp1251ToUtf8(WriteTaskFile(session.Document, session.State));
    const std::size_t count = text.find("\r\n0\r\nFALSE");
    ASSERT_NE(count, std::string::npos);
    text.replace(count, 5, "\r\n10001\r\n0\r\n-10\r\n1,-\r\n");
    const TaskFileParse loads = ParseTaskFile(model::Utf8ToCp1251(text), version, session.Document);
    EXPECT_EQ(loads.Result, TaskFileParse::Outcome::Unreadable);
    EXPECT_EQ(loads.Line, 17);
    EXPECT_NE(loads.Error.find("10000"), std::string::npos) << loads.Error;
}

// Parsing is a pure function of the bytes: it names the line that fails and runs nothing.
TEST_F(TaskFile, ParsingNamesTheFailingLineAndRunsNothing)
{
    const model::ScopedDecimalSeparator comma(',');
    const std::string bytes = WriteTaskFile(Rich().Document, session.State);
    const std::string version = TaskFileVersionLine(session.State);
    const TaskFileParse read = ParseTaskFile(bytes, version, session.Document);
    EXPECT_EQ(read.Result, TaskFileParse::Outcome::Read);
    EXPECT_EQ(read.Document, Rich().Document);

    EXPECT_EQ(ParseTaskFile(bytes, "//Kolvar - 0.0.9", session.Document).Result,
              TaskFileParse::Outcome::OtherVersion);

    const std::string text = model::Cp1251ToUtf8(bytes);
    const std::size_t line6 = [&] {
        std::size_t p = 0;
        for (int i = 1; i < 6; ++i)
            p = text.find("\r\n", p) + 2;
        return p;
    }();
    const std::string spoiled = text.substr(0, line6) + "шесть" + text.substr(text.find("\r\n", line6));
    const TaskFileParse bad = ParseTaskFile(model::Utf8ToCp1251(spoiled), version, session.Document);
    EXPECT_EQ(bad.Result, TaskFileParse::Outcome::Unreadable);
    EXPECT_EQ(bad.Line, 6);
    EXPECT_EQ(bad.Error, "Строка 6: не целое число: \"шесть\"");
    EXPECT_EQ(bad.Document, session.Document) << "a failed parse gives back the document it started from";

    const TaskFileParse cut = ParseTaskFile(model::Utf8ToCp1251(text.substr(0, line6)), version, session.Document);
    EXPECT_EQ(cut.Line, 6);
    EXPECT_EQ(cut.Error, "Строка 6: нет строки");
    EXPECT_FALSE(session.Result.Calculated);
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(TaskFile, SavingAsksBeforeReplacingAndKeepsTheOldFileOnFailure)
{
    session.State.IsDataChanged = true;
    state::ScriptedMessageBox box;
    EXPECT_EQ(SuggestedTaskFileName(session.State, "12-12-2026"), "Балка от 12-12-2026");
    EXPECT_FALSE(session::SaveDataExecute(session, std::nullopt, box, messages)); // cancelled

    const auto path = folder.Write("task.kolvar", "old");
    box.Answer(state::IDNO);
    EXPECT_FALSE(session::SaveDataExecute(session, path, box, messages));
    EXPECT_EQ(testing::ReadBytes(path), "old");
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "Файл с именем\r\n\"task.kolvar\"\r\nсуществует. Заменить?");
    EXPECT_EQ(box.Asked()[0].Flags, 308);
    EXPECT_TRUE(session.State.IsDataChanged);

    box.Answer(state::IDYES);
    EXPECT_TRUE(session::SaveDataExecute(session, path, box, messages));
    EXPECT_EQ(testing::ReadBytes(path),
              WriteTaskFile(session.Document, session.State, session::TaskFileSettingsOf(session)));
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_EQ(session.State.DataFileName, path.string());
    EXPECT_EQ(SuggestedTaskFileName(session.State, "12-12-2026"), path.string());
    EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - Файл данных \"" + path.string() + "\" сохранён.");

    // A title the code page cannot hold is saved as UTF-8 with the byte-order mark, said on the
    // console, and reads back.
    session.State.IsDataChanged = true;
    session.Document.KolvarProject = "梁 Балка ½";
    box.Answer(state::IDYES);
    EXPECT_TRUE(session::SaveDataExecute(session, path, box, messages));
    EXPECT_EQ(testing::ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - " + Txt(65748));
    EXPECT_EQ(Loaded(path).Document.KolvarProject, "梁 Балка ½");
    EXPECT_FALSE(session.State.IsDataChanged);

    // A title that would break the lines: nothing written, the old file intact.
    session.State.IsDataChanged = true;
    session.Document.KolvarProject = "a\r\nb";
    box.Answer(state::IDYES);
    EXPECT_THROW(session::SaveDataExecute(session, path, box, messages), Error);
    EXPECT_EQ(Loaded(path).Document.KolvarProject, "梁 Балка ½");
    EXPECT_TRUE(session.State.IsDataChanged);
}

TEST_F(TaskFile, OpeningAsksToSaveAChangedTaskFirst)
{
    const auto other = folder.Write("other.kolvar", WriteTaskFile(Rich().Document, session.State));
    const auto saved = folder.Path() / "saved.kolvar";
    session.State.IsDataChanged = true;
    state::ScriptedMessageBox box;
    int openAsked = 0;
    const session::FileDialog open = [&]() -> std::optional<std::filesystem::path> { ++openAsked; return other; };
    const session::FileDialog save = [&]() -> std::optional<std::filesystem::path> { return saved; };

    box.Answer(state::IDCANCEL);
    session::OpenDataExecute(session, save, open, box, messages);
    EXPECT_EQ(openAsked, 0);
    EXPECT_EQ(box.Asked().back().Text, "Сохранить текущую задачу?");
    EXPECT_EQ(box.Asked().back().Flags, 307);

    box.Answer(state::IDYES);
    session::OpenDataExecute(session, save, open, box, messages);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(openAsked, 1);
    EXPECT_EQ(session.Document, Rich().Document);
}

} // namespace
} // namespace kolvar::storage
