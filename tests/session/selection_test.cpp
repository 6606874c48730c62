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
design::TSort IBeams() { return testing::SmallIBeams(); }

class SelectionProgressView final : public SessionView {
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
    SelectionProgressView view;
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
    // Every profile is tried, so that the trail can say why each lighter one failed.
    EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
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

// A catalog saved heaviest first still yields the lightest passing profile; the option of
// the file order takes the first passing one in the file, as the selection once did.
TEST_F(Selection, ByMassWhateverTheFileOrderUnlessAskedForTheFileOrder)
{
    std::reverse(session.AllSort[0].Sort.begin(), session.AllSort[0].Sort.end());
    EXPECT_EQ(Select().ChosenIndex, 3);
    EXPECT_EQ(session.Document.Section.Name, "18");
    ASSERT_TRUE(session.Trail);
    EXPECT_FALSE(session.Trail->FileOrder);
    EXPECT_EQ(session.Trail->Candidates.front().Name, "10");

    session.Options.SelectionInFileOrder = true;
    EXPECT_EQ(Select().ChosenIndex, 0);
    EXPECT_EQ(session.Document.Section.Name, "24");
    EXPECT_TRUE(session.Trail->FileOrder);
    EXPECT_EQ(session.Trail->Candidates.front().Name, "24");
}

// Equal masses keep their file order; the masses need not be sorted in any way.
TEST(SelectionOrder, ByMassStableForEqualMasses)
{
    const design::TSort catalog = {Profile("a", 20, 1, 1, 1, 1), Profile("b", 10, 1, 1, 1, 1),
                                   Profile("c", 20, 1, 1, 1, 1), Profile("d", 5, 1, 1, 1, 1),
                                   Profile("e", 10, 1, 1, 1, 1)};
    EXPECT_EQ(design::SelectionOrder(catalog, false), (std::vector<int>{3, 1, 4, 0, 2}));
    EXPECT_EQ(design::SelectionOrder(catalog, true), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(design::SelectionOrder({}, false).empty());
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
    EXPECT_EQ(watcher.sections, std::vector<std::string>(8, before));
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

// The trail of a passing run, against the closed forms of the simply supported span with a
// mid-span force (P = 10 kN, L = 6 m, EI = 2,06·Jx kN·m² for Jx in cm⁴, Ry·γc = 230·0,8 = 184):
//   bending    η = M / (Wx·Ry·γc) = 15 000 / (184·Wx)        (σ in MPa for Wx in cm³)
//   deflection η = (v/L)·250, v/L = P·L²/(48·EI) = 45 / (6·2,06·Jx); the check takes the
//              span ratio rounded to a whole n, so it matches within 0,5/n.
// Light profiles fail by their deflection, 24 is held by its bending; 18 is the lightest pass.
TEST_F(Selection, TheTrailGivesEveryProfileItsChecksAndMarksTheChosen)
{
    // A shuffled file: the trail is by mass all the same.
    design::TSort& sort = session.AllSort[0].Sort;
    std::swap(sort[0], sort[5]);
    std::swap(sort[2], sort[7]);
    ASSERT_EQ(Select().ChosenIndex, 4); // "18" keeps its place among the swaps
    ASSERT_TRUE(session.Trail);
    const design::SelectionTrail& trail = *session.Trail;
    EXPECT_EQ(trail.Catalog, "Двутавры");
    const design::TSort ascending = IBeams();
    ASSERT_EQ(trail.Candidates.size(), ascending.size());
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const design::TrailCandidate& c = trail.Candidates[i];
        const model::TS& p = ascending[i];
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(c.Name, p.Name);
        EXPECT_EQ(c.Mass, p.Q.ToReal());
        EXPECT_EQ(sort[static_cast<std::size_t>(c.CatalogIndex)].Name, p.Name);
        ASSERT_EQ(c.Status, design::TrailStatus::Checked);
        const long double bending = 15000 / (184 * p.Wx.ToReal());
        const long double n = 6 * 2.06L * p.Jx.ToReal() / 45;
        const long double deflection = 250 / n;
        EXPECT_NEAR(c.Design.Find("bending")->Ratio(), bending, 1e-9);
        EXPECT_NEAR(c.Design.Find("deflection")->Ratio(), deflection, deflection * 0.5L / n + 1e-9);
        EXPECT_EQ(c.Design.GoverningCheck()->Id, p.Name == std::string("24") ? "bending" : "deflection");
        EXPECT_EQ(c.Passes(), p.Jx.ToReal() >= 1290);
        EXPECT_EQ(design::TrailOutcomeText(c), c.Passes() ? "проходит" : "не проходит");
    }
    EXPECT_EQ(trail.Chosen, 4u);
    EXPECT_EQ(trail.ChosenCandidate()->Name, "18");
}

// Nothing passes: every profile is listed, each with its reason; the grade is not rolled at
// the thickness of all but one.
TEST_F(Selection, TheTrailOfNothingPassingListsEveryProfileWithItsReason)
{
    session.Steel.SteelIndex = 7; // C345K: webs up to 10 mm
    for (model::TS& profile : session.AllSort[0].Sort)
        profile.Tst = model::Fixed::FromReal(profile.Name == std::string("12") ? 8 : 12);
    session.AllSort[0].Sort.push_back(Profile("нули", 50, 0, 0, 0, 0));
    session.Document.LoadRows.clear();
    session.Document.AppendLoadRow({0, "-1000", {"3", "-"}});
    EXPECT_FALSE(Select().ChosenIndex);
    ASSERT_TRUE(session.Trail);
    const design::SelectionTrail& trail = *session.Trail;
    EXPECT_FALSE(trail.Chosen);
    ASSERT_EQ(trail.Candidates.size(), 9u);
    for (const design::TrailCandidate& c : trail.Candidates) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(c.Passes());
        if (c.Name == "12") {
            EXPECT_EQ(c.Status, design::TrailStatus::Checked);
            EXPECT_EQ(design::TrailOutcomeText(c), "не проходит");
            EXPECT_GT(c.Design.GoverningCheck()->Ratio(), 1);
        } else if (c.Name == "нули") {
            EXPECT_EQ(c.Status, design::TrailStatus::CannotBeChecked);
            EXPECT_EQ(design::TrailOutcomeText(c), model::Format(model::Txt(65746), {std::string("нули")}));
        } else {
            EXPECT_EQ(c.Status, design::TrailStatus::NoRy);
            EXPECT_EQ(design::TrailOutcomeText(c), "пропущен: не катают из этой стали");
        }
    }
    // The report lines name every profile with its outcome.
    const model::ScopedDecimalSeparator comma(',');
    const std::vector<std::string> lines = design::TrailReportLines(trail);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Ход подбора по сортаменту Двутавры (по возрастанию массы):");
    EXPECT_EQ(lines[1], "Профиль; масса, кг/м; η: Прочность при изгибе / Прочность при сдвиге / "
                        "Приведённые напряжения / Прогиб / Общая устойчивость; определяющая проверка; итог");
    EXPECT_EQ(lines[2], "  10; 9,46; -; -; пропущен: не катают из этой стали");
}

// In the window the trail shows the lists: the message then names the catalog and the advice.
TEST_F(Selection, TheShortMessageLeavesTheListsToTheTrail)
{
    session.Document.LoadRows.clear();
    session.Document.AppendLoadRow({0, "-1000", {"3", "-"}});
    const model::ScopedDecimalSeparator comma(',');
    btNeedProfilClick(session, messages, messageBox, NothingPassedMessage::Short);
    ASSERT_EQ(messageBox.Asked().size(), 1u);
    EXPECT_EQ(messageBox.Asked()[0].Text, "Текущий сортамент:\r\nДвутавры\r\n\r\n" + model::Txt(64990));
    EXPECT_EQ(session.Trail->Candidates.size(), 8u);
}

// A heavier profile whose own analysis fails does not undo a choice already made: the trail
// says why it failed. (Its self weight, 10¹² kg/m on a sheet of no stiffness, sends the
// deflection beyond any bound.)
TEST_F(Selection, AHeavierProfileThatFailsToAnalyseKeepsTheChoice)
{
    session.Document.WeightSelf = true;
    session.AllSort[0].Sort.push_back(Profile("лист", 1e12, 0.0001, 1, 1, 1));
    const SelectionOutcome outcome = Select();
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.ChosenIndex, 4);
    ASSERT_TRUE(session.Trail);
    const design::TrailCandidate& sheet = session.Trail->Candidates.back();
    EXPECT_EQ(sheet.Name, "лист");
    EXPECT_EQ(sheet.Status, design::TrailStatus::Failed);
    EXPECT_EQ(design::TrailOutcomeText(sheet), "ошибка расчёта: Слишком большой прогиб!");
}

