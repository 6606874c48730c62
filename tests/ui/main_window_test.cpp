#include "ui/main_window.h"

#include "window_entries.h"
#include "lcf_writer.h"
#include "localisation/lcf.h"
#include "model/codepage.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"
#include "qt_application.h"
#include "temp_folder.h"
#include "ui/calc_form.h"
#include "ui/calculator_edit.h"
#include "ui/help_window.h"
#include "scoped_environment.h"
#include "ui/desktop_open.h"
#include "qt_shared/file_dialog.h"
#include "ui/hint_form.h"
#include "ui/material_page.h"
#include "ui/options_grid.h"
#include "ui/rich_text_pane.h"
#include "ui/pointer_handlers.h"
#include "ui/scheme_pictures.h"
#include "ui/status_bar.h"

#include "session/results.h"
#include "session/task_changes.h"
#include "girder.h"
#include "model/texts.h"
#include "model/file_io.h"
#include "model/format.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sstream>
#include <QProcess>

#include <algorithm>
#include <map>
#include <cstring>
#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLibraryInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace kolvar::ui {
namespace {

namespace fs = std::filesystem;

KOLVAR_QT_APPLICATION_FOR_TESTS;

// A program folder of its own: the program file, the catalogs and the language file.
struct MainWindow : ::testing::Test {
    MainWindow()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        if (fs::exists(KOLVAR_LANGUAGE_FILE))
            fs::copy_file(KOLVAR_LANGUAGE_FILE, folder.Path() / "kolvar.lcf");
        else
            folder.Write("kolvar.lcf", "");
        fs::copy(KOLVAR_HELP_FOLDER, folder.Path() / "help", fs::copy_options::recursive);
        fs::copy_file(KOLVAR_TIPS_FILE, folder.Path() / "kolvar.hnt");
        program = folder.Path() / "kolvar";
    }
    std::unique_ptr<TMainForm> Start()
    {
        // Modal windows (the tips) never block a test: they are recorded, and `onModal`
        // may work them.
        auto form = std::make_unique<TMainForm>(MainFormEnvironment{
            program, arguments, &box,
            [this](const std::string& suggested) {
                suggestions.push_back(suggested);
                return savePath;
            },
            [this] { return openPath; }, [this](const fs::path& file) { opened.push_back(file); },
            [this](QDialog& dialog) {
                modals.push_back(dialog.objectName().toStdString());
                if (onModal)
                    onModal(dialog);
                return dialog.result();
            }});
        created = form->FormCreate();
        return form;
    }
    fs::path Settings() const { return folder.Path() / "kolvar.ini"; }

    testing::TempFolder folder;
    fs::path program;
    std::vector<std::string> arguments;
    state::ScriptedMessageBox box;
    std::optional<fs::path> savePath, openPath;
    std::vector<std::string> suggestions; // what the save dialogs offered
    std::vector<fs::path> opened; // documents the program asked the desktop to open
    std::vector<std::string> modals; // object names of the modal windows run
    std::function<void(QDialog&)> onModal;
    bool created = false;
};

std::vector<std::string> ConsoleLines(const TMainForm& form)
{
    std::vector<std::string> lines;
    const std::string text = form.Console().PlainText();
    for (const std::string& line : state::SplitPaneLines(text))
        lines.push_back(line.substr(line.find("] - ") == std::string::npos ? 0 : line.find("] - ") + 4));
    return lines;
}

TEST_F(MainWindow, FirstStartWithoutSettings)
{
    auto form = Start();
    ASSERT_TRUE(created);
    const std::vector<std::string> lines = ConsoleLines(*form);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Error reading INI-file " + Settings().string());
    EXPECT_EQ(lines[1], "- INI-file not found \"" + Settings().string() + "\".");
    EXPECT_EQ(lines[2], "INI-file deleted. ");
    for (const std::string& line : lines)
        EXPECT_NE(line, "Reading INI-file...");
    EXPECT_EQ(form->Session().Document.Units.ForceUnit.Name, "kN");
    EXPECT_EQ(form->Session().Document.Units.LengthUnit.Name, "m");
    EXPECT_EQ(form->Session().State.Lang, 1049);
    EXPECT_EQ(form->StatusBarWidget().PanelText(1), "Усилия в [kN]");
    EXPECT_EQ(form->StatusBarWidget().PanelText(2), "Расстояния в [m]");
    EXPECT_EQ(form->StatusBarWidget().PanelText(3), "L = 6 m");
    EXPECT_EQ(form->windowTitle().toStdString(),
              "Kolvar - " + model::GetVersionString("FileVersion") + " \"none\"");

    // Closing an unchanged task asks nothing and writes the settings file.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(box.Asked().empty());
    const std::string text = model::Cp1251ToUtf8(testing::ReadBytes(Settings()));
    EXPECT_EQ(text.rfind("Kolvar\r\nINI-file\r\nDo not modify!\r\nРуками не править!\r\nNigcht fershteien!\r\n\r\nVersion=", 0), 0u);
    EXPECT_NE(text.find("\r\nLang=1049\r\n"), std::string::npos);
}

TEST_F(MainWindow, SettingsOfAnotherVersionAreReplaced)
{
    folder.Write("kolvar.ini", "Kolvar\r\nINI-file\r\n\r\nVersion=0.0.1\r\nLeft=10\r\n");
    auto form = Start();
    const std::vector<std::string> lines = ConsoleLines(*form);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Reading INI-file...");
    EXPECT_EQ(lines[1], "Error reading INI-file " + Settings().string());
    EXPECT_EQ(lines[2], "Wrong INI-file version.");
    EXPECT_FALSE(fs::exists(Settings()));
}

TEST_F(MainWindow, WithoutTheLanguageFileTheProgramEnds)
{
    fs::remove(folder.Path() / "kolvar.lcf");
    auto form = Start();
    EXPECT_FALSE(created);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text,
              "Language file \"" + (folder.Path() / "kolvar.lcf").string() + "\" not found. Programm terminated...");
    EXPECT_EQ(box.Asked()[0].Flags, 4112);
}

TEST_F(MainWindow, FunctionKeysCycleThePages)
{
    auto form = Start();
    form->show();
    QTabWidget& pages = form->PageControl();
    QTabWidget& diagrams = form->PageControlEpur();
    pages.setCurrentIndex(3);
    QTest::keyClick(form.get(), Qt::Key_F4);
    EXPECT_EQ(pages.currentIndex(), 0);
    QTest::keyClick(form.get(), Qt::Key_F4);
    EXPECT_EQ(pages.currentIndex(), 1);

    EXPECT_EQ(diagrams.currentIndex(), 7); // the report at start
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(diagrams.currentIndex(), 0);
    diagrams.setCurrentIndex(6);
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(diagrams.currentIndex(), 0);
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(diagrams.currentIndex(), 1);
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(diagrams.currentIndex(), 7);
    box.Answer(state::IDNO);
}

