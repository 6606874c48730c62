#include "ui/material_page.h"

#include "design/load_all_sort.h"
#include "session/results.h"
#include "session/selection.h"
#include "girder.h"
#include "qt_application.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"

#include "session/task_changes.h"
#include "ui/design_code_panel.h"
#include "ui/task_notifier.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using testing::Profile;
// Two catalogs; P = 10 kN at mid-span of 6 m needs Jx ≥ 910 cm⁴ for span/250, so "18" is the
// first profile of the first catalog that passes.
struct Material : ::testing::Test {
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
    session::Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
    TaskNotifier notifier{session};
    PageContext context{session, messages, box, notifier};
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
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text.rfind("Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n14, 16, 18, ", 0), 0u);
    EXPECT_EQ(page.Grid()->currentRow(), 2); // the last profile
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
