/*
 * Tests for the profile catalog editor window, run through an Editor wrapper whose open, save and
 * message-box hooks are lambdas driven by the test. Each test builds its own Editor, so each gets
 * a fresh window and temporary folder. A test sets openPath, savePath or answer, calls a menu
 * handler or close(), and then checks three things: the grid cells, the status text, and the bytes
 * on disk. The shown vector records every message box in the order it appeared. Saved catalogs are
 * compared byte for byte as CP1251 text with CRLF line ends. The tests cover the grid layout,
 * number formatting, rejected cells, row renumbering, opening damaged files, round trips of the
 * catalogs in the shipped folder, the closing question and the Russian button texts.
 */
#include "catalog_editor/main_form.h"

#include "design/catalog_file.h"
#include "model/codepage.h"
#include "model/decimal_separator.h"
#include "qt_application.h"
#include "temp_folder.h"
#include "qt_shared/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

KOLVAR_QT_APPLICATION_FOR_TESTS;

namespace {

using kolvar::profilnik::TMainForm;
using kolvar::testing::ReadBytes;
using kolvar::testing::TempFolder;

// One message-box call as recorded by Editor: the icon and the text only, since no test checks the
// buttons offered.
struct Shown {
    QMessageBox::Icon Icon;
    QString Text;
};

// The window with its dialogs answered from the test instead of a person.
class Editor {
public:
    // folder is declared before form, so it is built first and its path exists when the form
    // receives it. The lambdas capture this and read openPath, savePath and answer at call time,
    // so a test can change them after construction.
    Editor() : form(folder.Path())
    {
        // The caption, directory and filter arguments are ignored; the dialog "returns" whatever
        // openPath holds at that moment.
        form.OpenDialog = [this](const QString&, const QString&, const QString&) { return openPath; };
        form.SaveDialog = [this](const QString&, const QString&, const QString&) { return savePath; };
        // Every box is appended to shown instead of being displayed, and the reply is answer,
        // which is Ok unless the test changes it.
        form.MsgBox = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons,
                             QMessageBox::StandardButton) {
            shown.push_back({icon, text});
            return answer;
        };
    }

    // A position with no item gives an empty string, so a row can be compared without a null
    // check.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = form.Grid()->item(row, column);
        return item ? item->text() : QString();
    }
    // Writes straight into the item, bypassing any cell editor; the item must already exist at
    // that position or this dereferences null.
    void Type(int row, int column, const QString& text) { form.Grid()->item(row, column)->setText(text); }
    // Fills the grid with `count` profiles whose numbers are row + 1.
    void Fill(int count)
    {
        // Starts at 1 because the window opens with one profile, so Fill(3) adds two rows; a count
        // of 0 or 1 adds none.
        for (int i = 1; i < count; ++i)
            form.menuAddClick();
        for (int row = 0; row < count; ++row) {
            // Names follow the row: Fill(3) gives P1, P2, P3, and rows 0 to 2 get the values 1, 2
            // and 3.
            Type(row, 1, QStringLiteral("P%1").arg(row + 1));
            // Columns 2 to 6 are the five values from q to the web thickness; the geometry columns
            // from 7 onward keep whatever they held.
            for (int column = 2; column < 7; ++column)
                Type(row, column, QString::number(row + 1));
        }
    }
    // Points the save dialog at folder/name, triggers the save, and returns the file's bytes, so a
    // failed save returns whatever that file held before.
    std::string Save(const std::string& name)
    {
        const std::filesystem::path path = folder.Path() / name;
        savePath = QString::fromStdString(path.string());
        form.menuSaveFileClick();
        return ReadBytes(path);
    }

    // Declared before form on purpose: members are built in declaration order, so the folder
    // exists for the form's constructor and outlives it.
    TempFolder folder;
    TMainForm form;
    QString openPath;
    QString savePath;
    // The reply every message box gets; Ok by default, set to Yes, No or Cancel by the closing
    // tests.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Every message box in the order shown; an empty vector means the action ran silently.
    std::vector<Shown> shown;
};

