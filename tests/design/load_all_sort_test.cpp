/*
 * Tests how catalog (.srt) files are loaded from one folder or from a shipped and a user folder
 * into one list of catalogs, and the console lines the loader writes along the way. The fixture
 * owns a temporary folder, a console pane, a report pane and a Messages object with a fixed clock.
 * Console() rebuilds the expected lines through the same Messages path, so timestamps and styles
 * never have to be spelled out. The helpers write catalog files from UTF-8 lines in the loader's
 * code page. The fixture's list starts non-empty, so each test also shows that a load replaces the
 * list. The last tests read the catalogs the build ships and compare each one against its
 * reference CSV table.
 */
#include "design/load_all_sort.h"

#include "design/catalog_file.h"
#include "model/texts.h"
#include "model/codepage.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/limits.h"
#include "state/recording.h"

#include "separators.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace kolvar::design {
namespace {

using model::Fixed;
using state::RecordingPane;
using Line = RecordingPane::Line;

// A constant clock, so the timestamps in the loader's lines and in the expected lines made by
// Console() are the same.
const state::Messages::Clock kClock = [] { return std::string("12:00:00"); };

// This is what the console shows when no catalog survives loading. The tests prefix it with "!" to
// get the bold red style it is written in.
constexpr char kNoCatalogs[] = "Не найдены файлы сортаментов! Вкладка \"Сортамент\" отключена!\r\n"
                               "Подбор сечения профиля будет невозможен.\r\n"
                               "Эпюры прогибов и углов поворота не будут построены!";

// The console lines that ConS gives for these texts; a text starting with "!" is bold red.
std::vector<Line> Console(std::initializer_list<std::string> texts)
{
    // The expected lines come from the same ConS calls the loader makes, into a throwaway pane, so
    // any formatting ConS adds is copied exactly.
    RecordingPane pane;
    state::Messages messages{pane, pane, kClock};
    for (const std::string& text : texts) {
        // The "!" is only a marker for this helper and is stripped before the text is passed on.
        if (text.starts_with("!"))
            messages.ConS(text.substr(1), state::TextStyle::Bold, state::clRed);
        else
            messages.ConS(text);
    }
    return pane.Lines();
}

// This is the first line of a successful scan. The number counts the catalog files found,
// including those later skipped or failed. For example, Slots(5) holds for four skipped files plus
// one good one, and in the two-folder tests a name present in both folders counts once.
std::string Slots(int files)
{
    return "Выделил память для " + std::to_string(files) + " сортамента(ов)...";
}

// Written once a file's count line has been read, so it also appears for a file that fails further
// down, such as a truncated one or one with a bad number.
std::string Profiles(int count, const std::string& catalog)
{
    return "Выделил память на " + std::to_string(count) + " элемента(ов) для сортамента: \"" + catalog + "\"";
}

// A catalog file from its lines in UTF-8: names, count, the two header lines, then per
// profile a name line and a number line.
std::string FileOf(const std::vector<std::string>& lines)
{
    // Every line ends in CRLF, and the text is converted to code page 1251, the encoding whose
    // undefined bytes the loader reports.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return model::Utf8ToCp1251(text);
}

std::string BeamsFile(const std::string& nameRu, const std::string& nameEn = "I-beams",
                      const std::string& count = "3", const std::string& thirdNumbers = "10.4\t318\t53\t30.4\t4.4")
{
    return FileOf({nameRu, nameEn, count, "Name", "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm",
                   "10Б1", "8.1\t171\t34.2\t19.7\t4.1", "12Б1", "8.7\t257\t43.8\t24.9\t3.8", "12Б2", thirdNumbers});
}

// Values are raw fixed-point. Comparing with BeamsFile's text gives 8.1 ↔ 81000 and 171 ↔ 1710000,
// so the raw value is the number times 10 000.
model::TS Beam(const char* name, std::int64_t q, std::int64_t jx, std::int64_t wx, std::int64_t sx,
               std::int64_t tst)
{
    return {"", name, Fixed::FromRaw(q), Fixed::FromRaw(jx), Fixed::FromRaw(wx), Fixed::FromRaw(sx),
            Fixed::FromRaw(tst)};
}

// The profiles BeamsFile's default lines must load as, in file order.
const TSort kBeams{Beam("10Б1", 81000, 1710000, 342000, 197000, 41000),
                   Beam("12Б1", 87000, 2570000, 438000, 249000, 38000),
                   Beam("12Б2", 104000, 3180000, 530000, 304000, 44000)};

class LoadAllSortTest : public ::testing::Test {
protected:
    kolvar::testing::TempFolder folder;
    RecordingPane console;
    RecordingPane report;
    state::Messages messages{console, report, kClock};
    // Starts with a leftover catalog, so a test that expects an empty or exact list also proves
    // the load cleared it.
    aTAllSort all{{"left over", {}}};

