#include "ui/main_window.h"

#include "model/codepage.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"
#include "qt_application.h"
#include "temp_folder.h"
#include "ui/help_window.h"
#include "ui/options_grid.h"
#include "ui/rich_text_pane.h"
#include "ui/scheme_pictures.h"
#include "ui/status_bar.h"

#include "design/task_changes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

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
        program = folder.Path() / "kolvar";
    }
    std::unique_ptr<TMainForm> Start()
    {
        auto form = std::make_unique<TMainForm>(MainFormEnvironment{
            program, arguments, &box, [this](const std::string&) { return savePath; },
            [this] { return openPath; }});
        created = form->FormCreate();
        return form;
    }
    fs::path Settings() const { return folder.Path() / "kolvar.ini"; }

    testing::TempFolder folder;
    fs::path program;
    std::vector<std::string> arguments;
    state::ScriptedMessageBox box;
    std::optional<fs::path> savePath, openPath;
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
    design::Session task;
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

TEST_F(MainWindow, CommandLineFileOpensAtFirstActivation)
{
    design::Session task;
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
    design::RefreshResults(form->Session(), form->Messages(), design::ChangeSet::All());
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
    design::RefreshResults(form->Session(), form->Messages(), design::ChangeSet::All());
    openPath = savePath;
    form->Session().State.IsDataChanged = false;
    form->Action("mainMenuOpenData")->trigger();
    EXPECT_EQ(form->Session().Document, original);
    EXPECT_EQ(form->Report().PlainText(), report);
    EXPECT_EQ(form->windowTitle().toStdString().find(savePath->string()) != std::string::npos, true);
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
    design::RefreshResults(form->Session(), form->Messages(), design::ChangeSet::All());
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
    design::RefreshResults(form->Session(), form->Messages(), design::ChangeSet::All());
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

} // namespace
} // namespace kolvar::ui

namespace kolvar::ui {
namespace {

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

    design::Session& session = form->Session();
    ASSERT_TRUE(design::ApplyChange(session,
                                    {design::ChangeKind::AddLoad,
                                     [](design::TaskState& s) {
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

} // namespace
} // namespace kolvar::ui

namespace kolvar::ui {
namespace {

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
            ASSERT_TRUE(design::ApplyChange(form->Session(),
                                            {design::ChangeKind::Progib,
                                             [](design::TaskState& t) {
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

} // namespace
} // namespace kolvar::ui

namespace kolvar::ui {
namespace {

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

} // namespace
} // namespace kolvar::ui