TEST_F(MainWindow, OptionsGridAppliesAndRefuses)
{
    auto form = Start();
    model::TaskDocument& doc = form->Session().Document;
    doc.Supports.Add("2,5");
    doc.AppendLoadRow({2, "10", {"0", "6"}});
    form->Console().Clear();

    EXPECT_TRUE(form->Options().Commit(6, "mm")); // row 7: the length unit
    QApplication::processEvents();
    EXPECT_EQ(doc.Supports.Items(), std::vector<std::string>{"2500"});
    EXPECT_EQ(doc.LoadRows[0].Caption, "0.01");
    EXPECT_EQ(form->StatusBarWidget().PanelText(2), "Расстояния в [mm]");
    EXPECT_EQ(form->Options().item(6, 1)->text(), "mm");

    EXPECT_FALSE(form->Options().Commit(1, "0")); // row 2: step 1 … 1000
    EXPECT_EQ(form->Options().item(1, 1)->text(), "0"); // kept as typed
    EXPECT_EQ(form->Session().Options.StepZShow, 100);
    const std::vector<std::string> lines = ConsoleLines(*form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ошибка! Значение в диапазоне: 1 < x < 1000!"), lines.end());
}

TEST_F(MainWindow, ClosingAChangedTaskAsks)
{
    auto form = Start();
    form->show();
    form->Session().State.IsDataChanged = true;
    box.Answer(state::IDCANCEL);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box.Asked().back().Text, "Сохранить исходные данные?");
    EXPECT_EQ(box.Asked().back().Flags, 563);
    EXPECT_FALSE(fs::exists(Settings()));

    savePath = folder.Path() / "task.kolvar";
    box.Answer(state::IDYES);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(fs::exists(*savePath));
    EXPECT_TRUE(fs::exists(Settings()));
}

TEST_F(MainWindow, OnlyKolvarFilesAreTakenFromADrop)
{
    auto form = Start();
    session::Session task;
    task.State.AppName = "Kolvar";
    task.State.AppVersion = model::GetVersionString("FileVersion");
    task.Document.L = 7000;
    const std::string bytes = storage::WriteTaskFile(task.Document, task.State);
    form->DropFile(folder.Write("task.KOLVAR", bytes));
    EXPECT_EQ(form->Session().State.DataFileName, "none");
    EXPECT_EQ(form->Session().Document.L, 6000);

    const fs::path good = folder.Write("task.kolvar", bytes);
    form->Session().State.IsDataChanged = true;
    box.Answer(state::IDNO);
    form->DropFile(good);
    EXPECT_EQ(box.Asked().back().Text, "Сохранить текущую задачу?");
    EXPECT_EQ(form->Session().State.DataFileName, good.string());
    EXPECT_EQ(form->Session().Document.L, 7000);
    EXPECT_EQ(form->StatusBarWidget().PanelText(3), "L = 7 m");
}

TEST_F(MainWindow, ALanguageWithWrongSpecifiersCannotStopATaskFromLoading)
{
    // "%d" where the program gives the file name: the translations are not used, the task
    // loads and the console says so in the built-in words.
    auto form = Start();
    lcfbuild::LangSource source;
    source.languages = {{1049, 1251, true}, {1033, 1252, false}};
    source.texts[64983] = {{1033, "Task file %d read."}};
    source.texts[64984] = {{1033, "Cannot read file %d!"}};
    testing::TempFolder languageFolder;
    const fs::path language = languageFolder.Write("hostile.lcf", lcfbuild::WriteLcf(source));
    ASSERT_EQ(localisation::LoadLanguageFile(language, 1033), 1);
    session::Session task;
    task.State.AppName = "Kolvar";
    task.State.AppVersion = model::GetVersionString("FileVersion");
    task.Document.L = 7000;
    const fs::path file = folder.Write("task.kolvar", storage::WriteTaskFile(task.Document, task.State));
    form->DropFile(file);
    localisation::UnloadLanguageFile();
    EXPECT_EQ(form->Session().Document.L, 7000);
    const std::vector<std::string> lines = ConsoleLines(*form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Файл данных \"" + file.string() + "\" успешно прочитан."),
              lines.end());
}

TEST_F(MainWindow, CommandLineFileOpensAtFirstActivation)
{
    session::Session task;
    task.State.AppName = "Kolvar";
    task.State.AppVersion = model::GetVersionString("FileVersion");
    task.Document.L = 8000;
    arguments = {folder.Write("start.kolvar", storage::WriteTaskFile(task.Document, task.State)).string()};
    auto form = Start();
    EXPECT_EQ(form->Session().Document.L, 6000);
    form->FormActivate();
    EXPECT_EQ(form->Session().Document.L, 8000);
    form->FormActivate(); // only once
    EXPECT_EQ(form->Session().State.DataFileName, arguments[0]);
}

TEST_F(MainWindow, SaveThenOpenGivesTheSameTaskAndReport)
{
    arguments = {std::string(KOLVAR_EXAMPLES) + "/gerber_cantilever.kolvar"};
    auto form = Start();
    form->FormActivate();
    form->Session().DateTimeNow = [] { return std::string("13.12.2026 10:00:00"); };
    session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
    const model::TaskDocument original = form->Session().Document;
    const std::string report = form->Report().PlainText();
    ASSERT_TRUE(form->Session().Result.Calculated);

    savePath = folder.Path() / "saved.kolvar";
    form->Action("mainMenuSaveData")->trigger();
    ASSERT_TRUE(fs::exists(*savePath));
    EXPECT_FALSE(form->Session().State.IsDataChanged);

    // Something else in between, then the saved task again.
    form->Session().Document.L = 4000;
    form->Session().Document.Supports.Clear();
    session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
    openPath = savePath;
    form->Session().State.IsDataChanged = false;
    form->Action("mainMenuOpenData")->trigger();
    EXPECT_EQ(form->Session().Document, original);
    EXPECT_EQ(form->Report().PlainText(), report);
    EXPECT_EQ(form->windowTitle().toStdString().find(savePath->string()) != std::string::npos, true);
}