    // 1049 is the language code that picks the first (Russian) name line in these tests.
    bool Load(int lang = 1049) { return LoadAllSort(folder.Path(), lang, all, messages); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TAllSort& catalog : all)
            names.push_back(catalog.Name);
        return names;
    }
};

// Only files whose extension is .srt count. A .txt file, a .srt.bak file and a directory named
// .srt are all ignored, and a folder that does not exist behaves the same. In both cases there is
// no Slots line, only the bold red message.
TEST_F(LoadAllSortTest, NoCatalogFileDisablesCatalogs)
{
    folder.Write("notes.txt", BeamsFile("Двутавры"));
    folder.Write("beams.srt.bak", BeamsFile("Двутавры"));
    std::filesystem::create_directory(folder.Path() / "folder.srt");
    for (const auto& place : {folder.Path(), folder.Path() / "missing"}) {
        console.Clear();
        EXPECT_FALSE(LoadAllSort(place, 1049, all, messages));
        EXPECT_TRUE(all.empty());
        EXPECT_EQ(console.Lines(), Console({std::string("!") + kNoCatalogs})) << place;
    }
}

TEST_F(LoadAllSortTest, MalformedNumberReportedAndNeighboursKeepTheirIndexes)
{
    folder.Write("a.srt", BeamsFile("Каталог А"));
    folder.Write("b.srt", BeamsFile("Каталог Б", "B", "3", "10,4\t318\t53\t30.4\t4.4"));
    folder.Write("c.srt", BeamsFile("Каталог В", "C", "2"));
    EXPECT_TRUE(Load());
    EXPECT_EQ(all, (aTAllSort{{"Каталог А", kBeams}, {"Каталог В", {kBeams[0], kBeams[1]}}}));
    EXPECT_EQ(console.Lines(),
              Console({Slots(3), Profiles(3, "Каталог А"), Profiles(3, "Каталог Б"),
                       "!строка 11: Ошибка чтения элемента: 12Б2, Позиция элемента: 2, Наименование сортамента: "
                       "Каталог Б, Файл сортамента: b.srt",
                       Profiles(2, "Каталог В")}));
    EXPECT_TRUE(report.Lines().empty());
}