// Ends every line, the last included, with CRLF before converting, so {"a", "b"} becomes
// "a\r\nb\r\n" in CP1251, which is the form the editor writes.
std::string Cp1251Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return kolvar::model::Utf8ToCp1251(text);
}

// Parameter values print as bytes or raw text; the case index names them instead.
struct CaseNumberName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        // The index follows the Values order, so the first case listed is Case0.
        return "Case" + std::to_string(info.index);
    }
};
// Passed as the name generator to the parameterised suites below.
constexpr CaseNumberName CaseNumber;

TEST(ProfilnikWindow, CarriesTheNamedControlsAndStartsWithOneProfile)
{
    Editor editor;
    EXPECT_EQ(editor.form.objectName(), "MainForm");
    EXPECT_NE(editor.form.findChild<QWidget*>("PanelUp"), nullptr);
    EXPECT_NE(editor.form.findChild<QStatusBar*>("stBar"), nullptr);
    // ASSERT rather than EXPECT because every later check goes through Grid(), which must be the
    // table named sgSort.
    ASSERT_EQ(editor.form.findChild<QTableWidget*>("sgSort"), editor.form.Grid());
    for (const char* name : {"menuNewFile", "menuOpenFile", "menuSaveFile", "menuExit", "menuAddRow",
                             "menuDelRow", "menuClearTable", "menuAbout", "menuAdd", "menuDel", "menuClear"})
        EXPECT_NE(editor.form.findChild<QAction*>(name), nullptr) << name;
    // One number column, one name column, five values and eleven geometry columns make 18.
    EXPECT_EQ(editor.form.Grid()->columnCount(), 18);
    // The same titles as Kolvar's catalog grid, the web thickness with a Latin "t", then the
    // geometry columns in the catalog file's order.
    const QStringList titles{"№",     "Элемент", "q,кг/м", "Jx,см4", "Wx,см3", "Sx,см3", "tст,мм",
                             "h,мм",  "b,мм",    "tf,мм",  "R,мм",   "A,см2",  "Iy,см4", "Wy,см3",
                             "iy,см", "ix,см",   "It,см4", "Iw,см6"};
    for (int column = 0; column < 18; ++column) {
        const QTableWidgetItem* title = editor.form.Grid()->horizontalHeaderItem(column);
        ASSERT_NE(title, nullptr) << column;
        EXPECT_EQ(title->text(), titles[column]) << column;
    }
    EXPECT_EQ(editor.form.ProfileCount(), 1);
    // The fresh window's status has two spaces before the count; after a row is added or deleted
    // it has one (see the row tests).
    EXPECT_EQ(editor.form.StatusText(), "Количество элементов =  1");
}

TEST(ProfilnikWindow, NameEditsFollowThePanelWidth)
{
    Editor editor;
    auto* panel = editor.form.findChild<QWidget*>("PanelUp");
    editor.form.show();
    // Shrinking to 300 as well as growing to 800 shows the edits track the panel both ways,
    // staying 16 pixels narrower.
    for (int width : {497, 300, 800}) {
        editor.form.resize(width, 448);
        ASSERT_EQ(panel->width(), width);
        EXPECT_EQ(editor.form.NameRus()->width(), width - 16);
        EXPECT_EQ(editor.form.NameEng()->width(), width - 16);
    }
}

TEST(ProfilnikSave, NewCatalogSavedAtOnceGivesTheExactLines)
{
    Editor editor;
    // An untouched new catalog: the two default names, a count of 1, the "Name" line, a header of
    // only the five value columns, and the default profile with five 1s.
    EXPECT_EQ(editor.Save("new.srt"),
              Cp1251Lines({"Мой сортамент", "My dimension", "1", "Name", "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm",
                           "Мой Элемент", "1\t1\t1\t1\t1"}));
    // Saving to a fresh path asks nothing and reports nothing.
    EXPECT_TRUE(editor.shown.empty());
}