// The export dialogs refuse the task file as their output, also after the overwrite question
// was answered yes; the task stays as saved.
TEST_F(MainWindow, AnExportDialogCannotReplaceTheTask)
{
    auto form = Start();
    form->FormActivate();
    session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
    savePath = folder.Path() / "saved.kolvar";
    form->Action("mainMenuSaveData")->trigger();
    const std::string task = testing::ReadBytes(*savePath);
    ASSERT_FALSE(task.empty());
    for (const char* action : {"mainMenuSaveHTML", "mainMenuWord", "mainMenuSavePDF"}) {
        box.Answer(state::IDYES); // replace the existing file?
        form->Action(action)->trigger();
        EXPECT_EQ(testing::ReadBytes(*savePath), task) << action;
        EXPECT_NE(ConsoleLines(*form).back().find(savePath->string()), std::string::npos) << action;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainWindow, PictureControlsLiveAsLongAsTheirItems)
{
    auto form = Start();
    model::TaskDocument& doc = form->Session().Document;
    doc.Supports.Add("2");
    doc.Hinges.Add("4");
    doc.AppendLoadRow({0, "-10", {"3", "-"}});
    doc.AppendLoadRow({1, "5", {"1,5", "-"}});
    doc.AppendLoadRow({2, "-1", {"0", "6"}}); // a distributed load has no picture
    session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
    auto pictures = form->SchemeView().findChildren<TImageM*>();
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_EQ(pictures[0]->Img, TImg::iOpora);
    EXPECT_EQ(pictures[0]->Coord, 2000);
    EXPECT_EQ(pictures[1]->Img, TImg::iSharnir);
    EXPECT_EQ(pictures[2]->Img, TImg::iForce);
    EXPECT_EQ(pictures[2]->Value, -10);
    EXPECT_EQ(pictures[3]->Img, TImg::iMoment);
    EXPECT_EQ(pictures[3]->Coord, 1500);

    doc.Supports.Clear();
    doc.RemoveLoadRow(0);
    session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pictures = form->SchemeView().findChildren<TImageM*>();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0]->Img, TImg::iSharnir);
    EXPECT_EQ(pictures[1]->Img, TImg::iMoment);
}

TEST_F(MainWindow, HelpOpensOnItsContentsAndOnTopics)
{
    auto form = Start();
    form->Action("mainMenuCallHelp")->trigger();
    auto* help = form->findChild<HelpWindow*>("HelpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Содержание"));
    help->Show("html\\table_of_loads");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Таблица нагрузок"));
    help->Show("no_such_topic");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("не найден"));
}

TEST_F(MainWindow, HelpSpeaksTheInterfaceLanguageAndFallsBackToRussian)
{
    // Every Russian page has its English one.
    for (const fs::directory_entry& page : fs::directory_iterator(folder.Path() / "help/html")) {
        if (page.path().extension() == ".html") {
            EXPECT_TRUE(fs::is_regular_file(folder.Path() / "help/en/html" / page.path().filename())) << page.path();
        }
    }
    // One English page taken away: its topic shows the Russian page.
    fs::remove(folder.Path() / "help/en/html/gt.html");

    auto form = Start();
    ASSERT_TRUE(created);
    ASSERT_EQ(localisation::LoadLanguageFile(folder.Path() / "kolvar.lcf", 1033), 1);
    form->Action("mainMenuCallHelp")->trigger();
    auto* help = form->findChild<HelpWindow*>("HelpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Contents")) << help->Browser()->toPlainText().toStdString();
    help->Show("html\\table_of_loads");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("The table of loads"));
    help->Show("html\\gt");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Коэффициент условий работы"));

    // Back in Russian, the same window shows the Russian pages.
    localisation::UnloadLanguageFile();
    help->Show("html\\table_of_loads");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Таблица нагрузок"));
}

// The converter opens modally from its menu item; what it does stays in its own texts,
// the clipboard and the console.
// The starting task is the first state of the history: settings, the first catalog profile.
TEST_F(MainWindow, StartUpBeginsTheHistoryWithTheStartingTask)
{
    auto form = Start();
    ASSERT_TRUE(created);
    const session::Session& s = form->Session();
    EXPECT_FALSE(s.History.CanUndo());
    EXPECT_FALSE(s.State.IsDataChanged);
    ASSERT_FALSE(s.AllSort.empty());
    EXPECT_EQ(s.SortamentRow, 1);
    EXPECT_EQ(s.Document.Section.Name, s.AllSort[0].Sort[0].Name);
    EXPECT_EQ(s.Document.Section.SortName, s.AllSort[0].Name);
    EXPECT_FALSE(s.Report.Lines().empty());
}

TEST_F(MainWindow, TheShortReportIsASettingNotAnEditOfTheTask)
{
    auto form = Start();
    form->FormActivate();
    const std::size_t whole = form->Session().Report.Lines().size();
    QAction* mode = form->Action("mainMenuReportShortLong");
    ASSERT_NE(mode, nullptr);
    mode->trigger();
    EXPECT_TRUE(form->Session().Options.ShortReport);
    EXPECT_LT(form->Session().Report.Lines().size(), whole);
    EXPECT_FALSE(form->Session().State.IsDataChanged);
    EXPECT_FALSE(form->Session().History.CanUndo());
    mode->trigger();
    EXPECT_FALSE(form->Session().Options.ShortReport);
    EXPECT_EQ(form->Session().Report.Lines().size(), whole);
}

TEST_F(MainWindow, TheConverterLeavesTheTaskAlone)
{
    auto form = Start();
    form->FormActivate();
    const model::TaskDocument before = form->Session().Document;
    QAction* convert = form->Action("mainMenuConvert");
    ASSERT_NE(convert, nullptr);
    EXPECT_TRUE(convert->isEnabled());
    EXPECT_EQ(convert->text(), "&Конвертер величин");
    bool shownModal = false;
    QTimer::singleShot(0, form.get(), [&] {
        auto* calc = form->findChild<TCalcForm*>();
        ASSERT_NE(calc, nullptr);
        shownModal = calc->isVisible() && calc->isModal() && QApplication::activeModalWidget() == calc;
        calc->Value()->setText("7");
        QTest::mouseClick(calc->StaticText(), Qt::LeftButton);
        QTest::mouseClick(calc->CloseButton(), Qt::LeftButton);
    });
    convert->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(form->findChild<TCalcForm*>()->isVisible());
    EXPECT_EQ(ConsoleLines(*form).back(), "Результат скопирован в буфер обмена.");
    EXPECT_EQ(form->Session().Document, before);
    EXPECT_FALSE(form->Session().State.IsDataChanged);
    EXPECT_FALSE(form->Session().History.CanUndo());
}


