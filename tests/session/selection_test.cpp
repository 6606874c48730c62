#include "session/selection.h"
#include "report_fixture.h"

#include "girder.h"
#include "model/texts.h"
#include "model/format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolvar::session {
namespace {

using model::FixingKind;
using testing::Girder;

using testing::Profile;
// I-beams by ascending mass.
design::TSort IBeams()
{
    return {Profile("10", 9.46, 198, 39.7, 23, 4.5),   Profile("12", 11.5, 350, 58.4, 33.7, 4.8),
            Profile("14", 13.7, 572, 81.7, 46.8, 4.9), Profile("16", 15.9, 873, 109, 62.3, 5),
            Profile("18", 18.4, 1290, 143, 81.4, 5.1), Profile("20", 21, 1840, 184, 104, 5.2),
            Profile("22", 24, 2550, 232, 131, 5.4),    Profile("24", 27.3, 3460, 289, 163, 5.6)};
}

class RecordingView final : public SessionView {
public:
    void SelectionStarted(int maximum) override { this->maximum = maximum; }
    void SelectionProgress(int position) override { positions.push_back(position); }
    void SelectionFinished() override { ++finished; }
    int maximum = -1, finished = 0;
    std::vector<int> positions;
};

// P = 10 kN at mid-span of 6 m under C235, γc 0,8: M = 15 kN·m, v = 45 kN·m³ / EI.
// Span/250 needs EI ≥ 1875 kN·m², so Jx ≥ 910 cm⁴: 16 (1/240) fails, 18 (1/354) is the first.
struct Selection : ::testing::Test {
    Selection()
    {
        session = testing::ReportSession(Girder(6000, FixingKind::Hinged, FixingKind::Hinged).Force(3000, -10));
        session.AllSort = {{"Двутавры", IBeams()}};
        session.State.AppName = "Kolvar";
        session.AddView(&view);
    }
    SelectionOutcome Select()
    {
        const model::ScopedDecimalSeparator comma(',');
        return btNeedProfilClick(session, messages, messageBox);
    }
    Session session;
    RecordingView view;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox messageBox;
};

TEST_F(Selection, FindsTheLightestPassingProfile)
{
    const SelectionOutcome outcome = Select();
    EXPECT_EQ(outcome.ChosenIndex, 4);
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(session.SortamentRow, 5);
    EXPECT_EQ(session.Document.Section.Name, "18");
    EXPECT_EQ(session.Document.Section.SortName, "Двутавры");
    EXPECT_TRUE(session.State.IsSectionOk);
    EXPECT_TRUE(messageBox.Asked().empty());
    EXPECT_EQ(view.maximum, 7);
    EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(view.finished, 1);
}

// A damaged row before a good one (all zero: no stiffness, no moduli) is passed over with a
// console line instead of ending the run; it is never chosen.
TEST_F(Selection, AProfileThatCannotBeCheckedIsSkippedAndSaidSo)
{
    design::TSort& sort = session.AllSort[0].Sort;
    sort.insert(sort.begin() + 4, Profile("нули", 0, 0, 0, 0, 0));
    sort.insert(sort.begin(), Profile("без Wx", 9, 5000, 0, 100, 5));
    const SelectionOutcome outcome = Select();
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.ChosenIndex, 6);
    EXPECT_EQ(session.Document.Section.Name, "18");
    EXPECT_TRUE(messageBox.Asked().empty());
    for (const char* name : {"нули", "без Wx"})
        EXPECT_NE(console.Text().find(model::Format(model::Txt(65746), {std::string(name)})), std::string::npos)
            << console.Text();
}

TEST_F(Selection, TakesTheFirstPassingInFileOrder)
{
    std::reverse(session.AllSort[0].Sort.begin(), session.AllSort[0].Sort.end());
    EXPECT_EQ(Select().ChosenIndex, 0);
    EXPECT_EQ(session.Document.Section.Name, "24");
}

