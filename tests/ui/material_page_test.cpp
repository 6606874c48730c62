#include "ui/material_page.h"

#include "design/load_all_sort.h"
#include "session/results.h"
#include "session/selection.h"
#include "girder.h"
#include "page_test_context.h"
#include "qt_application.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"

#include "session/task_changes.h"
#include "ui/design_code_panel.h"
#include "ui/task_notifier.h"
#include "ui/checks_table.h"
#include "ui/look.h"
#include "ui/selection_trail_window.h"
#include "ui/background_work.h"
#include "ui/status_bar.h"
#include "model/texts.h"
#include "model/decimal_separator.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using testing::Profile;
// Two catalogs; P = 10 kN at mid-span of 6 m needs Jx ≥ 910 cm⁴ for span/250, so "18" is the
// first profile of the first catalog that passes.
struct Material : ::testing::Test, PageTestContext {
    Material()
    {
        session.Document = testing::Girder(6000, testing::Hg, testing::Hg).Force(3000, -10).Doc();
        session.AllSort = {{"Двутавры", {Profile("14", 13.7, 572, 81.7, 46.8, 4.9), Profile("16", 15.9, 873, 109, 62.3, 5),
                                          Profile("18", 18.4, 1290, 143, 81.4, 5.1)}},
                           {"Швеллеры", {Profile("5У", 4.84, 22.8, 9.1, 5.59, 4.4)}}};
        session.State.IsFirstLangApply = false;
        session::cbSortamentChange(session, 0, messages);
        page.ShowCatalogs();
    }
    MaterialPage page{context};
};

TEST_F(Material, TheGridShowsTheCatalogAndItsRowIsTheSection)
{
    QTableWidget* grid = page.Grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Элемент");
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    EXPECT_EQ(grid->item(2, 1)->text(), "18");
    EXPECT_EQ(session.Document.Section.Name, "14");

    grid->setCurrentCell(1, 3);
    EXPECT_EQ(session.Document.Section.Name, "16");
    EXPECT_EQ(session.Document.Section.SortName, "Двутавры");
    EXPECT_TRUE(session.Result.Calculated);

    page.Catalogs()->setCurrentIndex(1);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(session.Document.Section.Name, "5У");
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(Material, PairedSectionDoublesAndRestores)
{
    page.Paired()->setChecked(true);
    EXPECT_EQ(session.Document.Section.Name, "14 x 2");
    EXPECT_EQ(session.Document.Section.Jx, model::Fixed::FromReal(1144));
    page.Paired()->setChecked(false);
    EXPECT_EQ(session.Document.Section.Name, "14");
    EXPECT_EQ(session.Document.Section.Jx, model::Fixed::FromReal(572));
}

TEST_F(Material, SelectionMovesTheGridToThePassingProfile)
{
    page.NeedProfil()->click();
    EXPECT_EQ(page.Grid()->currentRow(), 2);
    EXPECT_EQ(session.Document.Section.Name, "18");
    EXPECT_TRUE(box.Asked().empty());

    session.Document.LoadRows[0].Caption = "-1000";
    page.NeedProfil()->click();
    // The trail window lists the profiles: the message keeps the catalog and the advice.
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "Текущий сортамент:\r\nДвутавры\r\n\r\n" + model::Txt(64990));
    EXPECT_EQ(page.Grid()->currentRow(), 2); // the last profile
    QList<SelectionTrailWindow*> windows = page.findChildren<SelectionTrailWindow*>();
    windows.removeIf([](const SelectionTrailWindow* w) { return w->isHidden(); });
    ASSERT_EQ(windows.size(), 1); // the first selection's window was replaced
    EXPECT_EQ(windows[0]->Table()->rowCount(), 3);
    EXPECT_EQ(windows[0]->Outcome()->text(), Q(model::Txt(64990)));
}