TEST_F(MainWindow, TheEditMenuUndoesAndRedoesEveryChangeByName)
{
    auto form = Start();
    form->FormActivate();
    form->show();
    QApplication::setActiveWindow(form.get());
    QAction* undo = form->Action("mainMenuUndo");
    QAction* redo = form->Action("mainMenuRedo");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), "&Отменить");
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    const std::string emptyReport = form->Report().PlainText();

    session::Session& session = form->Session();
    ASSERT_TRUE(session::ApplyChange(session,
                                    {session::ChangeKind::AddLoad,
                                     [](session::TaskState& s) {
                                         s.Document.AppendLoadRow({0, "-10", {"3", "-"}});
                                         return std::string();
                                     }},
                                    form->Messages())
                    .Changed);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Отменить: добавление нагрузки");
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_NE(form->Report().PlainText(), emptyReport);
    EXPECT_EQ(form->SchemeView().findChildren<TImageM*>().size(), 1);

    // Ctrl+Z from the window, then the menu item; then the redo.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(session.Document.LoadRows.empty());
    EXPECT_FALSE(session.State.IsDataChanged) << "back at the state of start-up";
    EXPECT_EQ(form->Report().PlainText(), emptyReport);
    EXPECT_EQ(redo->text(), "&Повторить: добавление нагрузки");
    EXPECT_FALSE(undo->isEnabled());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->SchemeView().findChildren<TImageM*>().size(), 0);

    redo->trigger();
    EXPECT_EQ(session.Document.LoadRows.size(), 1u);
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(MainWindow, CtrlZAfterAddingALoadUndoesTheAddUntilTheFieldIsTypedInto)
{
    auto form = Start();
    form->FormActivate();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->PageControl().setCurrentIndex(2);
    session::Session& session = form->Session();
    auto* value = form->findChild<TCalculatorCombo*>("calccmbValueN");
    auto* begin = form->findChild<TCalculatorCombo*>("calccmbBegin");
    auto* add = form->findChild<QPushButton*>("btSetValue");
    ASSERT_TRUE(value && begin && add);
    const auto typeInto = [](TCalculatorCombo* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    const auto keyToFocus = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    };
    typeInto(begin, "2");
    typeInto(value, "10");
    add->click();
    ASSERT_EQ(session.Document.LoadRows.size(), 1u);
    ASSERT_EQ(QApplication::focusWidget(), value);
    keyToFocus(Qt::Key_Z);
    EXPECT_TRUE(session.Document.LoadRows.empty()) << "Ctrl+Z undid the field's text instead";
    EXPECT_EQ(value->text(), "10");
    keyToFocus(Qt::Key_Y);
    EXPECT_EQ(session.Document.LoadRows.size(), 1u);

    // Typed into since: Ctrl+Z is the field's again.
    QTest::keyClicks(value, "5");
    keyToFocus(Qt::Key_Z);
    EXPECT_EQ(session.Document.LoadRows.size(), 1u);
}

// "Да" to the save question, and then the save does not happen: the window, the task and
// its unsaved changes stay, whichever command asked.
TEST_F(MainWindow, ASaveThatDoesNotHappenKeepsTheTask)
{
    const fs::path other = folder.Write("other.kolvar", "");
    const fs::path existing = folder.Write("existing.kolvar", "old");
    fs::create_directory(folder.Path() / "folder.kolvar");
    enum class Save { Cancelled, OverwriteDeclined, WriteFails };
    const struct {
        const char* name;
        Save save;
    } saves[] = {{"dialog cancelled", Save::Cancelled},
                 {"overwrite declined", Save::OverwriteDeclined},
                 {"write fails", Save::WriteFails}};
    const struct {
        const char* name;
        std::function<bool(TMainForm&)> run; // true when the window is still open
    } commands[] = {
        {"close", [](TMainForm& f) { return !f.close(); }},
        {"open", [&](TMainForm& f) {
             openPath = other;
             f.Action("mainMenuOpenData")->trigger();
             return true;
         }},
        {"drop", [&](TMainForm& f) {
             f.DropFile(other);
             return true;
         }},
    };
    for (const auto& command : commands)
        for (const auto& s : saves) {
            SCOPED_TRACE(std::string(command.name) + ", " + s.name);
            auto form = Start();
            form->FormActivate();
            form->show();
            ASSERT_TRUE(session::ApplyChange(form->Session(),
                                            {session::ChangeKind::Progib,
                                             [](session::TaskState& t) {
                                                 t.Document.Progib = 400;
                                                 return std::string();
                                             }},
                                            form->Messages())
                            .Changed);
            box.Answer(state::IDYES); // save the changes
            savePath = s.save == Save::Cancelled ? std::nullopt
                       : s.save == Save::WriteFails ? std::optional(folder.Path() / "folder.kolvar")
                                                    : std::optional(existing);
            if (s.save != Save::Cancelled)
                box.Answer(s.save == Save::WriteFails ? state::IDYES : state::IDNO); // replace?
            EXPECT_TRUE(command.run(*form));
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->Session().Document.Progib, 400);
            EXPECT_TRUE(form->Session().State.IsDataChanged);
            EXPECT_EQ(form->Session().State.DataFileName, "none");
            EXPECT_EQ(testing::ReadBytes(existing), "old");
            const std::vector<std::string> lines = ConsoleLines(*form);
            for (const std::string& line : lines)
                EXPECT_EQ(line.find("сохранён"), std::string::npos) << line;
            form->Session().State.IsDataChanged = false; // let the fixture close it
        }
}

// The files of a folder with their sizes and change times.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& folder)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