// separator is the user's decimal separator for the case, typed is the cell text, and written is
// what must reach the file.
struct NumberCase {
    char separator;
    const char* typed;
    const char* written;
};

class ProfilnikSaveNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProfilnikSaveNumbers, AreWrittenWithAPointAndFourDecimals)
{
    // Created before the Editor, so the form is built and saves while the case's separator is
    // held.
    const kolvar::model::ScopedDecimalSeparator separator(GetParam().separator);
    Editor editor;
    // Column 2 is q and column 6 the web thickness, the first and last of the five values; Jx, Wx
    // and Sx keep the default 1.
    editor.Type(0, 2, GetParam().typed);
    editor.Type(0, 6, GetParam().typed);
    const std::string bytes = editor.Save("numbers.srt");
    // With written "21.5" the last line must be "21.5\t1\t1\t1\t21.5\r\n".
    const std::string line = std::string(GetParam().written) + "\t1\t1\t1\t" + GetParam().written + "\r\n";
    // Keeps substr from being called with a position past the start of a short file.
    ASSERT_GE(bytes.size(), line.size());
    EXPECT_EQ(bytes.substr(bytes.size() - line.size()), line);
}

INSTANTIATE_TEST_SUITE_P(Cells, ProfilnikSaveNumbers,
                         ::testing::Values(NumberCase{',', "21,5", "21.5"}, NumberCase{',', "12,34567", "12.3457"},
                                           NumberCase{'.', "21.5", "21.5"}, NumberCase{'.', "12.34567", "12.3457"},
                                           NumberCase{',', " -0,00005 ", "0"}, NumberCase{',', "1,5E3", "1500"}),
                         CaseNumber);

struct BadCellCase {
    // Counted from 1 because the error message counts rows that way.
    int row;      // profile row, from 1
    // Counted from 0, and the message shows the column index unchanged.
    int column;   // from 0
    const char* typed;
};

class ProfilnikSaveBadCell : public ::testing::TestWithParam<BadCellCase> {};

TEST_P(ProfilnikSaveBadCell, SelectsTheCellAndLeavesTheOldFileAlone)
{
    // With a comma as the separator, the case typed "1.5" is not a number.
    const kolvar::model::ScopedDecimalSeparator separator(',');
    Editor editor;
    // An existing catalog under the same name the save will use; it must survive the failed save
    // untouched.
    const std::filesystem::path old = editor.folder.Write("old.srt", "the previous catalog\r\n");
    editor.Fill(3);
    editor.Type(GetParam().row - 1, GetParam().column, GetParam().typed);
    editor.Save("old.srt");

    EXPECT_EQ(ReadBytes(old), "the previous catalog\r\n");
    // Exactly one entry in the folder means the failed save left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(editor.folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // The rejected cell becomes the current cell, so the user lands on it.
    EXPECT_EQ(editor.form.Grid()->currentRow(), GetParam().row - 1);
    EXPECT_EQ(editor.form.Grid()->currentColumn(), GetParam().column);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0].Icon, QMessageBox::Critical);
    // For BadCellCase{2, 4, "1.5"} the message names row 2 and column 4.
    EXPECT_EQ(editor.shown[0].Text, QStringLiteral("Ошибка сохранения файла сортамента!\n\nДанные в строке %1 в "
                                                   "столбце %2\nневозможно конвертировать в числовое значение!")
                                        .arg(GetParam().row)
                                        .arg(GetParam().column));
}

INSTANTIATE_TEST_SUITE_P(Cells, ProfilnikSaveBadCell,
                         ::testing::Values(BadCellCase{1, 2, ""}, BadCellCase{3, 6, "   "},
                                           BadCellCase{2, 4, "1.5"}, BadCellCase{2, 3, "12,3,4"},
                                           BadCellCase{3, 5, "abc"},
                                           // A geometry number may be empty, never negative or text.
                                           BadCellCase{2, 9, "-1"}, BadCellCase{1, 17, "x"}),
                         CaseNumber);