// The language picks which name line becomes the catalog's name. Code 0 counts as Russian. If the
// chosen line is empty, the file is skipped; with no other file this ends in the no-catalogs
// message after Slots(1).
TEST_F(LoadAllSortTest, NameLineChosenByLanguageAndAnEmptyOneSkipsTheFile)
{
    struct Case {
        int lang;
        const char* lineRu;
        const char* lineEn;
        std::optional<std::string> listed;
    };
    const std::vector<Case> cases = {
        {1049, "Двутавры", "I-beams", "Двутавры"},
        {0, "Двутавры", "I-beams", "Двутавры"}, // language not read yet: Russian
        {1033, "Двутавры", "I-beams", "I-beams"},
        {1033, "", "I-beams", "I-beams"},
        {1049, "", "I-beams", std::nullopt},
        {1033, "Двутавры", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lang) + " \"" + c.lineRu + "\" \"" + c.lineEn + "\"");
        // The same file name is rewritten for each case, so the folder always holds exactly one
        // catalog.
        folder.Write("beams.srt", BeamsFile(c.lineRu, c.lineEn));
        console.Clear();
        EXPECT_EQ(Load(c.lang), c.listed.has_value());
        if (c.listed) {
            EXPECT_EQ(all, (aTAllSort{{*c.listed, kBeams}}));
            EXPECT_EQ(console.Lines(), Console({Slots(1), Profiles(3, *c.listed)}));
        } else {
            EXPECT_TRUE(all.empty());
            EXPECT_EQ(console.Lines(), Console({Slots(1), std::string("!") + kNoCatalogs}));
        }
    }
}

// A count of zero, a negative count, a word or an empty count line makes the loader skip the file
// without a console line. The file still counts in Slots(5).
TEST_F(LoadAllSortTest, FilesWithoutAPositiveCountAreSkippedSilently)
{
    const std::vector<std::string> countLines = {"0", "-2", "три", ""};
    for (std::size_t i = 0; i < countLines.size(); ++i)
        folder.Write("skip" + std::to_string(i) + ".srt", BeamsFile("Пропуск", "Skip", countLines[i]));
    folder.Write("z.srt", BeamsFile("Двутавры"));
    EXPECT_TRUE(Load());
    EXPECT_EQ(Names(), std::vector<std::string>{"Двутавры"});
    EXPECT_EQ(console.Lines(), Console({Slots(5), Profiles(3, "Двутавры")}));
}

// The extension is matched in any letter case and must be exactly .srt, so .srtx is excluded.
// Catalogs come in file-name order, not in the order the files were written.
TEST_F(LoadAllSortTest, FilesInNameOrderWithTheExtensionInAnyCase)
{
    folder.Write("c.Srt", BeamsFile("В"));
    folder.Write("a.SRT", BeamsFile("А"));
    folder.Write("b.srt", BeamsFile("Б"));
    folder.Write("d.srtx", BeamsFile("Г"));
    EXPECT_TRUE(Load());
    EXPECT_EQ(Names(), (std::vector<std::string>{"А", "Б", "В"}));
}

// b.srt promises 4 profiles but holds 3, so it fails after its Profiles line. c.srt is a dangling
// symlink and is reported with the ENOENT text. d.srt contains a byte the loader rejects as
// undefined in code page 1251. Neither c.srt nor d.srt reaches a Profiles line.
TEST_F(LoadAllSortTest, TruncatedAndUnreadableFilesAreReportedAndLeftOut)
{
    folder.Write("a.srt", BeamsFile("Двутавры"));
    folder.Write("b.srt", BeamsFile("Обрыв", "Cut", "4"));
    std::filesystem::create_symlink(folder.Path() / "nowhere", folder.Path() / "c.srt");
    folder.Write("d.srt", "Bad\x98\r\nB\r\n1\r\n");
    EXPECT_TRUE(Load());
    EXPECT_EQ(Names(), std::vector<std::string>{"Двутавры"});
    EXPECT_EQ(console.Lines(),
              Console({Slots(4), Profiles(3, "Двутавры"), Profiles(4, "Обрыв"),
                       "!Файл сортамента обрывается раньше, чем указано число элементов: b.srt",
                       "!Не удалось прочитать файл сортамента: c.srt (" + model::SystemErrorText(ENOENT) + ")",
                       "!Файл сортамента содержит байт, не определённый в кодовой странице 1251: d.srt"}));
}