TEST_F(MainWindow, ExportsAskBeforeReplacingAndOfferToOpen)
{
    using model::Txt;
    arguments = {std::string(KOLVAR_EXAMPLES) + "/simple_beam.kolvar"};
    auto form = Start();
    form->FormActivate();
    ASSERT_TRUE(form->Session().Result.Calculated);
    EXPECT_EQ(form->Action("mainMenuSaveHTML")->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_EQ(form->Action("mainMenuWord")->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(form->Action("mainMenuSavePDF")->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(form->Action("mainMenuWord")->text().toStdString(), "&Экспорт в Word (.docx)");

    // A name without extension gets ".htm"; the page is written and may be viewed.
    savePath = folder.Path() / "result";
    box.Answer(state::IDNO);
    form->Action("mainMenuSaveHTML")->trigger();
    const fs::path page = folder.Path() / "result.htm";
    ASSERT_TRUE(fs::is_regular_file(page));
    EXPECT_EQ(Listing(folder.Path() / "result.files").size(), 8u);
    ASSERT_FALSE(box.Asked().empty());
    EXPECT_EQ(box.Asked().back().Text, model::Format(Txt(64972), {"result.htm"}));
    EXPECT_EQ(box.Asked().back().Flags, 36);
    EXPECT_EQ(ConsoleLines(*form).back(), model::Format(Txt(64971), {page.string()}));
    EXPECT_EQ(form->Session().State.LastResult, folder.Path().string() + "/");
    EXPECT_TRUE(opened.empty());

    // Declining to replace leaves the page and its pictures as they were.
    model::WriteFileReplacing(page, "old page", "x");
    const auto before = Listing(folder.Path() / "result.files");
    const std::size_t asked = box.Asked().size();
    savePath = page;
    box.Answer(state::IDNO);
    form->Action("mainMenuSaveHTML")->trigger();
    ASSERT_EQ(box.Asked().size(), asked + 1);
    EXPECT_EQ(box.Asked().back().Text, model::Format(Txt(64978), {"result.htm"}));
    EXPECT_EQ(box.Asked().back().Flags, 308);
    EXPECT_EQ(model::ReadFileBytes(page), "old page");
    EXPECT_EQ(Listing(folder.Path() / "result.files"), before);

    // Cancelling the dialog writes nothing; the word-processor document is opened on Yes.
    savePath.reset();
    form->Action("mainMenuWord")->trigger();
    EXPECT_EQ(box.Asked().size(), asked + 1);
    savePath = folder.Path() / "result.docx";
    box.Answer(state::IDYES);
    form->Action("mainMenuWord")->trigger();
    EXPECT_TRUE(fs::is_regular_file(*savePath));
    EXPECT_EQ(opened, std::vector<fs::path>{*savePath});

    savePath = folder.Path() / "result.pdf";
    box.Answer(state::IDYES);
    form->Action("mainMenuSavePDF")->trigger();
    EXPECT_EQ(model::ReadFileBytes(*savePath).value_or("").substr(0, 5), "%PDF-");
    EXPECT_EQ(opened.size(), 2u);
}

// Child processes of this program that have ended but were not reaped.
int Zombies()
{
    int n = 0;
    const std::string self = std::to_string(::getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string stat = model::ReadFileBytes(entry.path() / "stat").value_or("");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string state, parent;
        fields >> state >> parent;
        n += state == "Z" && parent == self ? 1 : 0;
    }
    return n;
}

TEST(OpenWithDesktop, SaysWhenNoProgramOpensTheFileAndLeavesNoZombie)
{
    testing::TempFolder bin;
    const fs::path document = bin.Write("page.htm", "<p>x</p>");
    const testing::ScopedEnvironment path("PATH", bin.Path().c_str());
    struct Case {
        const char* name;
        const char* opener; // the script of a fake xdg-open; none: there is none
        bool fails;
        const char* why;
    };
    const Case cases[] = {
        {"a program opens it", "#!/bin/sh\nexit 0\n", false, ""},
        {"xdg-open finds none", "#!/bin/sh\necho \"w3m: not found\" >&2\necho \"no method available\" >&2\nexit 3\n",
         true, "no method available"},
        {"no xdg-open", nullptr, true, "xdg-open"},
    };
    for (const Case& c : cases) {
        fs::remove(bin.Path() / "xdg-open");
        if (c.opener) {
            bin.Write("xdg-open", c.opener);
            fs::permissions(bin.Path() / "xdg-open", fs::perms::owner_all);
        }
        QObject owner;
        std::vector<std::string> failures;
        OpenWithDesktop(document, owner, [&failures](const std::string& why) { failures.push_back(why); });
        // The opener ends by itself; the window goes on meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(owner.findChildren<QProcess*>().isEmpty(), 5000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(failures.size(), c.fails ? 1u : 0u) << c.name;
        if (c.fails && !failures.empty()) {
            EXPECT_EQ(failures[0], c.why) << c.name;
        }
        EXPECT_EQ(Zombies(), 0) << c.name;
    }
}

TEST(DialogStartFolder, LastUsedThenTheTasksFolderThenDocuments)
{
    testing::TempFolder folder;
    const fs::path program = folder.Path() / "lib" / "kolvar", last = folder.Path() / "last",
                   tasks = folder.Path() / "tasks", documents = folder.Path() / "Documents";
    for (const fs::path& f : {program, last, tasks, documents})
        fs::create_directories(f);
    const std::string task = (tasks / "beam.kolvar").string();
    struct Case {
        const char* name;
        std::string lastUsed, taskFile;
        fs::path start;
    };
    const Case cases[] = {
        {"last used", last.string(), task, last},
        {"last used with a slash", last.string() + "/", task, last.string() + "/"},
        {"the task's folder", "", task, tasks},
        {"the program's folder is never offered", program.string() + "/", task, tasks},
        {"a folder gone since", (folder.Path() / "gone").string(), task, tasks},
        {"no task file: documents", program.string(), "none", documents},
        {"nothing at all", "", "none", documents},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qt_shared::DialogStartFolder(c.lastUsed, c.taskFile, program, documents), c.start) << c.name;
}

TEST_F(MainWindow, SaveAndExportDialogsStartInTheUsersFoldersWithTheTasksName)
{
    // As installed: the settings point the dialogs at the program folder.
    fs::create_directories(folder.Path() / "tasks");
    fs::copy_file(std::string(KOLVAR_EXAMPLES) + "/simple_beam.kolvar", folder.Path() / "tasks" / "beam.kolvar");
    auto form = Start();
    form->FormActivate();
    state::ProgramState& st = form->Session().State;
    st.LastData = st.LastResult = program.parent_path().string() + "/";
    const std::string name = fs::path(storage::SuggestedTaskFileName(st, storage::TodayText())).filename().string();

    form->Action("mainMenuSaveHTML")->trigger();
    form->Action("mainMenuSaveData")->trigger();
    ASSERT_EQ(suggestions.size(), 2u);
    EXPECT_EQ(suggestions[0], (qt_shared::DocumentsFolder() / (name + ".htm")).string());
    EXPECT_EQ(suggestions[1], (qt_shared::DocumentsFolder() / name).string());

    openPath = folder.Path() / "tasks" / "beam.kolvar";
    form->Action("mainMenuOpenData")->trigger();
    ASSERT_EQ(st.DataFileName, openPath->string());
    st.LastResult = program.parent_path().string() + "/";
    for (const char* action : {"mainMenuSaveHTML", "mainMenuWord", "mainMenuSavePDF"})
        form->Action(action)->trigger();
    const fs::path tasks = folder.Path() / "tasks";
    EXPECT_EQ(std::vector<std::string>(suggestions.begin() + 2, suggestions.end()),
              (std::vector<std::string>{(tasks / "beam.htm").string(), (tasks / "beam.docx").string(),
                                        (tasks / "beam.pdf").string()}));

    // After an export, its folder is the one last used.
    fs::create_directories(folder.Path() / "out");
    savePath = folder.Path() / "out" / "page.htm";
    box.Answer(state::IDNO);
    form->Action("mainMenuSaveHTML")->trigger();
    savePath.reset();
    form->Action("mainMenuSavePDF")->trigger();
    EXPECT_EQ(fs::path(suggestions.back()), folder.Path() / "out" / "beam.pdf");
}

// The name and version come from the build, whatever the program file is called: the
// example tasks open and a saved task records "Kolvar - <version>". Only another name
// than "kolvar" (in any letter case) gets the renamed-program warning.
TEST_F(MainWindow, ARenamedProgramKeepsItsNameAndVersion)
{
    const std::string version = model::GetVersionString("FileVersion");
    ASSERT_FALSE(version.empty());
    const struct {
        const char* file;
        bool warned;
    } names[] = {{"kolvar", false}, {"Kolvar", false}, {"KOLVAR", false}, {"beam", true}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.file);
        program = folder.Path() / n.file;
        if (!fs::exists(fs::path(program).replace_extension(".lcf")))
            fs::copy_file(folder.Path() / "kolvar.lcf", fs::path(program).replace_extension(".lcf"));
        arguments = {std::string(KOLVAR_EXAMPLES) + "/simple_beam.kolvar"};
        auto form = Start();
        ASSERT_TRUE(created);
        EXPECT_EQ(form->Session().State.AppName, "Kolvar");
        EXPECT_EQ(form->Session().State.AppVersion, version);
        EXPECT_EQ(form->windowTitle().toStdString(), "Kolvar - " + version + " \"none\"");
        form->FormActivate();
        EXPECT_EQ(form->Session().State.DataFileName, arguments[0]) << "the example is no other version";
        EXPECT_EQ(form->Console().PlainText().find("Программа переименована") != std::string::npos, n.warned);
        if (n.warned) {
            EXPECT_NE(form->Console().PlainText().find("Переименуйте программу обратно в kolvar!"),
                      std::string::npos);
        }

        savePath = folder.Path() / (std::string(n.file) + "-saved.kolvar");
        form->Action("mainMenuSaveData")->trigger();
        const std::string saved = testing::ReadBytes(*savePath);
        EXPECT_EQ(saved.substr(0, saved.find("\r\n", 25) + 2),
                  "//Do not manual modify!\r\n//Kolvar - " + version + "\r\n");
    }
}

// Hovering a control keeps the nine panels and writes its long hint into the last one;
// leaving it empties that panel. A menu item's hint goes there too.
TEST_F(MainWindow, HintsGoToTheLastPanelAndThePanelsStay)
{
    auto form = Start();
    form->FormActivate();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->PageControl().setCurrentIndex(1);
    StatusBar& bar = form->StatusBarWidget();
    const QString units = bar.PanelText(1);
    ASSERT_FALSE(units.isEmpty());
    auto* button = form->findChild<QWidget*>("btSetOpora");
    ASSERT_NE(button, nullptr);

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(bar.PanelText(StatusBar::kPanelCount - 1), "Установить новую промежуточную опору на балку");
    EXPECT_EQ(bar.PanelText(1), units);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.PanelText(StatusBar::kPanelCount - 1), "");

    QAction* undo = form->Action("mainMenuUndo");
    undo->showStatusText(form->menuBar());
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.PanelText(StatusBar::kPanelCount - 1).isEmpty());
    EXPECT_EQ(bar.PanelText(StatusBar::kPanelCount - 1), undo->statusTip());
}