// The parameter is the row, counted from 1, at which an empty profile is inserted among three
// filled ones.
class ProfilnikSaveInsertedRow : public ::testing::TestWithParam<int> {};

TEST_P(ProfilnikSaveInsertedRow, FailsAtItsFirstNumberCell)
{
    Editor editor;
    // The bytes of the untouched new catalog; the later failed save must leave them as they are.
    const std::string good = editor.Save("cat.srt");
    editor.Fill(3);
    editor.form.Grid()->setCurrentCell(GetParam() - 1, 1);
    // The new row is inserted at the current row and pushes the filled rows down, so its empty q
    // cell in column 2 is the first bad number.
    editor.form.menuAddClick();
    // Save reads the same path back, so equality shows the file still holds the first save.
    EXPECT_EQ(editor.Save("cat.srt"), good);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_TRUE(editor.shown[0].Text.contains(QStringLiteral("в строке %1 в столбце 2").arg(GetParam())))
        << editor.shown[0].Text.toStdString();
    EXPECT_EQ(editor.form.Grid()->currentRow(), GetParam() - 1);
    EXPECT_EQ(editor.form.Grid()->currentColumn(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfilnikSaveInsertedRow, ::testing::Values(1, 2, 3));

TEST(ProfilnikSave, NumberColumnIsNeverWritten)
{
    Editor editor;
    editor.Fill(2);
    // Column 0 holds anything, even text; the file is written without it, and reading it back
    // still gives two profiles in grid order.
    editor.Type(0, 0, "zz");
    editor.Type(1, 0, "7");
    const auto read = kolvar::design::ReadCatalogFile(editor.Save("n.srt"), kolvar::design::NameLine::English);
    ASSERT_EQ(read.Status, kolvar::design::CatalogReadStatus::Loaded);
    ASSERT_EQ(read.File.Profiles.size(), 2u);
    EXPECT_EQ(read.File.Profiles[0].Name, "P1");
    EXPECT_EQ(read.File.Profiles[1].Name, "P2");
}

TEST(ProfilnikClose, AsksEveryTimeAndSavesOnYes)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool closed;
        bool saved;
    };
    // Cancel keeps the window and writes nothing, No closes without saving, and Yes saves to
    // savePath and then closes.
    for (const Case& c : {Case{QMessageBox::Cancel, false, false}, Case{QMessageBox::No, true, false},
                          Case{QMessageBox::Yes, true, true}}) {
        Editor editor;
        editor.form.show();
        editor.answer = c.answer;
        editor.savePath = QString::fromStdString((editor.folder.Path() / "closing.srt").string());
        EXPECT_EQ(editor.form.close(), c.closed);
        // The question appears even for an untouched new catalog, exactly once per close.
        ASSERT_EQ(editor.shown.size(), 1u);
        EXPECT_EQ(editor.shown[0].Icon, QMessageBox::Warning);
        EXPECT_EQ(editor.shown[0].Text, "Сохранить исходные данные?");
        EXPECT_EQ(std::filesystem::exists(editor.folder.Path() / "closing.srt"), c.saved);
    }
}

TEST(ProfilnikRows, DeletingTheOnlyRowEmptiesItAndKeepsTheStatus)
{
    Editor editor;
    editor.Fill(2);
    // The first delete leaves one row, and the status is rebuilt with a single space before the
    // count.
    editor.form.menuDelClick();
    const QString status = editor.form.StatusText();
    EXPECT_EQ(status, "Количество элементов = 1");
    // Deleting the last remaining row does not remove it: the number resets to 1, columns 1 to 6
    // are cleared, and the status stays as it was.
    editor.form.menuDelClick();
    ASSERT_EQ(editor.form.ProfileCount(), 1);
    EXPECT_EQ(editor.Cell(0, 0), "1");
    for (int column = 1; column < 7; ++column)
        EXPECT_EQ(editor.Cell(0, column), "") << column;
    EXPECT_EQ(editor.form.StatusText(), status);
}

