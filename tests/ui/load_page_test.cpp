#include "ui/load_page.h"

#include "girder.h"
#include "model/texts.h"
#include "model/decimal_separator.h"
#include "qt_application.h"
#include "separators.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"
#include "ui/edit_fmq_form.h"

#include "ui/task_notifier.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using model::LoadRow;
using testing::Sep;

constexpr int F = 0, M = 1, Q = 2, QTR = 3;

} // namespace
} // namespace kolvar::ui

namespace kolvar::model {
// Readable rows in failure messages.
void PrintTo(const LoadRow& row, std::ostream* out)
{
    *out << "{" << row.ImageIndex << ", \"" << row.Caption << "\"";
    for (const std::string& item : row.SubItems)
        *out << ", \"" << item << "\"";
    *out << "}";
}
} // namespace kolvar::model

namespace kolvar::ui {
namespace {

// Replaces the field's text by typing, as the user does after entering it.
void Type(TCalculatorEdit* field, const QString& keys)
{
    field->selectAll();
    QTest::keyClicks(field, keys);
}

// A check or radio box reacts to clicks on its mark and text only, not across its cell.
void ClickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, {8, box->height() / 2});
}

// A 6 m simple span in kN and m, shown and active so that keys and focus work.
struct LoadPageTest : ::testing::Test {
    LoadPageTest()
    {
        session.Document = testing::Girder(6000, testing::Hg, testing::Hg).Doc();
        session.State.AppName = "Kolvar";
        page.Refresh();
        page.resize(360, 600);
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    const std::vector<LoadRow>& Rows() const { return session.Document.LoadRows; }
    LoadFieldGrid& Fields() const { return page.Fields(); }
    void ChooseKind(int kind) { ClickBox(page.TypeGroup()->button(kind)); }
    void Add(int kind, const QString& value, const QString& begin, const QString& end = "0",
             const QString& valueK = "0")
    {
        ChooseKind(kind);
        Type(Fields().ValueN(), value);
        if (Fields().ValueK()->isEnabled())
            Type(Fields().ValueK(), valueK);
        Type(Fields().Begin(), begin);
        if (Fields().End()->isEnabled())
            Type(Fields().End(), end);
        QTest::mouseClick(page.SetValueButton(), Qt::LeftButton);
    }
    void Key(int key)
    {
        page.LoadList()->setFocus();
        QTest::keyClick(page.LoadList(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        QItemSelectionModel* selection = page.LoadList()->selectionModel();
        selection->clearSelection();
        for (const int row : rows)
            selection->select(page.Rows().index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : page.LoadList()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Runs `script` on the load editor once it is open; the editor is closed afterwards
    // whatever the script did, so a failing test cannot hang.
    void OnEditor(std::function<void(TEditFMQForm&)> script)
    {
        QTimer::singleShot(0, &page, [this, script] {
            TEditFMQForm& editor = page.Editor();
            if (!editor.isVisible()) {
                OnEditor(script); // not open yet
                return;
            }
            script(editor);
            if (editor.isVisible())
                editor.reject();
        });
    }
    void DoubleClickRow(int row)
    {
        // QTest's double click lacks the first click of a real one, which the view needs.
        QTableView* view = page.LoadList();
        const QPoint at = view->visualRect(page.Rows().index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    std::string LastConsoleLine() const
    {
        if (console.Lines().empty())
            return {};
        const std::string& text = console.Lines().back().Text;
        return text.substr(text.find("] - ") + 4);
    }

    session::Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
    TaskNotifier notifier{session};
    LoadPage page{PageContext{session, messages, box, notifier}};
};

TEST_F(LoadPageTest, TypedForceIsAddedAndAnalysed)
{
    Type(Fields().ValueN(), "12S");
    ASSERT_EQ(Fields().ValueN()->text(), "-12");
    Type(Fields().Begin(), "2");
    QTest::mouseClick(page.SetValueButton(), Qt::LeftButton);

    ASSERT_EQ(Rows(), (std::vector<LoadRow>{{F, "-12", {"2", "-"}}}));
    EXPECT_EQ(page.Rows().data(page.Rows().index(0, 0), Qt::DisplayRole).toString(), "-12");
    EXPECT_EQ(page.Rows().data(page.Rows().index(0, 2), Qt::DisplayRole).toString(), "-");
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_EQ(page.focusWidget(), Fields().ValueN());
    // 12 kN down at 2 m of 6 m: the left end carries 12·4/6 = 8 kN, the right 4 kN.
    ASSERT_TRUE(session.Result.Calculated);
    EXPECT_NEAR(static_cast<double>(session.Result.EndReactions[0].Q), 8, 1e-9);
    EXPECT_NEAR(static_cast<double>(session.Result.EndReactions[1].Q), 4, 1e-9);
    EXPECT_FALSE(session.Report.Lines().empty());
}

TEST_F(LoadPageTest, AMinusTypedOverAValueIsASubtractionTheAddCompletes)
{
    // "-3" over 5 is 5 − 3: the add takes 2 and the field shows it, not the 3 on show.
    Type(Fields().ValueN(), "5");
    Type(Fields().Begin(), "2");
    Type(Fields().ValueN(), "-3");
    ASSERT_EQ(Fields().ValueN()->text(), "3");
    QTest::mouseClick(page.SetValueButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(), (std::vector<LoadRow>{{F, "2", {"2", "-"}}}));
    EXPECT_EQ(Fields().ValueN()->text(), "2");
}

TEST_F(LoadPageTest, ALineUnderTheFieldsTellsTheSignOfADownwardLoad)
{
    QLabel* hint = Fields().SignHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text().toStdString(), model::Txt(65750));
    EXPECT_NE(hint->text().indexOf("S"), -1);
    // With Oy turned down, a downward load is positive.
    ASSERT_TRUE(session::ApplyChange(session,
                                    {session::ChangeKind::OyTurn,
                                     [](session::TaskState& state) {
                                         state.Document.FSgn = -state.Document.FSgn;
                                         return std::string();
                                     }},
                                    messages)
                    .Accepted);
    EXPECT_EQ(hint->text().toStdString(), model::Txt(65751));
    // The editor holds the same line.
    OnEditor([](TEditFMQForm& editor) {
        auto* line = editor.findChild<QLabel*>("labelSignHint");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), model::Txt(65751));
    });
    Type(Fields().ValueN(), "5");
    QTest::mouseClick(page.SetValueButton(), Qt::LeftButton);
    page.LoadList()->selectRow(0);
    page.lvFMQDblClick();
}

TEST_F(LoadPageTest, EveryKindIsAddedWithItsTexts)
{
    Add(M, "3", "1.23456");
    Add(Q, "2", "0", "6");
    Add(QTR, "0", "1", "4,5", "5");
    EXPECT_EQ(Rows(), (std::vector<LoadRow>{{M, "3", {"1.235", "-"}},
                                            {Q, "2", {"0", "6"}},
                                            {QTR, "0 : 5", {"1", "4.5"}}}));
    // The analysis sees the same girder as one built from these loads directly.
    ASSERT_TRUE(session.Result.Calculated);
    const testing::Analysed direct(testing::Girder(6000, testing::Hg, testing::Hg)
                                       .Moment(1235, 3)
                                       .Uniform(0, 6000, 2)
                                       .Trapezoid(1000, 4500, 0, 5)
                                       .Doc());
    for (std::size_t end = 0; end < 2; ++end) {
        EXPECT_NEAR(static_cast<double>(session.Result.EndReactions[end].Q),
                    static_cast<double>(direct.result.EndReactions[end].Q), 1e-9);
        EXPECT_NE(session.Result.EndReactions[end].Q, 0);
    }
}

TEST_F(LoadPageTest, CaptionsUnderBothSeparators)
{
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        const model::ScopedDecimalSeparator scoped(separator);
        session.Document.ClearLoadRows();
        page.Refresh();
        // The added value keeps the two decimals of "%1.2f"; the editor keeps all it is given.
        Add(F, "1,234", "2.5");
        Add(F, "0.004", "3");
        ASSERT_EQ(Rows().size(), 2u);
        EXPECT_EQ(Rows()[0], (LoadRow{F, Sep("1,23"), {Sep("2,5"), "-"}}));
        EXPECT_EQ(Rows()[1], (LoadRow{F, "0", {"3", "-"}}));

        OnEditor([](TEditFMQForm& editor) {
            EXPECT_EQ(editor.Fields().ValueN()->text().toStdString(), "0");
            Type(editor.Fields().ValueN(), "1,234");
            Type(editor.Fields().Begin(), "3.00049");
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        });
        DoubleClickRow(1);
        EXPECT_EQ(Rows()[1], (LoadRow{F, Sep("1,234"), {Sep("3,00049"), "--"}}));
    }
}

TEST_F(LoadPageTest, RelabelsForTheChosenKind)
{
    session.Document.Units.ForceUnit = model::ForceUnitNamed("N");
    session.Document.Units.LengthUnit = model::LengthUnitNamed("mm");
    struct Case {
        int kind;
        const char *valueN, *valueK, *begin, *end;
        bool valueKEnabled, endEnabled;
    };
    const Case cases[] = {
        {M, "Значение, N·mm", "--", "Привязка, mm", "--", false, false},
        {Q, "Значение, N/mm", "--", "Прив.к нач., mm", "Прив.к кон., mm", false, true},
        {QTR, "Нач.знач., N/mm", "Кон.знач., N/mm", "Прив.к нач., mm", "Прив.к кон., mm", true, true},
        {F, "Значение, N", "--", "Привязка, mm", "--", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Type(Fields().ValueN(), "7");
        Type(Fields().Begin(), "8");
        ChooseKind(c.kind);
        EXPECT_EQ(Fields().LabelValueN()->text().toStdString(), c.valueN);
        EXPECT_EQ(Fields().LabelValueK()->text().toStdString(), c.valueK);
        EXPECT_EQ(Fields().LabelBegin()->text().toStdString(), c.begin);
        EXPECT_EQ(Fields().LabelEnd()->text().toStdString(), c.end);
        EXPECT_EQ(Fields().ValueK()->isEnabled(), c.valueKEnabled);
        EXPECT_EQ(Fields().End()->isEnabled(), c.endEnabled);
        EXPECT_EQ(Fields().ValueN()->text(), "0");
        EXPECT_EQ(Fields().Begin()->text(), "0");
        EXPECT_EQ(page.TypePicture()->pixmap().toImage(),
                  LoadKindPixmap(static_cast<model::LoadKind>(c.kind), 32).toImage());
    }
}

TEST_F(LoadPageTest, RefusalsGoToTheConsoleAndChangeNothing)
{
    struct Case {
        const char* name;
        int kind;
        const char *value, *begin, *end, *valueK;
        const char* message;
    };
    const Case cases[] = {
        {"ZeroValue", F, "0", "1", "0", "0", "Нагрузка не должна быть = 0"},
        {"TrapezoidBothZero", QTR, "0", "1", "2", "0", "Нагрузка не должна быть = 0"},
        {"ValueTooLarge", F, "20000000000", "1", "0", "0", "Недопустимое значение нагрузки"},
        {"NegativeStart", M, "1", "1S", "0", "0", "Привязка не должна быть < 0"},
        {"PastTheEnd", F, "1", "6.001", "0", "0", "Привязка не может быть > L"},
        {"BothEndsOutside", Q, "1", "1S", "7", "0", "Привязка не может быть > L"},
        {"EndBeforeStart", Q, "1", "3", "2", "0", "Конечная привязка не может быть <= начальной"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Add(c.kind, c.value, c.begin, c.end, c.valueK);
        ASSERT_FALSE(console.Lines().empty());
        EXPECT_EQ(LastConsoleLine(), std::string("Ошибка! ") + c.message);
        EXPECT_EQ(console.Lines().back().Style, state::TextStyle::Bold);
        EXPECT_EQ(console.Lines().back().Color, state::clRed);
        EXPECT_TRUE(Rows().empty());
        EXPECT_FALSE(session.State.IsDataChanged);
        EXPECT_FALSE(session.Result.Calculated); // no analysis ran
    }
}

TEST_F(LoadPageTest, EditorShowsTheRowAndReplacesIt)
{
    session.Document.AppendLoadRow({F, "-10", {"3", "-"}});
    session.Document.AppendLoadRow({QTR, "2.5 : 7", {"0.5", "4"}});
    page.Refresh();
    OnEditor([](TEditFMQForm& editor) {
        EXPECT_EQ(editor.windowTitle(), "Редактировать нагрузку");
        EXPECT_EQ(editor.TypeSelect()->currentIndex(), QTR);
        EXPECT_FALSE(editor.TypeSelect()->isEnabled());
        LoadFieldGrid& fields = editor.Fields();
        EXPECT_EQ(fields.ValueN()->text(), "2.5");
        EXPECT_EQ(fields.ValueK()->text(), "7");
        EXPECT_EQ(fields.Begin()->text(), "0.5");
        EXPECT_EQ(fields.End()->text(), "4");
        EXPECT_EQ(fields.LabelValueK()->text(), "Кон.знач., kN/m");
        EXPECT_TRUE(fields.ValueK()->isEnabled());
        EXPECT_EQ(editor.focusWidget(), fields.ValueN());
        Type(fields.End(), "5.25");
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    });
    DoubleClickRow(1);
    EXPECT_EQ(Rows()[1], (LoadRow{QTR, "2.5 : 7", {"0.5", "5.25"}}));
    EXPECT_EQ(page.Rows().data(page.Rows().index(1, 2), Qt::DisplayRole).toString(), "5.25");
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_TRUE(session.Result.Calculated);
}

TEST_F(LoadPageTest, EditorRefusalKeepsItOpenAndCancelKeepsTheRow)
{
    session.Document.AppendLoadRow({F, "-10", {"3", "-"}});
    page.Refresh();
    bool openAfterRefusal = false;
    OnEditor([&](TEditFMQForm& editor) {
        Type(editor.Fields().ValueN(), "0");
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        openAfterRefusal = editor.isVisible();
        QTest::mouseClick(editor.CancelButton(), Qt::LeftButton);
    });
    SelectRows({0});
    Key(Qt::Key_E);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_NE(console.Text().find("Ошибка! Нагрузка не должна быть = 0"), std::string::npos);
    EXPECT_EQ(Rows(), (std::vector<LoadRow>{{F, "-10", {"3", "-"}}}));
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_FALSE(session.Result.Calculated); // a cancelled edit changes nothing, so nothing runs
}

// Escape closes the editor from any of its fields and changes nothing: the field does not
// take the key as "clear all", and no later Enter can store what it would have left.
TEST_F(LoadPageTest, EscapeClosesTheEditorFromAnyField)
{
    const LoadRow trapezoid{QTR, "2.5 : 7", {"0.5", "4"}};
    session.Document.AppendLoadRow(trapezoid);
    page.Refresh();
    const struct {
        const char* name;
        TCalculatorCombo* (LoadFieldGrid::*field)() const;
    } fields[] = {{"value", &LoadFieldGrid::ValueN},
                  {"second value", &LoadFieldGrid::ValueK},
                  {"start", &LoadFieldGrid::Begin},
                  {"end", &LoadFieldGrid::End}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        bool closedByEscape = false;
        QString leftInField;
        OnEditor([&](TEditFMQForm& editor) {
            TCalculatorCombo* field = (editor.Fields().*f.field)();
            field->setFocus();
            Type(field, "9");
            QTest::keyClick(field, Qt::Key_Escape);
            closedByEscape = !editor.isVisible();
            leftInField = field->text();
        });
        DoubleClickRow(0);
        EXPECT_TRUE(closedByEscape);
        EXPECT_EQ(leftInField, "9") << "the field kept what was typed: Escape was the editor's";
        EXPECT_EQ(Rows(), std::vector<LoadRow>{trapezoid});
        EXPECT_TRUE(console.Lines().empty());
        EXPECT_FALSE(session.State.IsDataChanged);
        EXPECT_FALSE(session.Result.Calculated);
    }
}

TEST_F(LoadPageTest, DeleteSelectsTheRowThatTakesThePlace)
{
    for (const char* x : {"1", "2", "3", "4"})
        session.Document.AppendLoadRow({F, x, {x, "-"}});
    page.Refresh();
    EXPECT_EQ(page.PopupMenu()->defaultAction()->objectName(), "pMenuNagruzkaDelete");

    SelectRows({3});
    Key(Qt::Key_D);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));

    SelectRows({0, 2});
    page.PopupMenu()->defaultAction()->trigger();
    EXPECT_EQ(Rows(), (std::vector<LoadRow>{{F, "2", {"2", "-"}}}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task
    EXPECT_TRUE(session.Result.Calculated);

    SelectRows({});
    Key(Qt::Key_D);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(LoadPageTest, ClearAsksFirst)
{
    Key(Qt::Key_A);
    EXPECT_TRUE(box.Asked().empty()); // nothing to clear, nothing asked

    session.Document.AppendLoadRow({F, "1", {"1", "-"}});
    session.Document.AppendLoadRow({Q, "1", {"0", "6"}});
    session.Document.WeightSelf = true;
    page.Refresh();
    ASSERT_TRUE(page.WeightSelf()->isChecked());

    box.Answer(state::IDNO);
    Key(Qt::Key_A);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "Удалить все нагрузки с балки?");
    EXPECT_EQ(box.Asked()[0].Caption, "Kolvar");
    EXPECT_EQ(box.Asked()[0].Flags, 292);
    EXPECT_EQ(Rows().size(), 2u);

    box.Answer(state::IDYES);
    Key(Qt::Key_A);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(page.LoadList()->model()->rowCount(), 0);
    EXPECT_FALSE(page.WeightSelf()->isChecked());
    EXPECT_FALSE(session.Document.WeightSelf);
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task
    EXPECT_TRUE(session.Result.Calculated);
}

TEST_F(LoadPageTest, HeaderClickSortsAndTheSelectionFollows)
{
    session.Document.AppendLoadRow({Q, "a", {"2", "3"}});
    session.Document.AppendLoadRow({F, "b", {"10", "-"}});
    session.Document.AppendLoadRow({M, "c", {"1.5", "-"}});
    page.Refresh();
    SelectRows({0});
    QHeaderView* header = page.LoadList()->horizontalHeader();
    const auto clickColumn = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 5, header->height() / 2});
    };
    const auto captions = [&] {
        std::string all;
        for (const LoadRow& row : Rows())
            all += row.Caption;
        return all;
    };

    clickColumn(1);
    EXPECT_EQ(captions(), "cba"); // as text: "1.5", "10", "2"
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
    clickColumn(0);
    EXPECT_EQ(captions(), "bca");
    clickColumn(0); // always ascending
    EXPECT_EQ(captions(), "bca");
    EXPECT_EQ(page.Rows().data(page.Rows().index(0, 1), Qt::DisplayRole).toString(), "10");
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task
}

TEST_F(LoadPageTest, SelfWeightBoxRunsTheAnalysis)
{
    ClickBox(page.WeightSelf());
    EXPECT_TRUE(session.Document.WeightSelf);
    ASSERT_TRUE(session.Result.Calculated);
    // 21 kg/m of the test section over 6 m: each end carries 3 m of it.
    EXPECT_NEAR(static_cast<double>(session.Result.EndReactions[0].Q), 3 * 21 / 101.9716212978, 1e-9);
}

TEST_F(LoadPageTest, ButtonsForTheMainWindow)
{
    int gamma = 0;
    std::string topic;
    page.OnGammaClicked = [&] { ++gamma; };
    page.OnHelp = [&](const std::string& t) { topic = t; };
    page.SetGammaCaption("= 0,80");
    EXPECT_EQ(page.GammaButton()->text(), "= 0,80");
    QTest::mouseClick(page.GammaButton(), Qt::LeftButton);
    EXPECT_EQ(gamma, 1);

    session.Document.AppendLoadRow({F, "1", {"1", "-"}});
    page.Refresh();
    OnEditor([](TEditFMQForm& editor) { QTest::mouseClick(editor.HelpButton(), Qt::LeftButton); });
    DoubleClickRow(0);
    EXPECT_EQ(topic, "table_of_loads");
}

} // namespace
} // namespace kolvar::ui