TEST_F(Selection, HoldsTheReducedStressToTheReportsLimit)
{
    // With span/100 the stiffness no longer governs. 14: σ = 183,60 ≤ 184 and τ = 8,35, so
    // S = √(σ² + 3τ²) = 184,17 lies between Ry·γc = 184 and 1,15·Ry·γc = 211,6: the selection
    // and the report both hold it to the latter and both accept 14.
    session.Document.Progib = 100;
    EXPECT_EQ(Select().ChosenIndex, 2);
    EXPECT_TRUE(session.State.IsSectionOk);

    sgSortamentClick(session, 3, messages);
    EXPECT_EQ(session.Document.Section.Name, "14");
    EXPECT_TRUE(session.State.IsSectionOk);
}

TEST_F(Selection, PairedProfilesAreTriedDoubled)
{
    // Doubled, Jx ≥ 455 cm⁴ suffices: 14 x 2 (Jx 1144, 1/314); Ry from one 4,9 mm web.
    session.Document.DoubleSection = true;
    EXPECT_EQ(Select().ChosenIndex, 2);
    EXPECT_EQ(session.Document.Section.Name, "14 x 2");
    EXPECT_EQ(session.Document.Section.Jx, model::Fixed::FromReal(1144));
    EXPECT_EQ(session.Document.Section.Tst, model::Fixed::FromReal(9.8L));
    EXPECT_EQ(session.RyStatusText, "Ry = 230 МПа");
}

TEST_F(Selection, WhenNothingPassesTheLastProfileStaysWithTheMessage)
{
    session.Document.LoadRows.clear();
    session.Document.AppendLoadRow({0, "-1000", {"3", "-"}});
    const SelectionOutcome outcome = Select();
    EXPECT_FALSE(outcome.ChosenIndex);
    EXPECT_EQ(session.SortamentRow, 8);
    EXPECT_EQ(session.Document.Section.Name, "24");
    ASSERT_EQ(messageBox.Asked().size(), 1u);
    EXPECT_EQ(messageBox.Asked()[0].Text,
              "Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n"
              "10, 12, 14, 16, 18, 20, 22, 24, \r\n\r\n"
              "Ни один профиль из данного сортамента\r\nне удовлетворяет условиям прочности и "
              "жесткости...\r\n\r\nПопробуйте изменить марку стали (Ry) или сортамент.");
    EXPECT_EQ(messageBox.Asked()[0].Caption, "Kolvar");
    EXPECT_EQ(messageBox.Asked()[0].Flags, 48);
}

TEST_F(Selection, ProfilesOfAGradeNotRolledAtTheirWebAreSkipped)
{
    session.Steel.SteelIndex = 7; // C345K: webs up to 10 mm
    for (model::TS& profile : session.AllSort[0].Sort)
        profile.Tst = model::Fixed::FromReal(profile.Name == std::string("12") ? 8 : 12);
    session.Document.LoadRows.clear();
    session.Document.AppendLoadRow({0, "-1000", {"3", "-"}});
    Select();
    ASSERT_EQ(messageBox.Asked().size(), 1u);
    EXPECT_EQ(messageBox.Asked()[0].Text,
              "Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n12, \r\n\r\n"
              "Пропущены элементы (их толщина стенки не соответствует выбранной марке стали) "
              "C345K:\r\n\r\n10, 14, 16, 18, 20, 22, 24, \r\n\r\n"
              "Ни один профиль из данного сортамента\r\nне удовлетворяет условиям прочности и "
              "жесткости...\r\n\r\nПопробуйте изменить марку стали (Ry) или сортамент.");
}

TEST_F(Selection, AllSkippedLeavesTheViewedListEmpty)
{
    session.Steel.SteelIndex = 7;
    for (model::TS& profile : session.AllSort[0].Sort)
        profile.Tst = model::Fixed::FromReal(11);
    Select();
    ASSERT_EQ(messageBox.Asked().size(), 1u);
    const std::string& text = messageBox.Asked()[0].Text;
    EXPECT_EQ(text.rfind("Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n\r\n\r\n"
                         "Пропущены элементы",
                         0),
              0u);
}