TEST(ProfilnikRows, NumberColumnIsRenumberedByInsertionsAndDeletions)
{
    struct Step {
        bool insert;
        int currentRow; // from 0
        std::vector<const char*> numbers;
        std::vector<const char*> names;
    };
    Editor editor;
    editor.Fill(3);
    // Letters in the number column show which rows get renumbered.
    editor.Type(0, 0, "a");
    editor.Type(1, 0, "b");
    editor.Type(2, 0, "c");
    const std::vector<Step> steps{
        {true, 1, {"a", "2", "3", "4"}, {"P1", "", "P2", "P3"}},
        {true, 0, {"1", "2", "3", "4", "5"}, {"", "P1", "", "P2", "P3"}},
        {false, 2, {"1", "2", "3", "4"}, {"", "P1", "P2", "P3"}},
        {false, 3, {"1", "2", "3"}, {"", "P1", "P2"}},
        {false, 0, {"1", "2"}, {"P1", "P2"}},
    };
    for (const Step& step : steps) {
        editor.form.Grid()->setCurrentCell(step.currentRow, 1);
        // Both handlers act on the current row set on the line above.
        step.insert ? editor.form.menuAddClick() : editor.form.menuDelClick();
        ASSERT_EQ(editor.form.ProfileCount(), static_cast<int>(step.numbers.size()));
        for (std::size_t row = 0; row < step.numbers.size(); ++row) {
            EXPECT_EQ(editor.Cell(static_cast<int>(row), 0), step.numbers[row]) << row;
            EXPECT_EQ(editor.Cell(static_cast<int>(row), 1), step.names[row]) << row;
        }
        EXPECT_EQ(editor.form.StatusText(), QStringLiteral("Количество элементов = %1").arg(step.numbers.size()));
        // After a step the current row is the one acted on, or the last row if that one no longer
        // exists.
        EXPECT_EQ(editor.form.Grid()->currentRow(), std::min<int>(step.currentRow, step.numbers.size() - 1));
    }
}

TEST(ProfilnikRows, TextBeingTypedMovesWithItsRow)
{
    Editor editor;
    editor.Fill(2);
    QTableWidget* grid = editor.form.Grid();
    grid->setCurrentCell(1, 1);
    grid->editItem(grid->item(1, 1));
    // The cell editor opened by editItem is a QLineEdit inside the viewport; its text has not yet
    // reached the item.
    auto* typing = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(typing, nullptr);
    typing->setText("typed");
    // Text still in the open editor is committed before the rows shift, so it moves down to row 2
    // with its row instead of staying at row 1.
    editor.form.menuAddClick();
    EXPECT_EQ(editor.Cell(2, 1), "typed");
    EXPECT_EQ(editor.Cell(1, 1), "");
}