#include "model/load_groups.h"
#include "session/task_changes.h"
#include "ui/load_groups_dialog.h"

#include <QTableWidget>

namespace kolvar::ui {
namespace {

// The groups dialog edits through the change point; the list shows a group column only once
// the task has groups, and the editor moves a load to another group; undo takes each back.
TEST_F(LoadPageTest, LoadGroupsAreEditedInTheDialogShownInTheListAndChosenInTheEditor)
{
    Add(Q, "5", "0", "6");
    Add(Q, "8", "0", "6");
    EXPECT_EQ(page.Rows().columnCount(), 3);

    LoadGroupsDialog dialog;
    dialog.Load(model::EffectiveGroups(session.Document));
    dialog.AddLiveGroup();
    QTableWidget* table = dialog.Table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_FALSE(table->cellWidget(0, 1)->isEnabled()) << "group 1 stays permanent";
    table->item(1, 2)->setText(QString::fromStdString(Sep("1,3")));
    std::string error;
    const std::optional<EditedLoadGroups> edited = dialog.Read(error);
    ASSERT_TRUE(edited) << error;
    ASSERT_EQ(edited->Groups.size(), 2u);
    EXPECT_TRUE(edited->Groups[1].Live && edited->Groups[1].Patterned);
    EXPECT_EQ(edited->Groups[1].Gf, model::Fixed::FromReal(1.3L));
    EXPECT_EQ(edited->Origin, (std::vector<int>{1, 0}));
    ASSERT_TRUE(session::ApplyChange(session,
                                     {session::ChangeKind::LoadGroups,
                                      [&](session::TaskState& state) { return ApplyEditedGroups(state.Document, *edited); }},
                                     messages)
                    .Accepted);
    // Both loads stay in group 1: nothing beyond the groups themselves changed.
    EXPECT_EQ(Rows()[1].Group, 1);
    EXPECT_EQ(page.Rows().columnCount(), 4);
    EXPECT_EQ(page.Rows().data(page.Rows().index(1, 3), Qt::DisplayRole).toString().toStdString(), model::Txt(65880));

    // The editor offers the groups and moves the second load to the live one.
    OnEditor([](TEditFMQForm& editor) {
        ASSERT_TRUE(editor.GroupChoice()->isVisible());
        ASSERT_EQ(editor.GroupChoice()->count(), 2);
        editor.GroupChoice()->setCurrentIndex(1);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    });
    DoubleClickRow(1);
    EXPECT_EQ(Rows()[1].Group, 2);
    EXPECT_TRUE(session.Result.Envelope);

    // Deleting the live group sends its load back to group 1, and the task is as without groups.
    EditedLoadGroups onlyPermanent{{session.Document.Groups[0]}, {1}};
    ASSERT_TRUE(session::ApplyChange(session,
                                     {session::ChangeKind::LoadGroups,
                                      [&](session::TaskState& state) {
                                          return ApplyEditedGroups(state.Document, onlyPermanent);
                                      }},
                                     messages)
                    .Accepted);
    EXPECT_EQ(Rows()[1].Group, 1);
    EXPECT_TRUE(session.Document.Groups.empty());
    EXPECT_EQ(page.Rows().columnCount(), 3);

    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_EQ(Rows()[1].Group, 2);
    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_EQ(Rows()[1].Group, 1);
    EXPECT_EQ(session.Document.Groups.size(), 2u);
}

// A new load enters the group last chosen, in the page's own choice or in the editor, and
// keeps entering it; without groups the choice is hidden and loads go to group 1.
TEST_F(LoadPageTest, NewLoadsEnterTheGroupLastChosen)
{
    Add(Q, "5", "0", "6");
    EXPECT_FALSE(page.NewLoadGroup()->isVisible());
    EXPECT_EQ(Rows()[0].Group, 1);
    EditedLoadGroups twoLive{{model::SinglePermanentGroup(), model::NewLiveGroup(1), model::NewLiveGroup(2)}, {1, 0, 0}};
    ASSERT_TRUE(session::ApplyChange(session,
                                     {session::ChangeKind::LoadGroups,
                                      [&](session::TaskState& state) { return ApplyEditedGroups(state.Document, twoLive); }},
                                     messages)
                    .Accepted);
    ASSERT_TRUE(page.NewLoadGroup()->isVisible());
    ASSERT_EQ(page.NewLoadGroup()->count(), 3);
    EXPECT_EQ(page.NewLoadGroup()->currentIndex(), 0);

    page.NewLoadGroup()->setCurrentIndex(2);
    Add(F, "10", "2");
    Add(F, "12", "4");
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[1].Group, 3);
    EXPECT_EQ(Rows()[2].Group, 3) << "the choice stays after an add";
    EXPECT_EQ(page.NewLoadGroup()->currentIndex(), 2);

    // The editor moves the first load to the first live group: new loads follow it there.
    SelectRows({0});
    OnEditor([](TEditFMQForm& editor) {
        editor.GroupChoice()->setCurrentIndex(1);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    });
    DoubleClickRow(0);
    EXPECT_EQ(Rows()[0].Group, 2);
    EXPECT_EQ(page.NewLoadGroup()->currentIndex(), 1);
    Add(M, "3", "1");
    EXPECT_EQ(Rows()[3].Group, 2);

    // A group that goes away takes the choice back to group 1.
    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_TRUE(session.Document.Groups.empty());
    EXPECT_FALSE(page.NewLoadGroup()->isVisible());
    Add(F, "7", "3");
    EXPECT_EQ(Rows().back().Group, 1);
}

} // namespace
} // namespace kolvar::ui