// F4, F5 and F6 give the keyboard focus to what they show, so typing goes there.
TEST_F(MainWindow, FunctionKeysMoveTheFocusToWhatTheyShow)
{
    auto form = Start();
    form->FormActivate();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTabWidget& pages = form->PageControl();
    QTabWidget& diagrams = form->PageControlEpur();
    pages.setCurrentIndex(0);
    form->Report().setFocus();

    QTest::keyClick(form.get(), Qt::Key_F4);
    ASSERT_EQ(pages.currentIndex(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), "calccmbL");
    QTest::keyClicks(focus, "9");
    EXPECT_EQ(static_cast<QLineEdit*>(focus)->text(), "9") << "the length was selected: typing replaced it";

    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_F5, 0}, {Qt::Key_F5, 1}, {Qt::Key_F6, 7}};
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        ASSERT_EQ(diagrams.currentIndex(), s.page);
        QWidget* shown = diagrams.currentWidget();
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == shown || shown->isAncestorOf(focus)) << s.page << ": " << focus->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), &form->Report());
    box.Answer(state::IDNO);
}

// Qt's standard buttons and dialogs speak the interface language: Russian with the
// built-in texts, English with the English language of the language file.
TEST_F(MainWindow, StandardButtonsSpeakTheInterfaceLanguage)
{
    const fs::path translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    if (!fs::exists(translations / "qtbase_ru.qm"))
        GTEST_SKIP() << "Qt's translations are not installed (" << translations << ")";
    const struct {
        int lang;
        const char* yes;
        const char* cancel;
    } languages[] = {{1049, "&Да", "Отмена"}, {1033, "&Yes", "Cancel"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang);
        {
            auto form = Start(); // writes a settings file on closing, which the next start reads
            EXPECT_TRUE(form->close());
        }
        std::string settings = testing::ReadBytes(Settings());
        const std::size_t at = settings.find("\r\nLang=") + 7;
        settings.replace(at, settings.find("\r\n", at) - at, std::to_string(l.lang));
        folder.Write("kolvar.ini", settings);

        auto form = Start();
        ASSERT_EQ(form->Session().State.Lang, l.lang);
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().toStdString(), l.yes);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), l.cancel);
    }
    QDialogButtonBox afterwards(QDialogButtonBox::Cancel);
    EXPECT_EQ(afterwards.button(QDialogButtonBox::Cancel)->text(), "Cancel") << "the window took its translation along";
}


// The window suits the screens engineers use (1366 × 768, and 1920 × 1080 at 150 %, which
// is 1280 × 720): a modest minimum size; pages that scroll instead of overlapping; at the
// default size the catalog grid with room for several profiles and the catalog and option
// names whole.
TEST_F(MainWindow, FitsSmallScreensAndShowsNamesWhole)
{
    auto form = Start();
    form->FormActivate();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QSize minimum = form->minimumSizeHint().expandedTo(form->minimumSize());
    EXPECT_LE(minimum.width(), 800);
    EXPECT_LE(minimum.height(), 560);

    QTabWidget& pages = form->PageControl();
    const auto pageArea = [&pages](int i) { return qobject_cast<QScrollArea*>(pages.widget(i)); };
    form->resize(minimum);
    for (int i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        pages.setCurrentIndex(i);
        QApplication::processEvents();
        QScrollArea* area = pageArea(i);
        ASSERT_NE(area, nullptr);
        const QWidget* page = area->widget();
        EXPECT_GE(page->height(), page->minimumSizeHint().height()) << "the panels would overlap";
        EXPECT_GE(page->width(), page->minimumSizeHint().width());
        EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    }

    form->resize(917, 766);
    pages.setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_FALSE(pageArea(3)->verticalScrollBar()->isVisible()) << "the material page fits";
    auto* grid = form->findChild<QTableWidget*>("sgSortament");
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->rowCount(), 10);
    EXPECT_GE(grid->viewport()->height() / grid->rowHeight(0), 7);
    // The stability group is a tab of the material page; both flanges on braces (their brace
    // rows shown) still leave the page without a scroll bar.
    auto* stability = pageArea(3)->widget()->findChild<QGroupBox*>("CollapsePanelStability");
    ASSERT_NE(stability, nullptr);
    for (const char* name : {"cbBracingTop", "cbBracingBottom"}) {
        auto* kind = stability->findChild<QComboBox*>(name);
        ASSERT_NE(kind, nullptr) << name;
        kind->setCurrentIndex(2);
    }
    auto* tabs = form->findChild<QTabWidget*>("tabsSortament");
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(tabs->count() - 1);
    QApplication::processEvents();
    EXPECT_TRUE(stability->isVisible());
    EXPECT_TRUE(stability->findChild<QWidget*>("lbBracesBottom")->isVisibleTo(stability));
    EXPECT_FALSE(pageArea(3)->verticalScrollBar()->isVisible()) << "the material page fits with braces";
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    // Every tab's title is shown whole, none behind the tab bar's scroll arrows.
    const QTabBar* tabBar = tabs->tabBar();
    EXPECT_LE(tabBar->tabRect(tabBar->count() - 1).right(), tabBar->width()) << "the last tab is cut off";
    for (const QToolButton* arrow : tabBar->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible()) << "the tab bar scrolls";

    auto* catalogs = form->findChild<QComboBox*>("cbSortament");
    ASSERT_NE(catalogs, nullptr);
    ASSERT_GT(catalogs->count(), 1);
    QStyleOptionComboBox option;
    option.initFrom(catalogs);
    const int shown = catalogs->style()
                          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, catalogs)
                          .width();
    for (int i = 0; i < catalogs->count(); ++i)
        EXPECT_GE(shown, catalogs->fontMetrics().horizontalAdvance(catalogs->itemText(i)))
            << catalogs->itemText(i).toStdString();

    pages.setCurrentIndex(0);
    QApplication::processEvents();
    OptionsGrid& options = form->Options();
    ASSERT_EQ(options.rowCount(), 12);
    for (int row = 0; row < options.rowCount(); ++row) {
        const QTableWidgetItem* name = options.item(row, 0);
        const QTableWidgetItem* value = options.item(row, 1);
        // The name follows its icon.
        EXPECT_GE(options.columnWidth(0), options.fontMetrics().horizontalAdvance(name->text()) + 16)
            << name->text().toStdString();
        EXPECT_GE(options.columnWidth(1), options.fontMetrics().horizontalAdvance(value->text()))
            << value->text().toStdString();
    }
    EXPECT_FALSE(options.horizontalScrollBar()->isVisible());
    box.Answer(state::IDNO);
}