class ProfilnikOpenNotACatalog : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfilnikOpenNotACatalog, StartsANewCatalog)
{
    Editor editor;
    // Three filled rows beforehand make the reset to a one-profile catalog visible.
    editor.Fill(3);
    editor.openPath = QString::fromStdString(
        editor.folder.Write("odd.srt", kolvar::model::Utf8ToCp1251(GetParam())).string());
    editor.form.menuOpenFileClick();
    // Each rejected file resets the window to the defaults of a new catalog, without any message
    // box.
    EXPECT_EQ(editor.form.NameRus()->text(), "Мой сортамент");
    EXPECT_EQ(editor.form.NameEng()->text(), "My dimension");
    ASSERT_EQ(editor.form.ProfileCount(), 1);
    EXPECT_EQ(editor.Cell(0, 1), "Мой Элемент");
    EXPECT_EQ(editor.form.StatusText(), "Количество элементов =  1");
    EXPECT_TRUE(editor.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfilnikOpenNotACatalog,
    ::testing::Values("Рус\r\nEng\r\n0\r\nName\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\r\n",
                      "Рус\r\n\r\n2\r\nName\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\r\nA\r\n1\t2\t3\t4\t5\r\nB\r\n1\t2\t3\t4\t5\r\n",
                      "Рус\r\nEng\r\n-3\r\n", "Рус\r\nEng\r\nмного\r\n", ""),
    CaseNumber);

TEST(ProfilnikOpen, ShowsNumbersWithTheUsersSeparatorAndKeepsRowsBeforeABadNumber)
{
    // The file uses points, so a comma separator checks that cells are shown in the user's form.
    const kolvar::model::ScopedDecimalSeparator separator(',');
    Editor editor;
    editor.openPath = QString::fromStdString(
        editor.folder
            .Write("bad.srt", kolvar::model::Utf8ToCp1251("Рус\r\nEng\r\n3\r\nName\r\nq\r\nA\r\n1.5\t2\t3\t4\t12.34567\r\n"
                                                        "B\r\n1,5\t2\t3\t4\t5\r\nC\r\n1\t2\t3\t4\t5\r\n"))
            .string());
    editor.form.menuOpenFileClick();
    EXPECT_EQ(editor.form.NameRus()->text(), "Рус");
    // The grid still has the three rows the count declares; the rows from B onward stay empty
    // apart from their numbers.
    ASSERT_EQ(editor.form.ProfileCount(), 3);
    EXPECT_EQ(editor.Cell(0, 1), "A");
    EXPECT_EQ(editor.Cell(0, 2), "1,5");
    // 12.34567 from the file is shown rounded to four decimals with the user's comma.
    EXPECT_EQ(editor.Cell(0, 6), "12,3457");
    EXPECT_EQ(editor.Cell(1, 1), "");
    EXPECT_EQ(editor.Cell(2, 0), "3");
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0].Icon, QMessageBox::Critical);
    // The error names the profile where reading stopped.
    EXPECT_TRUE(editor.shown[0].Text.contains("B")) << editor.shown[0].Text.toStdString();
}

// The geometry columns: shown, edited, left empty for "no data", and saved after the five.
TEST(ProfilnikGeometry, ShownEditedAndSaved)
{
    const kolvar::model::ScopedDecimalSeparator separator(',');
    Editor editor;
    editor.openPath = QString::fromStdString(
        editor.folder
            .Write("full.srt", Cp1251Lines({"Двутавры", "I-beams", "1", "Name",
                                            "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tR,mm\t"
                                            "A,cm2\tIy,cm4\tWy,cm3\tiy,cm\tix,cm\tIt,cm4\tIw,cm6",
                                            "30", "36.5\t7080\t472\t268\t6.5\t300\t135\t10.2\t12\t46.5\t337\t"
                                                  "49.9\t2.69\t12.3\t16.74\t68104"}))
            .string());
    editor.form.menuOpenFileClick();
    ASSERT_TRUE(editor.shown.empty());
    EXPECT_EQ(editor.Cell(0, 7), "300");
    // Geometry values are shown with the user's comma, as the five value columns are.
    EXPECT_EQ(editor.Cell(0, 9), "10,2");
    EXPECT_EQ(editor.Cell(0, 17), "68104");
    editor.Type(0, 9, "10,5");
    // The cleared Iw cell is written as "-" in the saved line below, while the edited tf becomes
    // 10.5 with a point.
    editor.Type(0, 17, "");
    EXPECT_EQ(editor.Save("edited.srt"),
              Cp1251Lines({"Двутавры", "I-beams", "1", "Name",
                           "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tR,mm\t"
                           "A,cm2\tIy,cm4\tWy,cm3\tiy,cm\tix,cm\tIt,cm4\tIw,cm6",
                           "30", "36.5\t7080\t472\t268\t6.5\t300\t135\t10.5\t12\t46.5\t337\t"
                                 "49.9\t2.69\t12.3\t16.74\t-"}));
    EXPECT_TRUE(editor.shown.empty());
}

