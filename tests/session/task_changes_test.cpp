// The change point: every kind of change accepted and refused, the undo history over a long
// random edit, and the unsaved-changes flag that follows it.
#include "session/task_changes.h"

#include "session/results.h"
#include "editing/geometry.h"
#include "editing/loads.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "model/error.h"
#include "state/recording.h"
#include "storage/program_options.h"
#include "storage/task_file.h"

#include <gtest/gtest.h>

#include <random>

namespace kolvar::session {
namespace {

using testing::Girder;
using testing::Hg;

// Counts what the session tells its observers.
struct CountingView final : SessionView {
    void TaskChanged(ChangeSet what) override
    {
        ++told;
        last = what;
    }
    int told = 0;
    ChangeSet last;
};

// A two-span girder with every load kind, in a session with one catalog of two profiles.
struct ChangePoint : ::testing::Test {
    ChangePoint()
    {
        session.Document = Girder(6000, Hg, Hg)
                               .Support(3000)
                               .Hinge(4500)
                               .Force(1500, -10)
                               .Moment(5000, 2)
                               .Uniform(0, 6000, -1)
                               .Trapezoid(3000, 6000, -1, -2)
                               .Doc();
        session.AllSort = {{"Двутавры", {testing::TestSection(), testing::Profile("30", 36.5, 7080, 472, 268, 6.5)}}};
        session.Document.Section.SortName = "Двутавры";
        session.State.AppName = "Kolvar";
        session.State.AppVersion = "0.1.0";
        session.DateTimeNow = [this] {
            ++reports;
            return std::string("13.12.2026 10:00:00");
        };
        session.AddView(&view);
        RefreshResults(session, messages, Touched::Task);
        StartNewHistory(session);
        reports = 0;
        view.told = 0;
    }

    std::string FileText() const { return storage::WriteTaskFile(session.Document, session.State); }