// The window runs the trials off its thread: its event loop turns while they run (the trials
// here wait for a turn to prove it); a change of the task made meanwhile drops the choice,
// which was made for the earlier task.
TEST_F(Material, TrialsOffTheThreadLeaveTheLoopTurningAndAChangeMeanwhileDropsTheChoice)
{
    StatusBar bar;
    std::atomic<bool> turned = false;
    std::function<void()> meanwhile = [] {};
    state::RecordingPane trialConsole, trialReport;
    state::Messages trialMessages(trialConsole, trialReport);
    page.RunTrials = [&](const std::function<void(state::Messages&)>& trials) {
        turned = false;
        QTimer::singleShot(0, &page, [&] {
            meanwhile();
            turned = true;
        });
        RunInBackground(
            bar,
            [&] {
                while (!turned)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                trials(trialMessages);
            },
            false);
    };
    page.NeedProfil()->click();
    EXPECT_EQ(session.Document.Section.Name, "18");
    EXPECT_EQ(page.Grid()->currentRow(), 2);
    ASSERT_TRUE(session.Trail);
    EXPECT_EQ(session.Trail->Candidates.size(), 3u);

    page.Grid()->setCurrentCell(0, 1);
    ASSERT_EQ(session.Document.Section.Name, "14");
    console.Clear();
    meanwhile = [this] {
        (void)session::ApplyChange(session, {session::ChangeKind::Progib, [](session::TaskState& state) {
                                                 state.Document.Progib = 330;
                                                 return std::string();
                                             }},
                                   messages);
    };
    page.NeedProfil()->click();
    EXPECT_EQ(session.Document.Progib, 330);
    EXPECT_EQ(session.Document.Section.Name, "14");
    EXPECT_EQ(page.Grid()->currentRow(), 0);
    EXPECT_NE(console.Text().find(model::Txt(65920)), std::string::npos) << console.Text();
    EXPECT_TRUE(box.Asked().empty());
}

// P = 10 kN at mid-span of 6 m: the deflection 1/n with n = 6·2,06·Jx/45 rounded, η = 250/n:
// "14" (Jx 572) n = 157, η = 1,59, fails; "18" (Jx 1290) n = 354, η = 0,71; "18" under
// span/330 η = 330/354 = 0,93, near the limit.
TEST_F(Material, TheChecksTableFollowsTheSessionInColour)
{
    const model::ScopedDecimalSeparator comma(',');
    session::RefreshResults(session, messages, session::Touched::Settings);
    const ChecksTable& table = *page.Checks();
    const auto deflectionRow = [&] {
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.item(row, 0)->text() == "Прогиб")
                return row;
        return -1;
    };
    ASSERT_EQ(table.rowCount(), 5); // with lateral-torsional stability
    ASSERT_GE(deflectionRow(), 0);
    const int row = deflectionRow();
    EXPECT_EQ(table.item(row, 3)->text(), "1,59");
    EXPECT_EQ(table.item(row, 1)->text(), "1/157");
    EXPECT_EQ(table.item(row, 2)->text(), "1/250");
    EXPECT_EQ(table.item(row, 4)->text(), "3");
    EXPECT_EQ(table.horizontalHeaderItem(4)->text(), "x,\nm");
    EXPECT_EQ(table.item(row, 0)->background().color(), LevelColor(UtilisationLevel::Failing));
    EXPECT_TRUE(table.item(row, 0)->font().bold()); // it governs

    page.Grid()->setCurrentCell(2, 1);
    EXPECT_EQ(table.item(row, 3)->text(), "0,71");
    EXPECT_EQ(table.item(row, 0)->background().color(), LevelColor(UtilisationLevel::Passing));

    (void)session::ApplyChange(session, {session::ChangeKind::Progib, [](session::TaskState& state) {
                                             state.Document.Progib = 330;
                                             return std::string();
                                         }},
                               messages);
    EXPECT_EQ(table.item(row, 3)->text(), "0,93");
    EXPECT_EQ(table.item(row, 0)->background().color(), LevelColor(UtilisationLevel::NearLimit));
    EXPECT_EQ(GoverningText(session.Design), "η = 0,93 (Прогиб)");
}