// The report ends with the trail only when asked, also when the chosen profile was the grid's
// already; the next change of the task drops the trail.
TEST_F(Selection, TheReportEndsWithTheTrailWhenAsked)
{
    const auto trailHeading = [this] {
        for (const state::RecordingPane::Line& line : session.Report.Lines())
            if (line.Text == "Ход подбора по сортаменту Двутавры (по возрастанию массы):")
                return true;
        return false;
    };
    Select();
    EXPECT_FALSE(trailHeading());

    session.Options.ReportTrail = true;
    Select(); // 18 again: no change of the task, the report is rebuilt all the same
    EXPECT_TRUE(trailHeading());
    const std::vector<state::RecordingPane::Line>& lines = session.Report.Lines();
    ASSERT_GE(lines.size(), 6u);
    const state::RecordingPane::Line& chosen = lines[lines.size() - 6]; // 18, 20, 22, 24, blank, end
    EXPECT_EQ(chosen.Text.rfind("  18; 18,40; ", 0), 0u) << chosen.Text;
    EXPECT_NE(chosen.Text.find("; Прогиб; проходит - выбран"), std::string::npos) << chosen.Text;
    EXPECT_EQ(chosen.Color, state::clBlue);

    const model::ScopedDecimalSeparator comma(',');
    (void)ApplyChange(session, {ChangeKind::Progib, [](TaskState& state) {
                                    state.Document.Progib = 300;
                                    return std::string();
                                }},
                      messages);
    EXPECT_FALSE(session.Trail);
    EXPECT_FALSE(trailHeading());
}

} // namespace
} // namespace kolvar::session