    model::ScopedDecimalSeparator comma{','};
    Session session;
    CountingView view;
    int reports = 0;
    state::RecordingPane console, unused;
    state::Messages messages{console, unused, [] { return std::string("12:00:00"); }};
};

// One row per kind of change: a rule that the current girder accepts and changes with.
struct KindCase {
    ChangeKind kind;
    std::function<std::string(TaskState&)> accept;
};

std::vector<KindCase> EveryKind()
{
    using enum ChangeKind;
    using editing::CoordList;
    const auto doc = [](auto edit) {
        return [edit](TaskState& s) {
            edit(s.Document);
            return std::string();
        };
    };
    return {
        {AddLoad, doc([](model::TaskDocument& d) {
             d.AppendLoadRow(editing::NewLoadRow(d, {model::LoadKind::F, -5, 0, 2, 0}));
         })},
        {EditLoad, doc([](model::TaskDocument& d) { d.ReplaceLoadRow(0, {0, "-12", {"1,5", "-"}}); })},
        {DeleteLoads, doc([](model::TaskDocument& d) { (void)editing::DeleteLoads(d, {0, 2}); })},
        {ClearLoads, doc([](model::TaskDocument& d) { editing::ClearAllLoads(d); })},
        {SortLoads, doc([](model::TaskDocument& d) { (void)editing::SortLoadRows(d, 1); })},
        {AddSupport, [](TaskState& s) { return editing::AddSupportOrHinge(s.Document, CoordList::Supports, 1000).Error; }},
        {EditSupport, [](TaskState& s) { return editing::EditSupportOrHinge(s.Document, CoordList::Supports, 0, "2,5").Error; }},
        {DeleteSupport, doc([](model::TaskDocument& d) { d.Supports.Remove(0); })},
        {ClearSupports, doc([](model::TaskDocument& d) { d.Supports.Clear(); })},
        {AddHinge, [](TaskState& s) { return editing::AddSupportOrHinge(s.Document, CoordList::Hinges, 2000).Error; }},
        {EditHinge, [](TaskState& s) { return editing::EditSupportOrHinge(s.Document, CoordList::Hinges, 0, "4").Error; }},
        {DeleteHinge, doc([](model::TaskDocument& d) { d.Hinges.Remove(0); })},
        {ClearHinges, doc([](model::TaskDocument& d) { d.Hinges.Clear(); })},
        {Length, doc([](model::TaskDocument& d) { editing::ApplyLengthChange(d, 4000); })},
        {LeftFixing, doc([](model::TaskDocument& d) { d.LeftFixingIndex = 0; })},
        {RightFixing, doc([](model::TaskDocument& d) { d.RightFixingIndex = 0; })},
        {WeightSelf, doc([](model::TaskDocument& d) { d.WeightSelf = true; })},
        {DoubleSection, doc([](model::TaskDocument& d) {
             d.DoubleSection = true;
             d.Section = model::ApplyDoubleSection(d.Section, true);
         })},
        {Catalog, [](TaskState& s) {
             s.SortamentIndex = 0;
             s.SortamentRow = 2;
             s.Document.Section.Name = "30";
             return std::string();
         }},
        {Profile, [](TaskState& s) {
             s.SortamentRow = 2;
             s.Document.Section = testing::Profile("30", 36.5, 7080, 472, 268, 6.5);
             return std::string();
         }},
        {Selection, [](TaskState& s) {
             s.SortamentRow = 2;
             s.Document.Section.Jx = model::Fixed::FromReal(7080);
             return std::string();
         }},
        {UserSection, doc([](model::TaskDocument& d) { d.Section.SortName = model::kUserSectionSortName; })},
        {Progib, doc([](model::TaskDocument& d) { d.Progib = 400; })},
        {Modulus, doc([](model::TaskDocument& d) { d.E = 70000; })},
        {GammaC, doc([](model::TaskDocument& d) { d.gC = model::Fixed::FromReal(0.9L); })},
        {SteelGrade, [](TaskState& s) {
             s.SteelIndex = 6;
             return std::string();
         }},
        {UserRy, [](TaskState& s) {
             s.UserRy = 300;
             return std::string();
         }},
        {Units, doc([](model::TaskDocument& d) { storage::ChangeLengthUnit(d, "cm"); })},
        {OptionsReset, doc([](model::TaskDocument& d) { d.Units.fmt = "%1.3f"; })},
        {Titles, doc([](model::TaskDocument& d) { d.KolvarProject = "Склад"; })},
        {OyTurn, doc([](model::TaskDocument& d) { d.FSgn = -1; })},
        {MoveElement, doc([](model::TaskDocument& d) { d.LoadRows[0].SubItems[0] = "2"; })},
        {NewTask, doc([](model::TaskDocument& d) { (void)editing::StartNewTask(d, "9"); })},
        {OpenFile, doc([](model::TaskDocument& d) { d.L = 7000; })},
        {Stability, doc([](model::TaskDocument& d) { d.Stability.Top.Kind = model::FlangeRestraintKind::Deck; })},
    };
}

TEST_F(ChangePoint, EveryKindAcceptedIsRecordedMarkedRunAndToldOnce)
{
    const std::vector<KindCase> cases = EveryKind();
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(ChangeKind::Stability) + 1) << "a kind without a row";
    const TaskState start = CurrentTaskState(session);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        (void)ApplyChange(session, {ChangeKind::OpenFile, [&](TaskState& s) { s = start; return std::string(); }},
                          messages);
        reports = 0;
        view.told = 0;
        const ChangeOutcome outcome = ApplyChange(session, {c.kind, c.accept}, messages);
        EXPECT_TRUE(outcome.Accepted) << outcome.Error;
        EXPECT_TRUE(outcome.Changed);
        EXPECT_NE(CurrentTaskState(session), start);
        EXPECT_EQ(reports, 1) << "the report is rebuilt once";
        EXPECT_EQ(view.told, 1);
        EXPECT_TRUE(view.last.Has(Touched::Results));
        EXPECT_EQ(view.last.Bits() & TouchedBy(c.kind).Bits(), TouchedBy(c.kind).Bits());
        const bool replaces = c.kind == ChangeKind::NewTask || c.kind == ChangeKind::OpenFile;
        // A new task or an opened file starts a new history and counts as unchanged.
        EXPECT_EQ(session.State.IsDataChanged, !replaces);
        EXPECT_EQ(session.History.CanUndo(), !replaces);
        if (!replaces) {
            EXPECT_EQ(session.History.UndoKind(), c.kind);
        }
        EXPECT_EQ(session.State.ProjectName, session.Document.KolvarProject);
    }
}