// A FIFO, if opened for a blocking read, would hang the test. Instead it is reported with text
// 65403, and the load goes on.
TEST_F(LoadAllSortTest, AFifoOrAHugeFileIsReportedWithItsReasonAndNotWaitedFor)
{
    folder.Write("a.srt", BeamsFile("Двутавры"));
    ASSERT_EQ(::mkfifo((folder.Path() / "b.srt").c_str(), 0600), 0);
    folder.Write("c.srt", BeamsFile("Огромный"));
    // resize_file pads with zero bytes to one byte past the limit. The rejection must therefore
    // rest on the size, and the message uses text 65404 formatted with 16.
    std::filesystem::resize_file(folder.Path() / "c.srt", model::kMaxInputFileBytes + 1);
    EXPECT_TRUE(Load());
    EXPECT_EQ(Names(), std::vector<std::string>{"Двутавры"});
    EXPECT_EQ(console.Lines(),
              Console({Slots(3), Profiles(3, "Двутавры"),
                       "!Не удалось прочитать файл сортамента: b.srt (" + model::Txt(65403) + ")",
                       "!Не удалось прочитать файл сортамента: c.srt (" +
                           model::Format(model::Txt(65404), {16}) + ")"}));
}

// When every file fails or is skipped, Load returns false and the no-catalogs message follows the
// per-file errors, just as with no files at all.
TEST_F(LoadAllSortTest, FilesThatAllFailBehaveAsNoFiles)
{
    folder.Write("a.srt", BeamsFile("Ошибка", "Error", "3", "10.4\t318\t5,3\t30.4\t4.4"));
    folder.Write("b.srt", BeamsFile("Ноль", "Zero", "0"));
    EXPECT_FALSE(Load());
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(console.Lines(),
              Console({Slots(2), Profiles(3, "Ошибка"),
                       "!строка 11: Ошибка чтения элемента: 12Б2, Позиция элемента: 2, Наименование сортамента: "
                       "Ошибка, Файл сортамента: a.srt",
                       std::string("!") + kNoCatalogs}));
}

// The shipped folder of an installed program and the user's own folder, read together.
class UserCatalogsTest : public LoadAllSortTest {
protected:
    // Both folders are created empty inside the temporary folder. Each test fills them with
    // WriteTo.
    UserCatalogsTest()
    {
        std::filesystem::create_directories(folders.Shipped);
        std::filesystem::create_directories(folders.User);
    }
    // Written in binary so the CRLF line ends and the 1251 bytes reach the file unchanged.
    void WriteTo(const std::filesystem::path& place, const std::string& name, const std::string& bytes)
    {
        std::ofstream(place / name, std::ios::binary) << bytes;
    }
    bool LoadBoth(int lang = 1049) { return LoadAllSort(folders, lang, all, messages); }

    // Console text written after a catalog's Profiles line, naming the folder it came from.
    static std::string From(const std::string& file, const std::filesystem::path& place)
    {
        return "Файл сортамента \"" + file + "\" из папки " + place.string();
    }
    // Used instead of From when a user file shadows a shipped file of the same name.
    static std::string Replaces(const std::string& file, const std::filesystem::path& place,
                                const std::filesystem::path& shipped)
    {
        return From(file, place) + " заменяет одноимённый из папки " + shipped.string();
    }

    // Shipped folder first, user folder second, both under the temporary folder.
    CatalogFolders folders{folder.Path() / "lib/kolvar/Sortament",
                           folder.Path() / "home/.local/share/kolvar/Sortament"};
};