// A restored window place that does not fit the screen is brought onto it.
TEST_F(MainWindow, ARestoredPlaceIsClampedToTheScreen)
{
    {
        auto form = Start(); // its closing writes the settings file
        EXPECT_TRUE(form->close());
    }
    std::string settings = testing::ReadBytes(Settings());
    for (const auto& [key, value] : {std::pair{"Left", "-900"}, std::pair{"Top", "5000"},
                                     std::pair{"Width", "4000"}, std::pair{"Height", "3000"}}) {
        const std::size_t at = settings.find(std::string("\r\n") + key + "=") + std::strlen(key) + 3;
        settings.replace(at, settings.find("\r\n", at) - at, value);
    }
    folder.Write("kolvar.ini", settings);
    auto form = Start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(form->pos(), form->size());
    EXPECT_TRUE(available.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                           << place.height();
    EXPECT_EQ(place.size(), available.size()) << "as large as the screen allows";

    const struct {
        QRect wanted;
        QRect placed;
    } cases[] = {
        {{100, 50, 917, 766}, {100, 0, 917, 720}},     // taller than the screen
        {{1000, 100, 917, 600}, {363, 100, 917, 600}}, // off the right edge
        {{-50, -20, 200, 100}, {0, 0, 640, 480}},      // smaller than the minimum
        {{10, 10, 800, 600}, {10, 10, 800, 600}},      // fits: stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampedToScreen(c.wanted, {640, 480}, {0, 0, 1280, 720}), c.placed) << c.wanted.x();
}

// The tips: at the first activation of a window on the screen while "IsShowHint" is "true",
// and from the menu; the check box decides about the next start, and no task change comes of it.
TEST_F(MainWindow, TipsAtStartAndFromTheMenuKeepTheCheckBoxInTheSettings)
{
    const auto closeWithBox = [this](bool checked) {
        onModal = [checked](QDialog& dialog) {
            dialog.show();
            dialog.findChild<QCheckBox*>("cbShowNextTime")->setChecked(checked);
            QTest::mouseClick(dialog.findChild<QPushButton*>("btClose"), Qt::LeftButton);
        };
    };
    {
        auto form = Start(); // no settings file: "IsShowHint" is "true"
        form->FormActivate();
        EXPECT_TRUE(modals.empty()) << "a window never shown has no tips over it";
    }
    std::string shownTip;
    {
        auto form = Start();
        form->show();
        closeWithBox(false);
        onModal = [inner = onModal, &shownTip](QDialog& dialog) {
            inner(dialog);
            shownTip = dialog.findChild<QLabel*>("stTip")->text().toStdString();
        };
        form->FormActivate();
        EXPECT_EQ(modals, std::vector<std::string>{"HintForm"});
        EXPECT_EQ(form->Session().State.IsShowHint, "false");
        EXPECT_FALSE(form->Session().State.IsDataChanged);
        EXPECT_FALSE(form->Session().History.UndoKind().has_value());
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(shownTip.rfind("Начните с", 0), 0u) << "tip 0 of the shipped file: " << shownTip;
    EXPECT_NE(testing::ReadBytes(Settings()).find("\r\nIsShowHint=false\r\n"), std::string::npos);

    // Started in English with the tips off: none at start; the menu shows English tips, also
    // after the language has changed, and a checked box turns them on again.
    std::string settings = testing::ReadBytes(Settings());
    const std::size_t at = settings.find("\r\nLang=") + 7;
    settings.replace(at, settings.find("\r\n", at) - at, "1033");
    folder.Write("kolvar.ini", settings);
    modals.clear();
    auto form = Start();
    form->show();
    form->FormActivate();
    EXPECT_TRUE(modals.empty());
    QAction* item = form->Action("mainMenuShowHint");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    form->Session().State.Lang = 1049;
    closeWithBox(true);
    onModal = [inner = onModal, &shownTip](QDialog& dialog) {
        inner(dialog);
        shownTip = dialog.findChild<QLabel*>("stTip")->text().toStdString();
    };
    item->trigger();
    EXPECT_EQ(modals, std::vector<std::string>{"HintForm"});
    EXPECT_EQ(shownTip.rfind("Start with", 0), 0u) << shownTip;
    EXPECT_EQ(form->Session().State.IsShowHint, "true");
    EXPECT_FALSE(form->Session().State.IsDataChanged);
}

// The texts built from numbered texts follow the language in force once the window sets
// them again, and go back to the built-in ones.
TEST_F(MainWindow, RelabelTextsFollowTheLanguage)
{
    auto form = Start();
    ASSERT_TRUE(created);
    ASSERT_EQ(localisation::LoadLanguageFile(folder.Path() / "kolvar.lcf", 1033), 1);
    form->RelabelTexts();
    EXPECT_EQ(form->PageControl().tabToolTip(1), "Supports and hinges");
    EXPECT_EQ(form->Material().Grid()->horizontalHeaderItem(1)->text(), "Profile");
    EXPECT_EQ(form->Action("mainMenuEdit")->text(), "&Edit");
    EXPECT_EQ(form->Action("mainMenuUndo")->statusTip(), "Undo the last change of the task (Ctrl+Z)");
    const auto* labelOpora = form->findChild<QLabel*>("labelOpora");
    ASSERT_NE(labelOpora, nullptr);
    EXPECT_EQ(labelOpora->text(), "Positions of intermediate supports, m");
    EXPECT_EQ(form->findChild<QLabel*>("labelValueN")->text(), "Value, kN");

    localisation::UnloadLanguageFile();
    form->RelabelTexts();
    EXPECT_EQ(form->PageControl().tabToolTip(1), "Опоры и шарниры");
    EXPECT_EQ(form->Material().Grid()->horizontalHeaderItem(1)->text(), "Элемент");
    EXPECT_EQ(form->Action("mainMenuEdit")->text(), "&Правка");
}

// An English window value keeps the "short|long" split of a hint and the accelerator of a
// caption where the built-in Russian text has them.
TEST_F(MainWindow, EnglishWindowEntriesKeepHintSplitsAndAccelerators)
{
    auto form = Start();
    ASSERT_TRUE(created);
    const int checked = testing::CheckWindowEntries(
        KOLVAR_LANG_SOURCE, {{"TMAINFORM", form.get()},
                             {"TEDITFMQFORM", form->findChild<QWidget*>("EditFMQForm")},
                             {"TALLEPURFORM", form->findChild<QWidget*>("AllEpurForm")}});
    EXPECT_GT(checked, 100);
}

// Runs the window's event loop until the session's result is the task's (at most 60 s).
bool WaitForResult(TMainForm& form)
{
    QElapsedTimer waited;
    waited.start();
    while (form.Session().ResultPending() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return !form.Session().ResultPending();
}

// A girder large enough for its runs to go off the window's thread: 300 spans, 3000 forces.
model::TaskDocument LargeGirder()
{
    testing::Girder girder(300 * 3000, testing::Hg, testing::Hg);
    for (int span = 1; span < 300; ++span)
        girder.Support(span * 3000);
    for (int i = 0; i < 3000; ++i)
        girder.Force(i * 300 + 150, -1 - i % 7);
    return girder.Doc();
}

// The change point returns to the event loop before a large task's run ends: input is handled
// while the result is pending, the panes keep the earlier result greyed no longer than the run,
// and the views show the result of the newest change once it arrives.
TEST_F(MainWindow, ALargeTasksRunLeavesTheWindowAnsweringAndShowsTheNewestResult)
{
    auto form = Start();
    session::Session& session = form->Session();
    session.DateTimeNow = [] { return std::string("13.12.2026 10:00:00"); };
    (void)session::StartTask(session, {LargeGirder()}, form->Messages());
    ASSERT_TRUE(WaitForResult(*form));
    ASSERT_TRUE(session.Result.Calculated);
    const std::string firstReport = form->Report().PlainText();
    ASSERT_EQ(firstReport, session.Report.Text());

    form->btOYAxisClick();
    bool pendingWhileAnswering = false;
    QMetaObject::invokeMethod(
        form.get(), [&] { pendingWhileAnswering = session.ResultPending(); }, Qt::QueuedConnection);
    EXPECT_TRUE(session.ResultPending());
    EXPECT_NE(session.Result.FSgn, session.Document.FSgn); // the shown result is the earlier task's
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_TRUE(form->Action("mainMenuUndo")->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(form->Report().PlainText(), firstReport);
    // A picture of the shown result names its item by index: it takes no move now (a task this
    // large has its pictures drawn by the scheme view: no control each).
    EXPECT_TRUE(SchemePictures(form->SchemeView()).empty());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->SchemeView().repaint(); // places the pictures
    DrawnSchemePictures* drawn = DrawnPictures(form->SchemeView());
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->Items.front().Visible);
    const model::TaskDocument turned = session.Document;
    const QPoint point = drawn->Items.front().Place + QPoint(8, 10);
    const std::optional<std::size_t> under = drawn->At(point);
    ASSERT_TRUE(under);
    QTest::mousePress(&form->SchemeView(), Qt::LeftButton, {}, point);
    QTest::mouseMove(&form->SchemeView(), point + QPoint(40, 0));
    QTest::mouseRelease(&form->SchemeView(), Qt::LeftButton, {}, point + QPoint(40, 0));
    EXPECT_EQ(form->Pointer().SelectedDrawnPicture(), under);
    QTest::keyClick(&form->SchemeView(), Qt::Key_Right);
    EXPECT_EQ(session.Document, turned);
    EXPECT_EQ(session.History.UndoKind(), session::ChangeKind::OyTurn);

    ASSERT_TRUE(WaitForResult(*form));
    EXPECT_TRUE(pendingWhileAnswering);
    EXPECT_EQ(session.Result.FSgn, session.Document.FSgn);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->Report().isEnabled());
    EXPECT_FALSE(form->StatusBarWidget().Progress()->isVisible());
    // What a run at once of the same task gives.
    session::Session reference = session::DetachedCopy(session);
    state::RecordingPane console, report;
    state::Messages messages(console, report);
    session::RunResults(reference, messages, false);
    EXPECT_EQ(form->Report().PlainText(), reference.Report.Text());
    EXPECT_NE(form->Report().PlainText(), firstReport);

    // Two turns and an undo in a row: the result of the last state, the first one again.
    form->btOYAxisClick();
    form->btOYAxisClick();
    form->Action("mainMenuUndo")->trigger();
    ASSERT_TRUE(WaitForResult(*form));
    EXPECT_EQ(session.Result.FSgn, session.Document.FSgn);
    EXPECT_EQ(form->Report().PlainText(), firstReport);

    // A language switch while a run reads the texts: the result that comes is in the new language.
    if (fs::exists(KOLVAR_LANGUAGE_FILE)) {
        form->btOYAxisClick();
        ASSERT_TRUE(session.ResultPending());
        auto* languages = form->findChild<QComboBox*>("cbLanguage");
        ASSERT_NE(languages, nullptr);
        languages->setCurrentIndex(languages->findData(1033));
        ASSERT_TRUE(WaitForResult(*form));
        session::Session english = session::DetachedCopy(session);
        session::RunResults(english, messages, false);
        EXPECT_EQ(form->Report().PlainText(), english.Report.Text());
        EXPECT_NE(form->Report().PlainText(), reference.Report.Text());
        languages->setCurrentIndex(languages->findData(1049));
        ASSERT_TRUE(WaitForResult(*form));
    }

    // A window closed while a run is on its thread waits for it and goes.
    form->btOYAxisClick();
    ASSERT_TRUE(session.ResultPending());
    form.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kolvar::ui