TEST_F(ChangePoint, ARefusedChangeLeavesEverythingAsItWas)
{
    ASSERT_TRUE(ApplyChange(session, {ChangeKind::Progib, [](TaskState& s) { s.Document.Progib = 300; return std::string(); }},
                            messages)
                    .Changed);
    const TaskState before = CurrentTaskState(session);
    const std::string report = session.Report.Text();
    const std::size_t depth = session.History.UndoDepth();
    const bool changed = session.State.IsDataChanged;
    reports = 0;
    view.told = 0;
    const std::function<std::string(TaskState&)> refusals[] = {
        // A rule that says no after editing its copy.
        [](TaskState& s) {
            s.Document.L = 1;
            return std::string("нельзя");
        },
        // A rule whose editing command throws.
        [](TaskState& s) {
            (void)editing::DeleteLoads(s.Document, {99});
            return std::string();
        },
        [](TaskState& s) { return editing::AddSupportOrHinge(s.Document, editing::CoordList::Supports, 9000).Error; },
        [](TaskState& s) {
            storage::ChangeForceUnit(s.Document, "no such unit");
            return std::string();
        },
    };
    for (const auto& rule : refusals) {
        const ChangeOutcome outcome = ApplyChange(session, {ChangeKind::AddLoad, rule}, messages);
        EXPECT_FALSE(outcome.Accepted);
        EXPECT_FALSE(outcome.Error.empty());
    }
    EXPECT_EQ(CurrentTaskState(session), before);
    EXPECT_EQ(session.Report.Text(), report);
    EXPECT_EQ(session.History.UndoDepth(), depth);
    EXPECT_EQ(session.State.IsDataChanged, changed);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(view.told, 0);
}

TEST_F(ChangePoint, AChangeThatChangesNothingIsNeitherRecordedNorRun)
{
    const ChangeOutcome outcome =
        ApplyChange(session, {ChangeKind::MoveElement, [](TaskState& s) { s.Document.Supports.Remove(0); s.Document.Supports.Add("3"); return std::string(); }},
                    messages);
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_FALSE(outcome.Changed);
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_FALSE(session.History.CanUndo());
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(view.told, 0);
}

TEST_F(ChangePoint, TheUnsavedFlagFollowsTheHistory)
{
    const auto progib = [this](int n) {
        return ApplyChange(session, {ChangeKind::Progib, [n](TaskState& s) { s.Document.Progib = n; return std::string(); }},
                           messages)
            .Changed;
    };
    ASSERT_TRUE(progib(300));
    ASSERT_TRUE(progib(350));
    EXPECT_TRUE(session.State.IsDataChanged);
    MarkTaskSaved(session); // saved at 350
    EXPECT_FALSE(session.State.IsDataChanged);

    ASSERT_TRUE(Undo(session, messages)); // 300: past the save point
    EXPECT_EQ(session.Document.Progib, 300);
    EXPECT_TRUE(session.State.IsDataChanged);
    ASSERT_TRUE(Redo(session, messages)); // back at the saved state
    EXPECT_EQ(session.Document.Progib, 350);
    EXPECT_FALSE(session.State.IsDataChanged);

    ASSERT_TRUE(Undo(session, messages));
    ASSERT_TRUE(progib(350)); // the same text again, but a new state: the redo is gone
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_FALSE(session.History.CanRedo());
    ASSERT_TRUE(Undo(session, messages));
    ASSERT_TRUE(Undo(session, messages)); // the state the history started from
    EXPECT_EQ(session.Document.Progib, 250);
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_FALSE(Undo(session, messages));
}