// The user's b.srt (count 2) replaces the shipped b.srt in its place in name order. Four distinct
// names give Slots(4), and each Profiles line is followed by its folder line.
TEST_F(UserCatalogsTest, UserFilesJoinTheShippedOnesAndReplaceThoseOfTheSameName)
{
    WriteTo(folders.Shipped, "a.srt", BeamsFile("Поставка А"));
    WriteTo(folders.Shipped, "b.srt", BeamsFile("Поставка Б"));
    WriteTo(folders.Shipped, "d.srt", BeamsFile("Поставка Г"));
    WriteTo(folders.User, "b.srt", BeamsFile("Мой Б", "My B", "2"));
    WriteTo(folders.User, "c.srt", BeamsFile("Мой В"));
    EXPECT_TRUE(LoadBoth());
    // One list in file-name order: the user's b.srt takes the place of the shipped one.
    EXPECT_EQ(all, (aTAllSort{{"Поставка А", kBeams},
                              {"Мой Б", {kBeams[0], kBeams[1]}},
                              {"Мой В", kBeams},
                              {"Поставка Г", kBeams}}));
    EXPECT_EQ(console.Lines(),
              Console({Slots(4), Profiles(3, "Поставка А"), From("a.srt", folders.Shipped),
                       Profiles(2, "Мой Б"), Replaces("b.srt", folders.User, folders.Shipped),
                       Profiles(3, "Мой В"), From("c.srt", folders.User),
                       Profiles(3, "Поставка Г"), From("d.srt", folders.Shipped)}));
}

TEST_F(UserCatalogsTest, EitherFolderMayBeMissingOrEmpty)
{
    WriteTo(folders.Shipped, "a.srt", BeamsFile("Поставка А"));
    WriteTo(folders.User, "u.srt", BeamsFile("Мой"));
    // The cases cover an empty user path and one folder named twice, which must not list its
    // catalogs twice.
    const struct {
        const char* name;
        CatalogFolders folders;
        std::vector<std::string> names;
    } cases[] = {
        {"both", folders, {"Поставка А", "Мой"}},
        {"no user folder yet", {folders.Shipped, folder.Path() / "nowhere"}, {"Поставка А"}},
        {"no home at all", {folders.Shipped, {}}, {"Поставка А"}},
        {"shipped folder removed", {folder.Path() / "nowhere", folders.User}, {"Мой"}},
        {"one folder named twice", {folders.Shipped, folders.Shipped}, {"Поставка А"}},
    };
    for (const auto& c : cases) {
        console.Clear();
        EXPECT_TRUE(LoadAllSort(c.folders, 1049, all, messages)) << c.name;
        EXPECT_EQ(Names(), c.names) << c.name;
        // Only the first line is compared; its number must equal the count of distinct catalog
        // names in the case.
        EXPECT_EQ(console.Lines().front().Text, Console({Slots(static_cast<int>(c.names.size()))}).front().Text)
            << c.name;
    }
    console.Clear();
    // Two missing folders behave like no files: false, and only the bold red message.
    EXPECT_FALSE(LoadAllSort(CatalogFolders{folder.Path() / "x", folder.Path() / "y"}, 1049, all, messages));
    EXPECT_EQ(console.Lines(), Console({std::string("!") + kNoCatalogs}));
}

// A broken user file is not replaced by the shipped a.srt of the same name. With nothing left, the
// load returns false, and the Replaces line comes before the error.
TEST_F(UserCatalogsTest, ABrokenUserFileIsReportedWithItsFolder)
{
    WriteTo(folders.Shipped, "a.srt", BeamsFile("Поставка А"));
    WriteTo(folders.User, "a.srt", BeamsFile("Мой А", "My A", "3", "10,4\t318\t53\t30.4\t4.4"));
    EXPECT_FALSE(LoadBoth());
    EXPECT_EQ(console.Lines(),
              Console({Slots(1), Profiles(3, "Мой А"), Replaces("a.srt", folders.User, folders.Shipped),
                       "!строка 11: Ошибка чтения элемента: 12Б2, Позиция элемента: 2, Наименование сортамента: "
                       "Мой А, Файл сортамента: a.srt",
                       std::string("!") + kNoCatalogs}));
}

// Runs each test under both decimal separators. The expected numbers pass through Sep so they
// match the separator in force.
class SortamentGrid : public kolvar::testing::UnderBothSeparators {};
KOLVAR_UNDER_BOTH_SEPARATORS(SortamentGrid);