class ProfilnikShippedCatalog : public ::testing::TestWithParam<char> {};

TEST_P(ProfilnikShippedCatalog, OpenThenSaveGivesTheSameBytes)
{
    // Each separator gets its own run, so a round trip under either separator must keep the bytes.
    const kolvar::model::ScopedDecimalSeparator separator(GetParam());
    int files = 0;
    // Every file in the shipped catalog folder is copied into a fresh temporary folder, opened
    // from there, and saved again.
    for (const auto& entry : std::filesystem::directory_iterator(KOLVAR_SHIPPED_SORTAMENT)) {
        Editor editor;
        const std::string original = ReadBytes(entry.path());
        editor.openPath =
            QString::fromStdString(editor.folder.Write(entry.path().filename().string(), original).string());
        editor.form.menuOpenFileClick();
        // The save must reproduce the file byte for byte, and no message may appear.
        EXPECT_EQ(editor.Save("again.srt"), original) << entry.path();
        EXPECT_TRUE(editor.shown.empty()) << entry.path();
        ++files;
    }
    // Fails if the folder is empty, which would otherwise pass with no files checked.
    EXPECT_GT(files, 0);
}

INSTANTIATE_TEST_SUITE_P(Separators, ProfilnikShippedCatalog, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             // Parameters print as characters, so the cases are named Comma and
                             // Point instead.
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });

} // namespace

// A file whose count promises far more profiles than it holds: the grid gets rows for what
// the file has, not for what the count promises, and the shortfall is reported as before.
TEST(ProfilnikOpen, ADamagedCountGetsRowsOnlyForWhatTheFileHolds)
{
    // %1 is the declared count; QString::arg fills it in for each case.
    const std::string header = "Рус\r\nEng\r\n%1\r\nName\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\r\n";
    const struct {
        const char* name;
        std::string tail; // after the header
        int count;
        int rows;
    } cases[] = {
        {"one profile of three hundred thousand", "A\r\n1\t2\t3\t4\t5\r\n", 300000, 1},
        {"a name without numbers at the end", "A\r\n1\t2\t3\t4\t5\r\nB\r\n", 2000000000, 2},
        {"nothing after the header", "", 5000000, 1},
        {"an honest count", "A\r\n1\t2\t3\t4\t5\r\nB\r\n1\t2\t3\t4\t5\r\n", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        const QString text = QString::fromStdString(header).arg(c.count) + QString::fromStdString(c.tail);
        editor.openPath = QString::fromStdString(
            editor.folder.Write("damaged.srt", kolvar::model::Utf8ToCp1251(text.toStdString())).string());
        editor.form.menuOpenFileClick();
        ASSERT_EQ(editor.form.ProfileCount(), c.rows);
        EXPECT_EQ(editor.form.StatusText(), QStringLiteral("Количество элементов = %1").arg(c.rows));
        // The last row's number equals the row count, which shows renumbering stopped at what was
        // read.
        EXPECT_EQ(editor.Cell(c.rows - 1, 0), QString::number(c.rows));
        // Any mismatch between declared and read profiles shows one Critical box naming the file;
        // an honest count shows none.
        const bool shortfall = c.rows != c.count;
        ASSERT_EQ(editor.shown.size(), shortfall ? 1u : 0u);
        if (shortfall) {
            EXPECT_EQ(editor.shown[0].Icon, QMessageBox::Critical);
            EXPECT_TRUE(editor.shown[0].Text.contains("damaged.srt")) << editor.shown[0].Text.toStdString();
        }
    }
}

// "Да" to the closing question closes the window only when the catalog was saved: a bad
// cell, a cancelled dialog or a failed write keep the window and what was typed.
TEST(ProfilnikClose, ASaveThatDoesNotHappenKeepsTheWindow)
{
    const struct {
        const char* name;
        bool badCell;
        bool cancelDialog;
        bool unwritable;
    } saves[] = {{"a bad cell", true, false, false},
                 {"dialog cancelled", false, true, false},
                 {"the write fails", false, false, true}};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        Editor editor;
        editor.form.show();
        editor.Fill(2);
        // Row 2, column 3 (Wx) gets text, which makes the save fail before any file is written.
        if (s.badCell)
            editor.Type(1, 3, "x");
        editor.answer = QMessageBox::Yes;
        // The subfolder does not exist, so writing there fails.
        const std::filesystem::path target = s.unwritable ? editor.folder.Path() / "no-such-folder" / "c.srt"
                                                          : editor.folder.Path() / "closing.srt";
        // An empty path stands for a dialog the user cancelled.
        editor.savePath = s.cancelDialog ? QString() : QString::fromStdString(target.string());
        // The answer Yes asks for a save; since none happens, close() refuses and the typed P2 in
        // row 2 survives.
        EXPECT_FALSE(editor.form.close());
        EXPECT_TRUE(editor.form.isVisible());
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(editor.Cell(1, 1), "P2");
    }
}