TEST_F(ChangePoint, UndoAndRedoTellTheViewsAndRebuildTheReport)
{
    const std::string original = session.Report.Text();
    ASSERT_TRUE(ApplyChange(session, {ChangeKind::WeightSelf, [](TaskState& s) { s.Document.WeightSelf = true; return std::string(); }},
                            messages)
                    .Changed);
    const std::string changed = session.Report.Text();
    ASSERT_NE(changed, original);
    view.told = 0;
    reports = 0;
    ASSERT_TRUE(Undo(session, messages));
    EXPECT_EQ(session.Report.Text(), original);
    EXPECT_EQ(view.told, 1);
    EXPECT_TRUE(view.last.Has(Touched::History));
    EXPECT_TRUE(view.last.Has(Touched::Loads));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(session.History.RedoKind(), ChangeKind::WeightSelf);
    ASSERT_TRUE(Redo(session, messages));
    EXPECT_EQ(session.Report.Text(), changed);
}

TEST_F(ChangePoint, ASessionWithoutReportRunsTheAnalysisAlone)
{
    session.BuildsReport = false;
    ASSERT_TRUE(ApplyChange(session, {ChangeKind::WeightSelf, [](TaskState& s) { s.Document.WeightSelf = true; return std::string(); }},
                            messages)
                    .Changed);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(session.Report.Lines().empty());
    EXPECT_TRUE(session.Result.Calculated);
    EXPECT_EQ(view.told, 1);
    // The self weight is in the new result: the reactions carry more than the loads before.
    const analysis::AnalysisResult withWeight = session.Result;
    session.BuildsReport = true;
    ASSERT_TRUE(Undo(session, messages));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(session.Report.Lines().empty());
    EXPECT_NE(withWeight.QLoads.size(), session.Result.QLoads.size());
}

// 1000 random edits of a generated girder, refused ones among them: undoing all of them
// gives back the original file byte for byte and the original report; redoing all gives
// the final ones.
TEST_F(ChangePoint, UndoingAThousandRandomEditsRestoresTheTaskExactly)
{
    std::mt19937 random(20261213);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::string originalFile = FileText();
    const std::string originalReport = session.Report.Text();
    int accepted = 0;
    for (int step = 0; step < 1000; ++step) {
        const int L = session.Document.L;
        const int x = pick(-500, L + 500); // sometimes off the girder: refused
        TaskChange change;
        switch (pick(0, 11)) {
        case 0:
            change = {ChangeKind::AddLoad, [&, x](TaskState& s) {
                          const auto kind = static_cast<model::LoadKind>(pick(0, 3));
                          const long double end = std::min(L, x + pick(1, 3000)) / 1000.0L;
                          s.Document.AppendLoadRow(editing::NewLoadRow(
                              s.Document, {kind, static_cast<long double>(pick(-20, 20)), static_cast<long double>(pick(-5, 5)),
                                           x / 1000.0L, end}));
                          return std::string();
                      }};
            break;
        case 1:
            change = {ChangeKind::DeleteLoads, [&](TaskState& s) {
                          if (s.Document.LoadRows.empty())
                              return std::string("нет нагрузок");
                          (void)editing::DeleteLoads(s.Document, {static_cast<std::size_t>(pick(0, static_cast<int>(s.Document.LoadRows.size()) - 1))});
                          return std::string();
                      }};
            break;
        case 2:
            change = {ChangeKind::AddSupport,
                      [x](TaskState& s) { return editing::AddSupportOrHinge(s.Document, editing::CoordList::Supports, x).Error; }};
            break;
        case 3:
            change = {ChangeKind::AddHinge,
                      [x](TaskState& s) { return editing::AddSupportOrHinge(s.Document, editing::CoordList::Hinges, x).Error; }};
            break;
        case 4:
            change = {ChangeKind::DeleteSupport, [&](TaskState& s) {
                          if (s.Document.Supports.Empty())
                              return std::string("нет опор");
                          s.Document.Supports.Remove(static_cast<std::size_t>(pick(0, static_cast<int>(s.Document.Supports.Count()) - 1)));
                          return std::string();
                      }};
            break;
        case 5:
            change = {ChangeKind::Length, [&](TaskState& s) {
                          const int a = pick(2000, 12000);
                          const std::string error = editing::PlanLengthChange(s.Document, a).Error;
                          if (error.empty())
                              editing::ApplyLengthChange(s.Document, a);
                          return error;
                      }};
            break;
        case 6:
            change = {pick(0, 1) ? ChangeKind::LeftFixing : ChangeKind::RightFixing, [&](TaskState& s) {
                          (pick(0, 1) ? s.Document.LeftFixingIndex : s.Document.RightFixingIndex) = pick(0, 2);
                          return std::string();
                      }};
            break;
        case 7:
            change = {ChangeKind::WeightSelf, [](TaskState& s) { s.Document.WeightSelf = !s.Document.WeightSelf; return std::string(); }};
            break;
        case 8:
            change = {ChangeKind::DoubleSection, [](TaskState& s) {
                          s.Document.DoubleSection = !s.Document.DoubleSection;
                          s.Document.Section = model::ApplyDoubleSection(s.Document.Section, s.Document.DoubleSection);
                          return std::string();
                      }};
            break;
        case 9:
            change = {ChangeKind::Units, [&](TaskState& s) {
                          static const char* const lengths[] = {"mm", "cm", "m"};
                          storage::ChangeLengthUnit(s.Document, lengths[pick(0, 2)]);
                          return std::string();
                      }};
            break;
        case 10:
            change = {ChangeKind::Modulus, [&](TaskState& s) { s.Document.E = pick(-10, 1) * 100000 + 206000; return s.Document.E > 0 ? std::string() : std::string("E <= 0"); }};
            break;
        default:
            change = {ChangeKind::Titles, [&, step](TaskState& s) { s.Document.KolvarObject = "Шаг " + std::to_string(step); return std::string(); }};
            break;
        }
        accepted += ApplyChange(session, change, messages).Changed;
    }
    ASSERT_GT(accepted, 500);
    ASSERT_EQ(session.History.UndoDepth(), static_cast<std::size_t>(accepted));
    const std::string finalFile = FileText();
    const std::string finalReport = session.Report.Text();

    while (Undo(session, messages)) {
    }
    EXPECT_EQ(FileText(), originalFile);
    EXPECT_EQ(session.Report.Text(), originalReport);
    EXPECT_FALSE(session.State.IsDataChanged);

    while (Redo(session, messages)) {
    }
    EXPECT_EQ(FileText(), finalFile);
    EXPECT_EQ(session.Report.Text(), finalReport);
    EXPECT_TRUE(session.State.IsDataChanged);
}