TEST_P(SortamentGrid, OneRowPerProfileNumberedFromOne)
{
    using kolvar::testing::Sep;
    kolvar::testing::TempFolder folder;
    // The second header line is just "q", and the load still succeeds. The name "6,5У" keeps its
    // comma because names are not read as numbers.
    folder.Write("u.srt", FileOf({"Швеллеры", "Channels", "2", "Name", "q", "5У", "4.84\t22.8\t9.1\t5.59\t4.4", "6,5У",
                                  "12.34567\t48.6\t15\t9\t4.4"}));
    RecordingPane console;
    state::Messages messages{console, console, kClock};
    aTAllSort all;
    ASSERT_TRUE(LoadAllSort(folder.Path(), 1049, all, messages));
    // Numbers show at most four decimals: 12.34567 becomes 12,3457 before Sep. Whole numbers such
    // as 15 show no fraction.
    EXPECT_EQ(SortamentGridRows(all[0]),
              (std::vector<SortamentGridRow>{{"1", "5У", Sep("4,84"), Sep("22,8"), Sep("9,1"), Sep("5,59"), Sep("4,4")},
                                             {"2", "6,5У", Sep("12,3457"), Sep("48,6"), "15", "9", Sep("4,4")}}));
    EXPECT_EQ(SortamentGridTitles(),
              (SortamentGridRow{"№", "Элемент", "q,кг/м", "Jx,см4", "Wx,см3", "Sx,см3", "tст,мм"}));
}

// --- the catalogs the build ships ------------------------------------------------------

struct TableRow {
    std::string Name;
    std::array<Fixed, 5> Values;
    model::SectionGeometry Geometry;
};

// The reference table, read here on its own terms (one row a line, the name possibly quoted):
// name, the five numbers, h, b, tf, R, r (not shipped), A, Iy, Wy, iy, ix, It, Iw.
std::vector<TableRow> ReadTable(const std::filesystem::path& csv)
{
    // The first field is either quoted, with doubled quotes inside, or free of commas and quotes.
    // The rest of the line is captured with a trailing CR left out.
    static const std::regex row(R"(^("(?:[^"]|"")*"|[^,"]*),(.*?)\r?$)");
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line); // header
    EXPECT_EQ(line, "name,q_kg_m,Jx_cm4,Wx_cm3,Sx_cm3,tw_mm,h_mm,b_mm,tf_mm,R_mm,r_mm,A_cm2,Iy_cm4,Wy_cm3,"
                    "iy_cm,ix_cm,It_cm4,Iw_cm6");
    std::vector<TableRow> rows;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) {
            ADD_FAILURE() << csv << ": " << line;
            continue;
        }
        std::string name = m[1];
        // Strips the outer quotes and turns each "" back into ".
        if (name.starts_with('"'))
            name = std::regex_replace(name.substr(1, name.size() - 2), std::regex("\"\""), "\"");
        std::vector<std::string> fields;
        std::stringstream rest(m[2].str());
        for (std::string field; std::getline(rest, field, ',');)
            fields.push_back(field);
        // getline yields no field after a trailing comma. A row whose last column, Iw, is empty
        // therefore splits into 16 fields and gets that field back here.
        if (fields.size() == 16)
            fields.emplace_back(); // a last empty field
        // 17 = the 5 catalog numbers + h, b, tf, R, r, A, Iy, Wy, iy, ix, It, Iw.
        if (fields.size() != 17) {
            ADD_FAILURE() << csv << ": " << line;
            continue;
        }
        TableRow r{name, {}, {}};
        for (std::size_t i = 0; i < 5; ++i)
            r.Values[i] = Fixed::FromReal(std::stold(fields[i]));
        // The geometry column advances for every field except r, so Geometry holds 11 values: h,
        // b, tf, R, A, Iy, Wy, iy, ix, It, Iw. An empty field leaves its value unset but still
        // takes its column.
        std::size_t column = 0;
        for (std::size_t i = 5; i < fields.size(); ++i) {
            if (i == 9)
                continue; // the toe radius
            if (!fields[i].empty())
                r.Geometry.Values[column] = Fixed::FromReal(std::stold(fields[i]));
            ++column;
        }
        rows.push_back(r);
    }
    return rows;
}

