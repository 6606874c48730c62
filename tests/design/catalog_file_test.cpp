/*
 * Tests the catalog text format from both sides. WriteCatalogFile turns a CatalogFile into code
 * page 1251 bytes: two name lines, a count, two header lines, then a name line and a number line
 * for each profile. ReadCatalogFile parses such bytes into a CatalogReadResult whose Status,
 * FailedProfile, FailedLine and FailedName tell how far reading got. Round trips require that
 * writing what was read gives the same bytes. WriteCatalogFileTo is checked for replacing a file
 * in place. Writer tests are TEST_P cases of UnderBothSeparators, instantiated for both decimal
 * separators by KOLVAR_UNDER_BOTH_SEPARATORS.
 */
#include "design/catalog_file.h"

#include "model/codepage.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"

#include "separators.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kolvar::design {
namespace {

using model::Fixed;
using model::TS;

// Catalog bytes from UTF-8 text, as the file holds them.
std::string Cp(std::string_view utf8)
{
    // Converts test text into the code page of the file bytes, so expected bytes compare directly
    // with what WriteCatalogFile returns.
    return model::Utf8ToCp1251(utf8);
}

// Builds a profile whose first field is empty and whose five numbers pass unscaled through
// Fixed::FromRaw; kTwoBeams shows that 81000 stands for 8.1.
TS Profile(std::string name, std::int64_t q, std::int64_t jx, std::int64_t wx, std::int64_t sx,
           std::int64_t tst)
{
    return {"", std::move(name), Fixed::FromRaw(q), Fixed::FromRaw(jx), Fixed::FromRaw(wx),
            Fixed::FromRaw(sx), Fixed::FromRaw(tst)};
}

// Two I-beams of the normal series, values in units of 1/10000.
const std::string kTwoBeams = Cp("Двутавры\r\nI-beams\r\n2\r\nName\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\r\n"
                                 "10Б1\r\n8.1\t171\t34.2\t19.7\t4.1\r\n"
                                 "12Б1\r\n8.7\t257\t43.8\t24.9\t3.8\r\n");
// Expected profiles of kTwoBeams: each text number times 10000, so 34.2 gives 342000 and 171 gives
// 1710000.
const TSort kTwoBeamsProfiles{Profile("10Б1", 81000, 1710000, 342000, 197000, 41000),
                              Profile("12Б1", 87000, 2570000, 438000, 249000, 38000)};

// --- writing ---------------------------------------------------------------------------

class CatalogWriter : public kolvar::testing::UnderBothSeparators {};
// Runs every CatalogWriter test once under each of the two separators.
KOLVAR_UNDER_BOTH_SEPARATORS(CatalogWriter);

TEST_P(CatalogWriter, NewCatalogOfTheEditorGivesTheExactBytes)
{
    const CatalogFile file{"Мой сортамент", "My dimension", {Profile("Мой Элемент", 10000, 10000, 10000, 10000, 10000)}};
    const std::string bytes = WriteCatalogFile(file);
    EXPECT_EQ(bytes, Cp("Мой сортамент\r\nMy dimension\r\n1\r\nName\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\r\n"
                        "Мой Элемент\r\n1\t1\t1\t1\t1\r\n"));
    EXPECT_EQ(bytes.front(), '\xCC') << "\"М\" in code page 1251";
}

TEST_P(CatalogWriter, NumbersInGeneralFormatWithAPointWhateverTheSeparator)
{
    struct Case {
        std::int64_t raw;
        const char* written;
    };
    // Four decimals are kept (123457 gives 12.3457, 5 gives 0.0005). In the last case
    // 1234567890123.4567 is cut to 15 significant digits and becomes 1234567890123.46.
    const std::vector<Case> cases = {
        {215000, "21.5"},     {123457, "12.3457"},  {10000, "1"},
        {0, "0"},             {5, "0.0005"},        {1, "0.0001"},
        {1000000000000, "100000000"},
        {12345678901234567, "1234567890123.46"}, // 15 significant digits
    };
    for (const Case& c : cases) {
        const std::string bytes = WriteCatalogFile({"a", "b", {Profile("p", c.raw, c.raw, c.raw, c.raw, c.raw)}});
        const std::string w = c.written;
        // Each case fills all five numbers, so the last line is the value five times with tabs,
        // after the name line p; only the tail after the header is compared.
        const std::string line = w + "\t" + w + "\t" + w + "\t" + w + "\t" + w + "\r\n";
        EXPECT_TRUE(bytes.ends_with("\r\np\r\n" + line)) << c.raw << " gave " << bytes;
    }
}

TEST_P(CatalogWriter, ReadingBackAndWritingAgainGivesTheSameBytes)
{
    // Covers a comma inside a name, an empty name, blanks around a name, and very large and very
    // small numbers, all of which must come back unchanged.
    const CatalogFile file{"Швеллеры (серия У)", "Channels (series U)",
                           {Profile("6,5У", 59000, 486000, 150000, 90000, 44000),
                            Profile("", 123457, 1, 99999990000, 5, 123456789),
                            Profile("  20 Ш1 ", 1000000000000, 0, 7, 70, 700)}};
    const std::string bytes = WriteCatalogFile(file);
    // Both names are present here, so the choice of shown name does not affect the result.
    const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
    ASSERT_EQ(read.Status, CatalogReadStatus::Loaded);
    EXPECT_EQ(read.File, file);
    // Equal data is not enough: writing the read catalog again must reproduce the exact bytes.
    EXPECT_EQ(WriteCatalogFile(read.File), bytes);
}

// --- the geometry columns --------------------------------------------------------------

constexpr char kFullHeader[] = "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tR,mm\tA,cm2\t"
                               "Iy,cm4\tWy,cm3\tiy,cm\tix,cm\tIt,cm4\tIw,cm6";

// ГОСТ 8239 No. 30 with its whole geometry, and a user profile that knows only h and tf.
TS No30()
{
    // The five base numbers are raw units, and the geometry is filled in column order from
    // numbers, which has one entry for each of the eleven geometry titles that follow the five in
    // kFullHeader.
    TS p = Profile("30", 365000, 70800000, 4720000, 2680000, 65000);
    const double numbers[] = {300, 135, 10.2, 12, 46.5, 337, 49.9, 2.69, 12.3, 16.74, 68104};
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        p.Geometry.Values[i] = Fixed::FromReal(numbers[i]);
    return p;
}

TS KnowsHAndTf()
{
    TS p = Profile("mine", 10000, 20000, 30000, 40000, 50000);
    // Only H and Tf are set; every other geometry column stays empty and is written as a dash.
    p.Geometry[model::GeometryColumn::H] = Fixed::FromReal(200);
    p.Geometry[model::GeometryColumn::Tf] = Fixed::FromReal(8.4);
    return p;
}

TEST_P(CatalogWriter, GeometryColumnsFollowTheFiveAndReadBackByteForByte)
{
    const CatalogFile file{"Двутавры", "I-beams", {No30(), KnowsHAndTf()}};
    const std::string bytes = WriteCatalogFile(file);
    // Since one profile has geometry, the full header is written and every profile gets all
    // sixteen places, with '-' for each value mine does not know.
    EXPECT_EQ(bytes, Cp(std::string("Двутавры\r\nI-beams\r\n2\r\nName\r\n") + kFullHeader + "\r\n" +
                        "30\r\n36.5\t7080\t472\t268\t6.5\t300\t135\t10.2\t12\t46.5\t337\t49.9\t2.69\t12.3\t16.74\t68104\r\n"
                        "mine\r\n1\t2\t3\t4\t5\t200\t-\t8.4\t-\t-\t-\t-\t-\t-\t-\t-\r\n"));
    const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
    ASSERT_EQ(read.Status, CatalogReadStatus::Loaded);
    EXPECT_EQ(read.File, file);
    EXPECT_EQ(WriteCatalogFile(read.File), bytes);

    // A catalog that knows no geometry keeps the five-number form of the first versions.
    EXPECT_EQ(WriteCatalogFile({"Двутавры", "I-beams", kTwoBeamsProfiles}), kTwoBeams);
}

TEST(CatalogReader, GeometryColumnsAreFoundByTheirTitles)
{
    // Another order, a column we do not know (skipped with its numbers), a short line, and a
    // reader that takes only five numbers still gets them.
    const std::string bytes = "a\nb\n2\nName\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\ttf,mm\tz0,cm\th,mm\n"
                              "first\n1\t2\t3\t4\t5\t10.2\tany\t300\textra tokens\n"
                              "second\n1\t2\t3\t4\t5\t-\n";
    // Columns are matched by title: tf stands sixth and h eighth, the unknown z0 takes its token
    // any with it, and tokens beyond the last title are ignored; in second only tf is given, as
    // '-'.
    const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
    ASSERT_EQ(read.Status, CatalogReadStatus::Loaded);
    const TS& first = read.File.Profiles.at(0);
    EXPECT_EQ(first.Geometry[model::GeometryColumn::Tf], Fixed::FromReal(10.2));
    EXPECT_EQ(first.Geometry[model::GeometryColumn::H], Fixed::FromReal(300));
    EXPECT_FALSE(first.Geometry[model::GeometryColumn::B].has_value());
    EXPECT_TRUE(read.File.Profiles.at(1).Geometry.Empty());
    // A short number line still yields its five base numbers.
    EXPECT_EQ(read.File.Profiles.at(1).Jx, Fixed::FromReal(2));
}

TEST(CatalogReader, MalformedOrNegativeGeometryNumberIsABadNumber)
{
    // A comma decimal, a word, a negative value and an out-of-range exponent in a geometry column
    // fail like a bad base number and name the profile.
    for (const char* tf : {"10,2", "x", "-1", "1e999"}) {
        const std::string bytes = std::string("a\nb\n1\nName\nq\tJx\tWx\tSx\ttw\ttf,mm\nfirst\n1\t2\t3\t4\t5\t") +
                                  tf + "\n";
        const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
        EXPECT_EQ(read.Status, CatalogReadStatus::BadNumber) << tf;
        EXPECT_EQ(read.FailedName, "first") << tf;
    }
}

TEST(CatalogWriterRejects, NamesThatWouldNotReadBack)
{
    // Each bad text is tried as the Russian name, the English name and a profile name: a line
    // break would split the name on reading, and the characters cannot be encoded in code page
    // 1251.
    for (const std::string bad : {"two\r\nlines", "line\nfeed", "漢字"}) {
        EXPECT_THROW(WriteCatalogFile({bad, "en", {}}), Error) << bad;
        EXPECT_THROW(WriteCatalogFile({"ru", bad, {}}), Error) << bad;
        EXPECT_THROW(WriteCatalogFile({"ru", "en", {Profile(bad, 1, 1, 1, 1, 1)}}), Error) << bad;
    }
}

// Gives each test an empty temporary folder and a two-beam catalog; Names lists every entry of the
// folder, so a test can check that nothing besides the target remains.
class CatalogWriteToPath : public ::testing::Test {
protected:
    kolvar::testing::TempFolder folder;
    const CatalogFile file{"Двутавры", "I-beams", kTwoBeamsProfiles};

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CatalogWriteToPath, ReplacesTheTargetAndLeavesNothingElse)
{
    const auto target = folder.Write("beams.srt", "old contents");
    // The old contents are fully replaced by exactly the bytes WriteCatalogFile gives.
    WriteCatalogFileTo(target, file);
    EXPECT_EQ(kolvar::testing::ReadBytes(target), WriteCatalogFile(file));
    EXPECT_EQ(Names(), std::vector<std::string>{"beams.srt"});
}

TEST_F(CatalogWriteToPath, MissingFolderIsAnErrorNamingTheFile)
{
    const auto target = folder.Path() / "no such folder" / "beams.srt";
    try {
        WriteCatalogFileTo(target, file);
        FAIL() << "no error";
    } catch (const Error& e) {
        // The error text must contain the whole target path.
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    // A missing parent folder is not made, and nothing else is left in the folder.
    EXPECT_TRUE(Names().empty());
}

TEST_F(CatalogWriteToPath, UnwritableNameKeepsTheOldFile)
{
    const auto target = folder.Write("beams.srt", "old contents");
    // A name that cannot be encoded throws, the target keeps its old contents, and no other file
    // appears.
    EXPECT_THROW(WriteCatalogFileTo(target, {"漢字", "en", {}}), Error);
    EXPECT_EQ(kolvar::testing::ReadBytes(target), "old contents");
    EXPECT_EQ(Names(), std::vector<std::string>{"beams.srt"});
}

// --- reading ---------------------------------------------------------------------------

TEST(CatalogReader, NamesAndProfilesInFileOrder)
{
    // kTwoBeams carries both names, so either shown name reads the same catalog.
    for (const NameLine shown : {NameLine::Russian, NameLine::English}) {
        const CatalogReadResult read = ReadCatalogFile(kTwoBeams, shown);
        ASSERT_EQ(read.Status, CatalogReadStatus::Loaded);
        // Count is the number given on the third line.
        EXPECT_EQ(read.Count, 2);
        EXPECT_EQ(read.File, (CatalogFile{"Двутавры", "I-beams", kTwoBeamsProfiles}));
    }
}

TEST(CatalogReader, NotACatalogWithoutCountOrShownName)
{
    struct Case {
        const char* countLine;
        const char* lineRu;
        const char* lineEn;
        NameLine shown;
    };
    // Each case breaks the count line (zero, negative, not a number, empty, trailing junk, beyond
    // the int range) or empties the shown name; any of these makes the file Skipped rather than a
    // damaged catalog.
    const std::vector<Case> cases = {
        {"0", "Двутавры", "I-beams", NameLine::Russian},
        {"-3", "Двутавры", "I-beams", NameLine::Russian},
        {"abc", "Двутавры", "I-beams", NameLine::English},
        {"", "Двутавры", "I-beams", NameLine::Russian},
        {"2x", "Двутавры", "I-beams", NameLine::Russian},
        {"99999999999", "Двутавры", "I-beams", NameLine::Russian},
        {"2", "", "I-beams", NameLine::Russian},
        {"2", "Двутавры", "", NameLine::English},
    };
    for (const Case& c : cases) {
        const std::string bytes = Cp(std::string(c.lineRu) + "\r\n" + c.lineEn + "\r\n" + c.countLine + "\r\n" +
                                     kCatalogHeader + "\r\n10Б1\r\n8.1\t171\t34.2\t19.7\t4.1\r\n");
        EXPECT_EQ(ReadCatalogFile(bytes, c.shown).Status, CatalogReadStatus::Skipped) << c.countLine;
    }
    // Empty input is Skipped as well.
    EXPECT_EQ(ReadCatalogFile("", NameLine::Russian).Status, CatalogReadStatus::Skipped);
}

TEST(CatalogReader, OnlyTheShownNameMustBePresent)
{
    // The Russian name and both header lines are empty and the numbers are separated by spaces;
    // with the English name shown, the file still loads.
    const std::string bytes = Cp("\r\nI-beams\r\n1\r\n\r\n\r\n10Б1\r\n8.1 171 34.2 19.7 4.1\r\n");
    EXPECT_EQ(ReadCatalogFile(bytes, NameLine::English).Status, CatalogReadStatus::Loaded);
}

TEST(CatalogReader, NumberTextsRoundedToFourDecimals)
{
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // Texts are read as real numbers and rounded to four decimals: 12.34567 gives 123457, 1.5E3
    // gives 15000000, -0.00004 rounds to 0 and is accepted, and a trailing point as in 7. is
    // allowed.
    const std::vector<Case> cases = {
        {"12.34567", 123457}, {"1.5E3", 15000000}, {"2e-4", 2}, {"-0.00004", 0},
        {"+0.5", 5000},       {"0.00004", 0},      {"7.", 70000},
    };
    for (const Case& c : cases) {
        // Empty header lines mean no geometry titles; only Q varies between cases.
        const std::string bytes = "a\r\nb\r\n1\r\n\r\n\r\np\r\n" + std::string(c.text) + "\t1\t1\t1\t1\r\n";
        const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
        ASSERT_EQ(read.Status, CatalogReadStatus::Loaded) << c.text;
        EXPECT_EQ(read.File.Profiles[0].Q, Fixed::FromRaw(c.raw)) << c.text;
    }
}

TEST(CatalogReader, MalformedNumberNamesTheProfileAndItsPosition)
{
    // Each bad text is the third number of the second profile; 1e20 is finite, but times 10000 it
    // does not fit the raw 64-bit value.
    for (const char* bad : {"43,8", "1.2.3", "abc", "1e", "--1", "1e99999", "1e20", "\x01"}) {
        const std::string bytes = Cp("Двутавры\r\nI-beams\r\n3\r\n\r\n\r\n10Б1\r\n8.1\t171\t34.2\t19.7\t4.1\r\n12Б1\r\n8.7\t257\t") +
                                  bad + "\t24.9\t3.8\r\n";
        const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
        EXPECT_EQ(read.Status, CatalogReadStatus::BadNumber) << bad;
        EXPECT_EQ(read.FailedProfile, 1) << bad;
        EXPECT_EQ(read.FailedName, "12Б1") << bad;
        // Profiles read before the failing one are kept in File.
        EXPECT_EQ(read.File.Profiles, TSort{kTwoBeamsProfiles[0]}) << bad;
    }
}

// A damaged catalog must not bring a profile that passes every check by being negative.
TEST(CatalogReader, NegativeAndNonFiniteNumbersAreRefusedWithTheirLine)
{
    const struct {
        const char* number;
        bool negative;
    } cases[] = {{"-184", true}, {"-0.0001", true}, {"inf", false}, {"nan", false}, {"-inf", false}, {"1e400", false}};
    for (const auto& c : cases) {
        const std::string bytes = Cp("Двутавры\r\nI-beams\r\n2\r\n\r\n\r\n10Б1\r\n8.1\t171\t34.2\t19.7\t4.1\r\n12Б1\r\n8.7\r\n257\t") +
                                  c.number + "\t24.9\t3.8\r\n";
        const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
        EXPECT_EQ(read.Status, CatalogReadStatus::BadNumber) << c.number;
        // Negative is set only for values below zero; the infinities, nan and 1e400 fail without
        // it.
        EXPECT_EQ(read.Negative, c.negative) << c.number;
        EXPECT_EQ(read.FailedProfile, 1) << c.number;
        EXPECT_EQ(read.FailedLine, 10) << c.number; // the second number line of 12Б1
        EXPECT_EQ(CatalogLineText(read).rfind(model::Format(model::Txt(65745), {10}), 0), 0u) << c.number;
    }
    // Zero is no damage of the file: the selection skips such a profile.
    const CatalogReadResult zero = ReadCatalogFile("a\r\nb\r\n1\r\n\r\n\r\np\r\n0 0 0 0 0\r\n", NameLine::Russian);
    EXPECT_EQ(zero.Status, CatalogReadStatus::Loaded);
}

TEST(CatalogReader, ALineLongerThanTheLimitRefusesTheFile)
{
    const std::string name(model::kMaxTextLineBytes + 1, 'x');
    const std::string bytes = "a\r\nb\r\n2\r\n\r\n\r\np\r\n1 2 3 4 5\r\n" + name + "\r\n1 2 3 4 5\r\n";
    const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
    EXPECT_EQ(read.Status, CatalogReadStatus::LongLine);
    EXPECT_EQ(read.FailedLine, 8);
    // Unlike BadNumber, LongLine keeps not even the profile read before it.
    EXPECT_TRUE(read.File.Profiles.empty());
    // The message holds the line text for 8 directly followed by the limit text carrying
    // kMaxTextLineBytes.
    EXPECT_NE(CatalogLineText(read).find(model::Format(model::Txt(65745), {8}) + model::Format(model::Txt(65744), {static_cast<int>(model::kMaxTextLineBytes)})),
              std::string::npos);
    // The editor cannot write what the reader refuses.
    CatalogFile file{"a", "b", {Profile(name.c_str(), 1, 2, 3, 4, 5)}};
    // The writer refuses a name one byte over the limit and, on the next line, a negative number.
    EXPECT_THROW(WriteCatalogFile(file), Error);
    EXPECT_THROW(WriteCatalogFile({"a", "b", {Profile("p", 1, 2, -3, 4, 5)}}), Error);
    // One byte shorter, the name is exactly at the limit and reads back.
    file.Profiles[0].Name.pop_back();
    EXPECT_EQ(ReadCatalogFile(WriteCatalogFile(file), NameLine::Russian).Status, CatalogReadStatus::Loaded);
}

TEST(CatalogReader, NumbersMaySpreadOverBlanksAndLinesAndTheRestOfTheirLineIsSkipped)
{
    const std::string digits64 = std::string(63, '0') + "1"; // a number text stops after 64 characters
    // Tabs, mixed blanks with junk after the fifth number, numbers on separate CRLF, LF and empty
    // lines, a lone CR as line end, and a 64-character number whose 65th character starts the
    // second number all give the same five values.
    const std::vector<std::string> numberLines = {
        "1\t2\t3\t4\t5",
        "1  2 \t 3\t4\t5\t rest, of the line 99",
        "1\r\n\r\n2\r\n3 4\n5",
        "1\r2\r3\r4\r5",
        digits64 + "2\t3\t4\t5",
    };
    for (const std::string& numbers : numberLines) {
        const std::string bytes = "a\nb\n2\nName\nq\nfirst\n" + numbers + "\nsecond\n6\t7\t8\t9\t10\n";
        const CatalogReadResult read = ReadCatalogFile(bytes, NameLine::Russian);
        ASSERT_EQ(read.Status, CatalogReadStatus::Loaded) << numbers;
        EXPECT_EQ(read.File.Profiles,
                  (TSort{Profile("first", 10000, 20000, 30000, 40000, 50000),
                         Profile("second", 60000, 70000, 80000, 90000, 100000)}))
            << numbers;
    }
}

TEST(CatalogReader, FileEndingBeforeAllProfilesIsTruncated)
{
    struct Case {
        std::string bytes;
        int failedProfile;
    };
    const std::string head = "a\r\nb\r\n";
    // The file ends after the header with or without a line end, after the first of two profiles,
    // inside or right after the name of the second, or holds one profile against a count of
    // 2147483647. FailedProfile is the index of the first profile missing.
    const std::vector<Case> cases = {
        {head + "1\r\n" + kCatalogHeader + "\r\n", 0},
        {head + "1\r\n" + kCatalogHeader, 0},
        {head + "2\r\n\r\n\r\np\r\n1\t2\t3\t4\t5\r\n", 1},
        {head + "2\r\n\r\n\r\np\r\n1\t2\t3\t4\t5\r\nq\r\n1\t2\t3\r\n", 1},
        {head + "2\r\n\r\n\r\np\r\n1\t2\t3\t4\t5\r\nq", 1},
        {head + "2147483647\r\n\r\n\r\np\r\n1\t2\t3\t4\t5\r\n", 1},
    };
    for (const Case& c : cases) {
        const CatalogReadResult read = ReadCatalogFile(c.bytes, NameLine::Russian);
        EXPECT_EQ(read.Status, CatalogReadStatus::Truncated) << c.bytes;
        EXPECT_EQ(read.FailedProfile, c.failedProfile) << c.bytes;
    }
}

TEST(CatalogReader, UndefinedByteInANameIsReportedWhereItStands)
{
    // 0x98 is the one byte code page 1251 leaves undefined.
    const std::string header = "a\r\nb\r\n2\r\n\r\n\r\n";
    // A bad byte in either name line fails before any profile, so FailedProfile is -1; even the
    // English name, though not shown, gives BadText.
    EXPECT_EQ(ReadCatalogFile("a\x98\r\nb\r\n1\r\n", NameLine::Russian).FailedProfile, -1);
    EXPECT_EQ(ReadCatalogFile("a\r\nb\x98\r\n1\r\n", NameLine::Russian).Status, CatalogReadStatus::BadText);
    const CatalogReadResult read =
        ReadCatalogFile(header + "p\r\n1 1 1 1 1\r\nq\x98\r\n1 1 1 1 1\r\n", NameLine::Russian);
    EXPECT_EQ(read.Status, CatalogReadStatus::BadText);
    // In the name of the second profile, the failure carries that profile's index.
    EXPECT_EQ(read.FailedProfile, 1);
}

TEST(CatalogReader, AnyDamageIsAStatusNeverAnException)
{
    const std::string& good = kTwoBeams;
    const std::size_t lastNumberLine = good.rfind("8.7");
    // Every prefix cut before the last number line must be Skipped or Truncated, never an
    // exception.
    for (std::size_t length = 0; length < lastNumberLine; ++length) {
        CatalogReadResult read;
        ASSERT_NO_THROW(read = ReadCatalogFile(good.substr(0, length), NameLine::Russian)) << length;
        EXPECT_TRUE(read.Status == CatalogReadStatus::Skipped || read.Status == CatalogReadStatus::Truncated)
            << "cut at " << length;
    }
    // Each byte of the good catalog is replaced in turn by each damaging byte; only the absence of
    // an exception is checked.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (const char byte : {'\x98', '\0', ',', '\n', '\r', '\xFF', '-', 'E'}) {
            std::string damaged = good;
            damaged[i] = byte;
            EXPECT_NO_THROW(ReadCatalogFile(damaged, NameLine::English)) << i;
        }
}

} // namespace
} // namespace kolvar::design