TEST_F(Selection, AnExplodingDeflectionEndsTheRunOnTheGridsProfile)
{
    session.AllSort[0].Sort.insert(session.AllSort[0].Sort.begin(),
                                   Profile("лист", 0.1, 0.0001, 1, 1, 1));
    session.SortamentRow = 3;
    session.Document.LoadRows.clear();
    session.Document.AppendLoadRow({0, "-1000000000", {"3", "-"}});
    const SelectionOutcome outcome = Select();
    EXPECT_EQ(outcome.Error, "Слишком большой прогиб!");
    EXPECT_FALSE(outcome.ChosenIndex);
    EXPECT_EQ(session.SortamentRow, 3);
    EXPECT_EQ(session.Document.Section.Name, "12"); // row 3 after the inserted sheet
    EXPECT_EQ(view.finished, 1);
}

TEST_F(Selection, NothingHappensWithoutACatalog)
{
    session.AllSort.clear();
    const model::TS before = session.Document.Section;
    EXPECT_FALSE(Select().Ran);
    EXPECT_EQ(session.Document.Section, before);
    EXPECT_EQ(view.maximum, -1);
}

TEST_F(Selection, AGridRowOutsideTheCatalogIsReported)
{
    sgSortamentClick(session, 42, messages);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].Text, "[12:00:00] - Ошибка выбора текущего элемента сортамента!");
    EXPECT_EQ(console.Lines()[0].Color, state::clRed);
}

TEST_F(Selection, ChangingTheCatalogTakesItsFirstProfile)
{
    session.AllSort.push_back({"Швеллеры", {Profile("5У", 4.84, 22.8, 9.1, 5.59, 4.4)}});
    session.SortamentRow = 4;
    cbSortamentChange(session, 1, messages);
    EXPECT_EQ(session.SortamentRow, 1);
    EXPECT_EQ(session.Document.Section.Name, "5У");
    EXPECT_EQ(session.Document.Section.SortName, "Швеллеры");
    EXPECT_TRUE(session.Result.Calculated);
}

// While the profiles are tried, the session still holds the task as it was: they are tried
// on a copy, and the choice enters as one change with one run.
TEST_F(Selection, TheProfilesAreTriedOnACopyOfTheTask)
{
    struct Watcher final : SessionView {
        explicit Watcher(const Session& s) : session(s) {}
        void SelectionProgress(int) override { sections.push_back(session.Document.Section.Name); }
        void RunStarted() override { ++runs; }
        const Session& session;
        std::vector<std::string> sections;
        int runs = 0;
    } watcher(session);
    session.AddView(&watcher);
    const std::string before = session.Document.Section.Name;
    ASSERT_NE(before, "18");
    EXPECT_EQ(Select().ChosenIndex, 4);
    session.RemoveView(&watcher);
    EXPECT_EQ(watcher.sections, std::vector<std::string>(5, before));
    EXPECT_EQ(watcher.runs, 1);
    EXPECT_EQ(session.Document.Section.Name, "18");
}

TEST_F(Selection, AStartingTaskTakesTheFirstProfileOfTheFirstCatalog)
{
    TaskState starting = CurrentTaskState(session);
    starting.SortamentRow = 4;
    TakeFirstCatalogProfile(session.AllSort, starting, messages);
    EXPECT_EQ(starting.SortamentIndex, 0);
    EXPECT_EQ(starting.SortamentRow, 1);
    EXPECT_EQ(starting.Document.Section.Name, session.AllSort[0].Sort[0].Name);
    EXPECT_EQ(starting.Document.Section.SortName, "Двутавры");
    EXPECT_TRUE(console.Lines().empty());

    // A catalog without profiles is told in bold red and leaves the state as it was.
    const design::aTAllSort empty = {{"Пусто", {}}};
    const TaskState before = starting;
    TakeFirstCatalogProfile(empty, starting, messages);
    EXPECT_EQ(starting, before);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].Style, state::TextStyle::Bold);
    EXPECT_EQ(console.Lines()[0].Color, state::clRed);
}

} // namespace
} // namespace kolvar::session