// In the order of the table's five number columns, so the arrays compare directly.
std::array<Fixed, 5> ValuesOf(const model::TS& p)
{
    return {p.Q, p.Jx, p.Wx, p.Sx, p.Tst};
}

// Each manifest row names a reference table, the Russian and English catalog names, and the
// shipped file. Every shipped profile must match a table row by name, numbers and geometry. Every
// row is used once, profiles run by ascending mass with ties in table order, and the manifest
// lists 6 catalogs.
TEST(ShippedCatalogs, EveryTableShippedByAscendingMassWithAllItsNumbers)
{
    const std::filesystem::path tables = KOLVAR_CATALOG_TABLES;
    std::ifstream manifest(tables / "manifest.csv");
    std::string line;
    std::getline(manifest, line); // header
    int catalogs = 0;
    while (std::getline(manifest, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, std::regex("^([^,]+),([^,]+),([^,]+),([^,]+)$"))) << line;
        SCOPED_TRACE(m[4].str());
        ++catalogs;
        const std::vector<TableRow> table = ReadTable(tables / m[1].str());
        const CatalogReadResult read =
            ReadCatalogFile(kolvar::testing::ReadBytes(std::filesystem::path(KOLVAR_SHIPPED_SORTAMENT) / m[4].str()),
                            NameLine::Russian);
        ASSERT_EQ(read.Status, CatalogReadStatus::Loaded);
        EXPECT_EQ(read.File.NameRu, m[2].str());
        EXPECT_EQ(read.File.NameEn, m[3].str());
        const TSort& shipped = read.File.Profiles;
        ASSERT_EQ(shipped.size(), table.size());

        // Each shipped profile is a table row with the same numbers, each row shipped once.
        std::vector<std::size_t> tableIndex;
        for (const model::TS& p : shipped) {
            const auto it = std::find_if(table.begin(), table.end(), [&](const TableRow& r) { return r.Name == p.Name; });
            ASSERT_NE(it, table.end()) << p.Name;
            EXPECT_EQ(ValuesOf(p), it->Values) << p.Name;
            EXPECT_EQ(p.Geometry, it->Geometry) << p.Name;
            // Every shipped profile knows the whole geometry the checks need.
            for (const std::optional<Fixed>& value : p.Geometry.Values)
                EXPECT_TRUE(value.has_value()) << p.Name;
            tableIndex.push_back(static_cast<std::size_t>(it - table.begin()));
        }
        // With the sizes already equal, distinct indexes as many as the rows mean each row is
        // shipped exactly once.
        EXPECT_EQ(std::set<std::size_t>(tableIndex.begin(), tableIndex.end()).size(), table.size());
        for (std::size_t i = 1; i < shipped.size(); ++i) {
            EXPECT_LE(shipped[i - 1].Q, shipped[i].Q) << shipped[i].Name;
            // Profiles of equal mass must keep the order their rows have in the table.
            if (shipped[i - 1].Q == shipped[i].Q) {
                EXPECT_LT(tableIndex[i - 1], tableIndex[i]) << "equal mass keeps table order: " << shipped[i].Name;
            }
        }
    }
    EXPECT_EQ(catalogs, 6);
}

// Each console line must have Normal style, so no shipped file produces a bold red error line.
TEST(ShippedCatalogs, AllLoadWithoutErrors)
{
    RecordingPane console;
    state::Messages messages{console, console, kClock};
    aTAllSort all;
    EXPECT_TRUE(LoadAllSort(KOLVAR_SHIPPED_SORTAMENT, 1049, all, messages));
    EXPECT_EQ(all.size(), 6u);
    for (const Line& line : console.Lines())
        EXPECT_EQ(line.Style, state::TextStyle::Normal) << line.Text;
}

} // namespace
} // namespace kolvar::design