// After "Добавить строку" (Ctrl+U) the new empty row is the current and the only selected one.
TEST(ProfilnikRows, TheAddedRowIsTheHighlightedOne)
{
    Editor editor;
    editor.form.show();
    // Ctrl+U reaches the shortcut only while the window is active, so the test waits for
    // activation before sending the key.
    QApplication::setActiveWindow(&editor.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.form));
    editor.Fill(3);
    QTableWidget* grid = editor.form.Grid();
    // The current cell is row 1, column 2, so the insert happens at row 1 and P2 moves down to row
    // 2.
    grid->setCurrentCell(1, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_U, Qt::ControlModifier);
    ASSERT_EQ(editor.form.ProfileCount(), 4);
    EXPECT_EQ(editor.Cell(1, 1), "");
    EXPECT_EQ(editor.Cell(2, 1), "P2");
    EXPECT_EQ(grid->currentRow(), 1);
    const QList<QTableWidgetItem*> selected = grid->selectedItems();
    ASSERT_FALSE(selected.isEmpty());
    // Every selected item lies in the new row, so no cell from the old current row stays selected.
    for (const QTableWidgetItem* item : selected)
        EXPECT_EQ(item->row(), 1) << item->column();
}

// The editor's questions and dialogs speak Russian, Qt's standard buttons included.
TEST(ProfilnikWindow, QuestionsHaveRussianButtons)
{
    const std::filesystem::path translations =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    // Skips instead of failing where Qt's Russian translation file is absent.
    if (!std::filesystem::exists(translations / "qtbase_ru.qm"))
        GTEST_SKIP() << "Qt's translations are not installed (" << translations << ")";
    ASSERT_TRUE(kolvar::qt_shared::InstallQtTranslation(kolvar::profilnik::kInterfaceLanguage));
    TempFolder folder;
    // A bare form without the Editor hooks shows real message boxes.
    TMainForm form(folder.Path()); // the window's own message boxes
    form.show();
    QStringList buttons;
    // The zero-delay timer fires inside the modal box's own event loop while close() waits, reads
    // the button texts, and answers Cancel.
    QTimer::singleShot(0, &form, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no box is showing, the list stays empty and the comparison below fails.
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::Cancel)->click();
    });
    // Cancel keeps the window, so close() returns false.
    EXPECT_FALSE(form.close());
    // Sorted, so the check does not depend on how the platform orders the buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Да", "&Нет", "Отмена"}));
    kolvar::qt_shared::InstallQtTranslation(0);
}