// The trail window: every profile by mass, sortable by number, copied as text, closed by Esc.
TEST_F(Material, TheTrailWindowSortsCopiesAndClosesWithEscape)
{
    const model::ScopedDecimalSeparator comma(',');
    std::swap(session.AllSort[0].Sort[0], session.AllSort[0].Sort[2]); // heaviest first in the file
    page.NeedProfil()->click();
    EXPECT_EQ(session.Document.Section.Name, "18");
    QPointer<SelectionTrailWindow> window = page.findChild<SelectionTrailWindow*>();
    ASSERT_TRUE(window);
    QTableWidget* table = window->Table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(window->Outcome()->text(), "Подобран профиль 18.");
    const auto names = [table] {
        QStringList list;
        for (int row = 0; row < table->rowCount(); ++row)
            list << table->item(row, 0)->text();
        return list;
    };
    EXPECT_EQ(names(), (QStringList{"14", "16", "18"}));
    int deflection = -1;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->horizontalHeaderItem(column)->text().replace('\n', ' ') == "η: Прогиб")
            deflection = column;
    ASSERT_GE(deflection, 0);
    table->sortItems(deflection, Qt::DescendingOrder);
    EXPECT_EQ(names(), (QStringList{"14", "16", "18"})); // 1,59 > 1,04 > 0,71
    table->sortItems(deflection, Qt::AscendingOrder);
    EXPECT_EQ(names(), (QStringList{"18", "16", "14"}));
    EXPECT_TRUE(table->item(0, 0)->font().bold());
    EXPECT_EQ(table->item(0, table->columnCount() - 1)->text(), "проходит - выбран");

    QApplication::clipboard()->clear();
    window->findChild<QPushButton*>("btCopyTrail")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window->TableText());
    QApplication::clipboard()->clear();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence::Copy);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, window->TableText());
    EXPECT_TRUE(copied.startsWith("Профиль\tМасса, кг/м\tη: Прочность при изгибе\t")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("\n18\t18,40\t")) << copied.toStdString();

    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(Material, SteelGradeExplainsAndUserRyIsChecked)
{
    page.Steel()->setCurrentIndex(3);
    EXPECT_EQ(page.SteelText()->text(), "при:\nt, мм -- Ry, МПа:\n4..10\t250\n10..20\t240\n20..40\t230\n"
                                        "t - толщина полки\n(стенки, если полка неизвестна)");
    EXPECT_FALSE(page.SetRy()->isEnabled());
    EXPECT_EQ(session.RyStatusText, "Ry = 250 МПа");

    page.Steel()->setCurrentIndex(0);
    EXPECT_TRUE(page.SetRy()->isEnabled());
    page.UserRy()->setText("1000,6");
    page.SetRy()->click();
    EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - Ошибка! Ry должен быть < 1000 МПа!");
    page.UserRy()->setText("300");
    page.SetRy()->click();
    EXPECT_EQ(session.RyStatusText, "Ry = 300 МПа");
}

// The code beside the grade list: the list follows it, the plastic box is for SP 16 only,
// and undo brings the list and the boxes back.
TEST_F(Material, TheCodeChoiceRelabelsTheGradeListAndIsUndone)
{
    DesignCodePanel* panel = page.DesignCode();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Code()->currentText(), "СНиП II-23-81*");
    EXPECT_FALSE(panel->Plastic()->isEnabled());
    page.Steel()->setCurrentIndex(6); // C345
    ASSERT_EQ(page.Steel()->count(), 9);

    panel->Code()->setCurrentIndex(1);
    EXPECT_EQ(session.Document.Code, model::DesignCode::Sp16);
    EXPECT_EQ(page.Steel()->count(), 7);
    EXPECT_EQ(page.Steel()->currentText(), "C345");
    EXPECT_EQ(page.SteelText()->text().left(43), "при:\nt, мм -- Ry, МПа:\n4..10\t340\n10..20\t320");
    EXPECT_TRUE(panel->Plastic()->isEnabled());
    panel->Plastic()->setChecked(true);
    EXPECT_TRUE(session.Document.Plastic);
    panel->DeflectionRule()->setCurrentIndex(1);
    EXPECT_EQ(session.Document.DeflectionRule, model::DeflectionLimitRule::BySpan);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_EQ(session.Document.Code, model::DesignCode::Snip);
    EXPECT_EQ(panel->Code()->currentIndex(), 0);
    EXPECT_FALSE(panel->Plastic()->isChecked());
    EXPECT_EQ(panel->DeflectionRule()->currentIndex(), 0);
    EXPECT_EQ(page.Steel()->count(), 9);
    EXPECT_EQ(page.Steel()->currentText(), "C345");
}

// A value typed into the field is the user's Ry at the next check without ">": leaving the
// field (to add a load, open a dialog…) takes it, once, as one change.
TEST_F(Material, TheUserRyFieldIsReadWithoutTheButton)
{
    page.Steel()->setCurrentIndex(0);
    page.show();
    page.UserRy()->setFocus();
    page.UserRy()->setText("280");
    const std::size_t depth = session.History.UndoDepth();
    emit page.UserRy()->editingFinished();
    EXPECT_EQ(session.RyStatusText, "Ry = 280 МПа");
    EXPECT_EQ(session.History.UndoDepth(), depth + 1);
    emit page.UserRy()->editingFinished(); // the same value again: nothing new
    EXPECT_EQ(session.History.UndoDepth(), depth + 1);
    bool found = false;
    for (const auto& line : session.Report.Lines())
        found = found || line.Text.find("Ry = 280") != std::string::npos;
    EXPECT_TRUE(found);
}

} // namespace
} // namespace kolvar::ui