TEST_F(ChangePoint, TheReportModeIsASettingThatRebuildsOnlyTheReport)
{
    struct RunCounter final : SessionView {
        void RunStarted() override { ++runs; }
        int runs = 0;
    } analysis;
    session.AddView(&analysis);
    const std::size_t whole = session.Report.Lines().size();
    const ChangeOutcome outcome = ApplySettingsChange(
        session,
        [](state::ProgramOptions& options) {
            options.ShortReport = true;
            return std::string();
        },
        messages, true);
    session.RemoveView(&analysis);
    EXPECT_TRUE(outcome.Changed);
    EXPECT_TRUE(session.Options.ShortReport);
    EXPECT_LT(session.Report.Lines().size(), whole);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(analysis.runs, 0); // the analysis stands
    EXPECT_EQ(view.told, 1);
    EXPECT_TRUE(view.last.Has(Touched::Settings));
    EXPECT_FALSE(session.History.CanUndo());
    EXPECT_FALSE(session.State.IsDataChanged);
}

TEST_F(ChangePoint, AStartingTaskIsTheFirstStateOfANewHistory)
{
    ASSERT_TRUE(ApplyChange(session, {ChangeKind::Progib, [](TaskState& s) { s.Document.Progib = 300; return std::string(); }},
                            messages)
                    .Changed);
    TaskState starting = CurrentTaskState(session);
    starting.Document.WeightSelf = true;
    starting.SortamentRow = 2;
    view.told = 0;
    reports = 0;
    EXPECT_TRUE(StartTask(session, starting, messages).Changed);
    EXPECT_EQ(CurrentTaskState(session), starting);
    EXPECT_FALSE(session.History.CanUndo());
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(view.told, 1);
    EXPECT_EQ(view.last, ChangeSet::All());
}

} // namespace
} // namespace kolvar::session
