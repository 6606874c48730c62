/*
 * Drives the geometry page through its widgets with Qt's test tools and checks what reaches the
 * session: the document, the analysis result, the console and the scripted message box. Each
 * fixture builds a girder document, puts it in a session with one section sort, and shows a page
 * built from that session, the messages, the box and a notifier whose Changed signal is counted.
 * Helpers find named children, read list texts, type into calculator fields, click buttons and
 * rows, and collect red console lines. AnswerInputBox must be called before the action that opens
 * a modal input box, because it answers from a timer that runs inside that box's loop. Derived
 * fixtures change only the starting girder.
 */
#include "ui/geometry_page.h"

#include "session/task_changes.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "model/number_text.h"
#include "qt_application.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"
#include "ui/task_notifier.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;
using Items = std::vector<std::string>;

// What an input box showed, and how the test answered it.
struct InputBoxSeen {
    // The box's title, its label text and the text it held before the test typed; Shown stays
    // false when no input dialog was the active modal widget.
    std::string Caption, Prompt, Initial;
    bool Shown = false;
};

// The next input box gets `typed` and Enter, or Escape when there is nothing to type.
void AnswerInputBox(InputBoxSeen& seen, std::optional<std::string> typed)
{
    // A zero-delay timer fires only when an event loop runs, which here is the modal dialog's own
    // loop opened by the action under test. `seen` is captured by reference, so it must outlive
    // that action; `typed` is copied into the lambda.
    QTimer::singleShot(0, [&seen, typed] {
        // qobject_cast yields null when the active modal widget is missing or is not a
        // QInputDialog.
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box)
            return; // the test fails on Shown; a box that came later would wait forever
        seen = {box->windowTitle().toStdString(), box->labelText().toStdString(),
                box->textValue().toStdString(), true};
        auto* edit = box->findChild<QLineEdit*>();
        // Escape rejects the dialog, so the page sees a cancel.
        if (!typed) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        // Selecting all first makes the typed text replace the initial value instead of being
        // inserted into it.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(*typed));
        // Return accepts the dialog with the text now in the line edit.
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

struct GeometryPageTest : ::testing::Test {
    // The default girder is 6000 long with a support at 2000 and a hinge at 3000; the page shows
    // these in metres as 6, 2 and 3.
    explicit GeometryPageTest(const Girder& girder = Girder(6000, Hg, Hg).Support(2000).Hinge(3000))
    {
        session.Document = girder.Doc();
        session.AllSort = {{"Двутавры", {testing::TestSection()}}};
        session.State.AppName = "Kolvar";
        // Every signal counts as a redraw. Captions and newTasks both count the Task bit and so
        // move together. loadsChanged counts the Loads bit.
        QObject::connect(&notifier, &TaskNotifier::Changed, [this](unsigned bits) {
            const session::ChangeSet what = ChangeSetOf(bits);
            ++redraws;
            captions += what.Has(session::Touched::Task);
            loadsChanged += what.Has(session::Touched::Loads);
            newTasks += what.Has(session::Touched::Task);
        });
        // The page is built after the session is filled and the signal is connected, so a signal
        // it sends while being built is already counted.
        page = std::make_unique<GeometryPage>(PageContext{session, messages, box, notifier});
        // A fixed size keeps row rectangles, and so the click points, the same in every run.
        page->resize(371, 640);
        page->show();
        // The page is made the active window so keyboard focus and key presses go to its widgets,
        // which the hasFocus checks and the Ctrl shortcuts rely on.
        QApplication::setActiveWindow(page.get());
    }

    template <class T>
    T* Child(const char* name) const
    {
        T* child = page->findChild<T*>(name);
        // A missing child is a non-fatal failure that names the child; the null pointer is still
        // returned.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The texts a list widget shows.
    Items Shown(const char* list) const
    {
        Items texts;
        // Reads the list's model directly, row by row, in column 0 with the default display role,
        // so the result is exactly what the rows show.
        const QAbstractItemModel* items = Child<QListView>(list)->model();
        for (int row = 0; row < items->rowCount(); ++row)
            texts.push_back(items->index(row, 0).data().toString().toStdString());
        return texts;
    }
    void Type(const char* field, const char* text) const
    {
        auto* edit = Child<TCalculatorCombo>(field);
        // Clearing first makes the typed text the whole content of the field.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void Click(const char* button) const { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    void DoubleClickRow(const char* list, int row) const
    {
        auto* view = Child<QListView>(list);
        // The centre of the row's rectangle, in viewport coordinates, which is where the mouse
        // events are sent.
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        // The view takes a double click only on the item that the first press chose.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    void Select(const char* list, int row) const
    {
        auto* view = Child<QListView>(list);
        // The list gets focus before the click, as a real click would give it, so Ctrl keys sent
        // later act on this list.
        view->setFocus();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    // Console lines without their time prefix, in bold red.
    Items Errors() const
    {
        Items lines;
        for (const auto& line : console.Lines())
            if (line.Color == state::clRed)
                lines.push_back(line.Text.substr(line.Text.find("] - ") + 4));
        return lines;
    }

    // Comma is the decimal separator in every test here, so typed "4.5" is listed as "4,5" and
    // limits read "0,003".
    model::ScopedDecimalSeparator comma{','};
    state::RecordingPane console, report;
    // A fixed clock makes every console line start with "[12:00:00] - ", which Errors and the
    // NewTask check depend on.
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
    session::Session session;
    TaskNotifier notifier{session};
    int redraws = 0, captions = 0, loadsChanged = 0, newTasks = 0;
    // Declared last, the page is destroyed first, before the session, messages, box and notifier
    // it was built from.
    std::unique_ptr<GeometryPage> page;
};

TEST_F(GeometryPageTest, ShowsTheDocument)
{
    EXPECT_EQ(Child<TCalculatorCombo>("calccmbL")->text(), "6");
    EXPECT_EQ(Child<QLabel>("labelOpora")->text(), "Координаты промежуточных опор, m");
    EXPECT_EQ(Child<QLabel>("labelSharnir")->text(), "Координаты промежуточных шарниров, m");
    EXPECT_EQ(Shown("lbOpora"), Items{"2"});
    EXPECT_EQ(Shown("lbSharnir"), Items{"3"});
    // Both fixing combos list session.FixingItems, each with an icon; index 1 is the Hg fixing of
    // the default girder.
    for (const char* name : {"cbOporaLeft", "cbOporaRight"}) {
        auto* combo = Child<QComboBox>(name);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentIndex(), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(combo->itemText(i).toStdString(), session.FixingItems[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(combo->itemIcon(i).isNull());
        }
    }

    // A unit change rewrites the texts in the document; the main window relabels.
    session.Document.Units = {{"kN", 1}, {"mm", 1}, "%1.2f"};
    // With millimetres as the unit the document texts are rewritten in millimetres, so support "2"
    // becomes "2000"; Relabel then reloads the field, the label and the list.
    session.Document.Supports.Replace(0, "2000");
    page->Relabel();
    EXPECT_EQ(Child<TCalculatorCombo>("calccmbL")->text(), "6000");
    EXPECT_EQ(Child<QLabel>("labelOpora")->text(), "Координаты промежуточных опор, mm");
    EXPECT_EQ(Shown("lbOpora"), Items{"2000"});
}

TEST_F(GeometryPageTest, SupportsAndHingesFromTheFields)
{
    // Each step types into one field and presses its button; an empty error means the item was
    // added.
    const struct {
        const char* field;
        const char* button;
        const char* typed;
        const char* error; // empty: added
    } steps[] = {
        {"calccmbOpora", "btSetOpora", "4.5", ""},
        {"calccmbSharnir", "btSetSharnir", "2", ""}, // a hinge over a support
        {"calccmbOpora", "btSetOpora", "2", "Ошибка! Элемент существует!"},
        {"calccmbOpora", "btSetOpora", "5.9999", "Ошибка! Координата не может быть >= L 6 m"},
        {"calccmbSharnir", "btSetSharnir", "0.0004", "Ошибка! Координата не может быть <= 0"},
        {"calccmbSharnir", "btSetSharnir", "3", "Ошибка! Элемент существует!"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        // The console and the changed flag are reset so every step is judged on its own.
        console.Clear();
        session.State.IsDataChanged = false;
        Type(s.field, s.typed);
        Click(s.button);
        EXPECT_EQ(Errors(), s.error[0] ? Items{s.error} : Items{});
        EXPECT_EQ(session.State.IsDataChanged, s.error[0] == 0);
        auto* field = Child<TCalculatorCombo>(s.field);
        // Accepted or not, the field gets focus back with all its text selected, ready for the
        // next entry.
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), field->text());
    }
    // The list keeps the texts as the page writes them: "4.5" typed appears as "4,5". The hinge at
    // 2 is accepted even though a support stands there.
    EXPECT_EQ(Shown("lbOpora"), (Items{"2", "4,5"}));
    EXPECT_EQ(Shown("lbSharnir"), (Items{"2", "3"}));
    // The analysis gets integer coordinates in document units: 4,5 m becomes 4500.
    EXPECT_EQ(session.Result.SupportX, (std::vector<int>{2000, 4500}));
    EXPECT_EQ(session.Result.HingeX, (std::vector<int>{2000, 3000}));
    EXPECT_TRUE(session.Result.Calculated);
}

struct GeometryShortening : GeometryPageTest {
    GeometryShortening()
        : GeometryPageTest(Girder(6000, Hg, Hg)
                               .Support(5000)
                               .Hinge(4500)
                               .Uniform(3000, 5000, -2)
                               .Uniform(4000, 6000, -1)
                               .Force(4000, -10))
    {
    }
};

TEST_F(GeometryShortening, AnsweredOkCutsTheRightPart)
{
    // Checking the question: the support at 5000 and the hinge at 4500 lie beyond 4000, and the
    // load over 4000 to 6000 starts at the new end, so one of each is dropped; the load over 3000
    // to 5000 is cut to 3 to 4, and the force at 4000 stays.
    box.Answer(state::IDOK);
    Type("calccmbL", "4");
    Click("btChangeL");
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Flags, 305);
    EXPECT_EQ(box.Asked()[0].Caption, "Kolvar");
    EXPECT_NE(box.Asked()[0].Text.find("с 6 m до 4 m"), std::string::npos);
    EXPECT_NE(box.Asked()[0].Text.find("1 нагрузок, 1 промежуточных опор\r\nи 1 шарниров"),
              std::string::npos);

    EXPECT_EQ(session.Document.L, 4000);
    EXPECT_TRUE(Shown("lbOpora").empty());
    EXPECT_TRUE(Shown("lbSharnir").empty());
    ASSERT_EQ(session.Document.LoadRows.size(), 2u);
    EXPECT_EQ(session.Document.LoadRows[0].SubItems, (Items{"3", "4"}));
    EXPECT_EQ(session.Document.LoadRows[1].Caption, "-10");
    // The cut sends exactly one Loads change.
    EXPECT_EQ(loadsChanged, 1);
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_EQ(session.Result.L, 4000);
    EXPECT_TRUE(session.Result.Calculated);
}

TEST_F(GeometryShortening, AnsweredCancelChangesNothing)
{
    // The whole document is compared, so a cancel must leave every field, not only the length, as
    // it was.
    const model::TaskDocument before = session.Document;
    box.Answer(state::IDCANCEL);
    Type("calccmbL", "4");
    Click("btChangeL");
    EXPECT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(session.Document, before);
    EXPECT_EQ(Shown("lbOpora"), Items{"5"});
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_EQ(session.Result.L, 0); // no analysis ran
    EXPECT_EQ(loadsChanged, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GeometryShortening, LongerAsksNothingAndEnterInTheFieldChanges)
{
    // The calculator field works out "2*4" as 8, shown as "8" and stored as 8000. Enter in the
    // field does what the button does, and a longer girder cuts nothing, so no question is asked.
    Type("calccmbL", "2*4");
    QTest::keyClick(Child<TCalculatorCombo>("calccmbL"), Qt::Key_Return);
    EXPECT_TRUE(box.Asked().empty());
    EXPECT_EQ(session.Document.L, 8000);
    EXPECT_EQ(Child<TCalculatorCombo>("calccmbL")->text(), "8");
    EXPECT_EQ(Shown("lbOpora"), Items{"5"});
    EXPECT_TRUE(session.State.IsDataChanged);
}

TEST_F(GeometryShortening, LengthOutsideTheLimitsIsAnError)
{
    const model::TaskDocument before = session.Document;
    // 0,002 m is below the 0,003 m minimum, so the page reports an error before asking anything.
    Type("calccmbL", "0.002");
    Click("btChangeL");
    EXPECT_EQ(Errors(), Items{"Ошибка! Длина балки не может быть меньше 0,003 m..."});
    EXPECT_TRUE(box.Asked().empty());
    EXPECT_EQ(session.Document, before);
    EXPECT_FALSE(session.State.IsDataChanged);
}

// A force of 10 kN at the right end of a 6 m girder fixed at the left.
struct GeometryCantilever : GeometryPageTest {
    // Fx at the left and Hg at the right, with the force exactly at the right end.
    GeometryCantilever() : GeometryPageTest(Girder(6000, Fx, Hg).Force(6000, -10)) {}
};

TEST_F(GeometryCantilever, FixingChangesReachTheAnalysis)
{
    // Steps run in order, each starting from the combos the step before left. Index 0 is Fx, 1 is
    // Hg and 2 is Fr, as the final checks show. With a free right end the wall takes 10 kN × 6 m =
    // 60 kN·m.
    const struct {
        const char* combo;
        int index;
        bool calculated;
        long double endMoment; // |M| at x = 0, kN·m
    } steps[] = {
        {"cbOporaRight", 2, true, 60}, // free end: the whole moment at the wall
        {"cbOporaRight", 1, true, 0},  // the force sits on the right support
        {"cbOporaLeft", 2, false, 0},  // free left, hinged right: a mechanism
        {"cbOporaLeft", 0, true, 0},
        {"cbOporaRight", 2, true, 60},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.combo) + " " + std::to_string(s.index));
        session.State.IsDataChanged = false;
        // Setting the index in code is enough: the page reacts to the index change itself, marks
        // the task and runs the analysis.
        Child<QComboBox>(s.combo)->setCurrentIndex(s.index);
        EXPECT_TRUE(session.State.IsDataChanged);
        EXPECT_EQ(session.Result.Calculated, s.calculated);
        // Reactions are checked only when the analysis ran; a mechanism leaves Calculated false.
        if (s.calculated) {
            ASSERT_FALSE(session.Result.EndReactions.empty());
            EXPECT_NEAR(std::fabs(session.Result.EndReactions[0].M), s.endMoment, 1e-6);
        }
    }
    EXPECT_EQ(session.Document.LeftFixing(), Fx);
    EXPECT_EQ(session.Document.RightFixing(), Fr);
}

struct GeometryTwoSupports : GeometryPageTest {
    // Supports at 2000 and 4000, shown as "2" and "4".
    GeometryTwoSupports() : GeometryPageTest(Girder(6000, Hg, Hg).Support(2000).Support(4000)) {}
};

TEST_F(GeometryTwoSupports, ClearAsksFirst)
{
    // A row is selected so the list has focus and Ctrl+A reaches its clear action.
    Select("lbOpora", 0);
    box.Answer(state::IDNO);
    QTest::keyClick(Child<QListView>("lbOpora"), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "Удалить все промежуточные опоры?");
    EXPECT_EQ(box.Asked()[0].Flags, 292);
    EXPECT_EQ(Shown("lbOpora"), (Items{"2", "4"}));

    box.Answer(state::IDYES);
    QTest::keyClick(Child<QListView>("lbOpora"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Shown("lbOpora").empty());
    EXPECT_TRUE(session.Result.SupportX.empty());
    EXPECT_TRUE(session.Result.Calculated);
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task

    // An empty list asks nothing; the hinge list has its own question.
    Child<QAction>("pMenuOporaClearAll")->trigger();
    // The count stays at two, so the empty list asked nothing.
    EXPECT_EQ(box.Asked().size(), 2u);
    // The hinge is added to the document directly; Refresh is needed before the list shows it.
    session.Document.Hinges.Add("1");
    page->Refresh();
    Child<QAction>("pMenuSharnirClearAll")->trigger();
    ASSERT_EQ(box.Asked().size(), 3u);
    EXPECT_EQ(box.Asked()[2].Text, "Удалить все промежуточные шарниры?");
    EXPECT_EQ(Shown("lbSharnir"), Items{"1"}); // the default answer is No
}

TEST_F(GeometryTwoSupports, DeleteTheSelectedItem)
{
    Child<QAction>("pMenuOporaDelete")->trigger(); // nothing selected: nothing happens
    EXPECT_EQ(Shown("lbOpora"), (Items{"2", "4"}));
    // Result.L still 0 shows that no analysis ran.
    EXPECT_EQ(session.Result.L, 0);

    Select("lbOpora", 1);
    // Row 1 is "4"; Ctrl+D removes the selected row only.
    QTest::keyClick(Child<QListView>("lbOpora"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Shown("lbOpora"), Items{"2"});
    EXPECT_EQ(session.Result.SupportX, std::vector<int>{2000});
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task
}

TEST_F(GeometryTwoSupports, EditThroughTheInputBox)
{
    const struct {
        const char* name;
        // Each step double-clicks row 0, which holds "2" until the last step, so the box always
        // starts with "2".
        std::optional<std::string> typed; // none: Cancel
        Items shown;
        const char* error;
        bool ran;
    } steps[] = {
        {"Cancel", std::nullopt, {"2", "4"}, "", false},
        {"SameText", "2", {"2", "4"}, "", false},
        {"SameCoordinate", "2.0", {"2", "4"}, "Ошибка! Элемент существует!", false},
        {"AtTheEnd", "6", {"2", "4"}, "Ошибка! Координата не может быть >= L 6 m", false},
        {"Moved", "4,5", {"4", "4,5"}, "", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        console.Clear();
        // Result.L is cleared before each step so a non-zero length afterwards shows that this
        // step ran the analysis.
        session.Result.L = 0;
        InputBoxSeen seen;
        AnswerInputBox(seen, s.typed);
        DoubleClickRow("lbOpora", 0);
        ASSERT_TRUE(seen.Shown);
        EXPECT_EQ(seen.Caption, "Привязка опоры/шарнира");
        EXPECT_EQ(seen.Prompt, "Введите новую привязку промежуточной опоры/шарнира\nот начала балки, m");
        EXPECT_EQ(seen.Initial, "2");
        EXPECT_EQ(Shown("lbOpora"), s.shown);
        EXPECT_EQ(Errors(), s.error[0] ? Items{s.error} : Items{});
        EXPECT_EQ(session.Result.L != 0, s.ran);
    }
    EXPECT_EQ(session.Result.SupportX, (std::vector<int>{4000, 4500}));
    EXPECT_TRUE(session.State.IsDataChanged); // every accepted change marks the task
}

TEST_F(GeometryTwoSupports, EditToTextThatIsNoNumberReachesTheErrorBox)
{
    InputBoxSeen seen;
    AnswerInputBox(seen, "abc");
    Select("lbOpora", 1);
    Child<QAction>("pMenuOporaEdit")->trigger();
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Initial, "4");
    ASSERT_EQ(box.Asked().size(), 1u);
    // Text that is no number goes to the message box, not to the console.
    EXPECT_EQ(box.Asked()[0].Text, model::NotANumberMessage("abc"));
    EXPECT_EQ(box.Asked()[0].Flags, 16);
    EXPECT_EQ(Shown("lbOpora"), (Items{"2", "4"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GeometryShortening, NewTask)
{
    // The task is made dirty, named, given a different left fixing and self weight, so the reset
    // of each can be seen.
    session.State.IsDataChanged = true;
    session.State.DataFileName = "/tmp/a.kolvar";
    session.Document.LeftFixingIndex = 0;
    session.Document.WeightSelf = true;
    page->Refresh();
    InputBoxSeen seen;
    AnswerInputBox(seen, "12");
    page->NewExecute();
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Caption, "Новая задача");
    EXPECT_EQ(seen.Prompt, "Введите длину балки L, m\n\nБудут удалены все нагрузки,\nпромежуточные опоры и шарниры!");
    // The box starts with the current length, 6 m.
    EXPECT_EQ(seen.Initial, "6");

    const model::TaskDocument& doc = session.Document;
    EXPECT_EQ(doc.L, 12000);
    EXPECT_TRUE(doc.LoadRows.empty());
    EXPECT_FALSE(doc.WeightSelf);
    EXPECT_TRUE(Shown("lbOpora").empty());
    EXPECT_TRUE(Shown("lbSharnir").empty());
    // The left fixing goes back to index 1, Hg, and the file name to "none".
    EXPECT_EQ(Child<QComboBox>("cbOporaLeft")->currentIndex(), 1);
    EXPECT_EQ(Child<TCalculatorCombo>("calccmbL")->text(), "12");
    ASSERT_FALSE(console.Lines().empty());
    const auto& line = console.Lines().front();
    EXPECT_EQ(line.Text, "[12:00:00] - Длина балки установлена равной 12 m. Очищены таблицы нагрузок, "
                         "координат промежуточных опор и шарниров.");
    EXPECT_EQ(line.Style, state::TextStyle::Bold);
    EXPECT_FALSE(session.State.IsDataChanged);
    EXPECT_EQ(session.State.DataFileName, "none");
    // One new task sends one Task change and one Loads change.
    EXPECT_EQ(captions, 1);
    EXPECT_GE(redraws, 1);
    EXPECT_EQ(loadsChanged, 1);
    EXPECT_EQ(newTasks, 1);
    EXPECT_EQ(session.Result.L, 12000);
    EXPECT_TRUE(session.Result.Calculated);
}

TEST_F(GeometryShortening, NewTaskRefusedOrCancelled)
{
    const model::TaskDocument before = session.Document;
    const struct {
        std::optional<std::string> typed;
        Items errors;
    } steps[] = {{std::nullopt, {}},
                 {"abc", {"Ошибка! " + model::NotANumberMessage("abc")}},
                 {"20000", {"Ошибка! Длина балки больше 10000,001 m..."}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed.value_or("Cancel"));
        console.Clear();
        InputBoxSeen seen;
        AnswerInputBox(seen, s.typed);
        page->NewExecute();
        ASSERT_TRUE(seen.Shown);
        EXPECT_EQ(Errors(), s.errors);
        EXPECT_EQ(session.Document, before);
        EXPECT_EQ(Shown("lbOpora"), Items{"5"});
        // The counter is never reset, so zero here means no step started a new task.
        EXPECT_EQ(newTasks, 0);
    }
}

struct GeometryLongGirder : GeometryPageTest {
    // 18 m leaves room for coordinates from 1,5 to 15.
    GeometryLongGirder() : GeometryPageTest(Girder(18000, Hg, Hg)) {}
    void Add(const char* field, const char* button, const char* typed)
    {
        Type(field, typed);
        Click(button);
    }
};

// Supports and hinges are listed in the order of their coordinates, "6" above "12", and
// an added or edited item is selected at its place; an undo gives the list back exactly.
TEST_F(GeometryLongGirder, ListsFollowTheCoordinates)
{
    for (const char* x : {"12", "6", "1,5", "10"})
        Add("calccmbOpora", "btSetOpora", x);
    EXPECT_EQ(Child<QListView>("lbOpora")->currentIndex().row(), 2);
    for (const char* x : {"15", "3"})
        Add("calccmbSharnir", "btSetSharnir", x);
    // The hinge "3", entered last, goes to row 0, above "15".
    EXPECT_EQ(Child<QListView>("lbSharnir")->currentIndex().row(), 0);
    EXPECT_EQ(Shown("lbOpora"), (Items{"1,5", "6", "10", "12"}));
    EXPECT_EQ(Shown("lbSharnir"), (Items{"3", "15"}));
    // The document stores the same sorted texts the list shows.
    EXPECT_EQ(session.Document.Supports.Items(), Shown("lbOpora"));
    EXPECT_EQ(session.Result.SupportX, (std::vector<int>{1500, 6000, 10000, 12000}));

    const model::TaskDocument before = session.Document;
    InputBoxSeen seen;
    AnswerInputBox(seen, "7,5");
    // Row 3 is "12"; editing it to 7,5 moves it to row 2, between "6" and "10".
    DoubleClickRow("lbOpora", 3);
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(Shown("lbOpora"), (Items{"1,5", "6", "7,5", "10"}));
    EXPECT_EQ(Child<QListView>("lbOpora")->currentIndex().row(), 2);

    // One undo brings back both the document and the list.
    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_EQ(session.Document, before);
    EXPECT_EQ(Shown("lbOpora"), (Items{"1,5", "6", "10", "12"}));
}

// The pop-up menus of both lists: "&Удалить" (Ctrl+D, the default item), "&Редактировать"
// (Ctrl+E) and "&Очистить таблицу" (Ctrl+A), in this order; the keys act on the list.
TEST_F(GeometryTwoSupports, PopupMenusInTheirOrderWithTheirKeys)
{
    const struct {
        const char* text;
        const char* keys;
    } items[] = {{"&Удалить", "Ctrl+D"}, {"&Редактировать", "Ctrl+E"}, {"&Очистить таблицу", "Ctrl+A"}};
    // Both list menus must match the same three items, keys and default.
    for (const char* name : {"pMenuOpora", "pMenuSharnir"}) {
        SCOPED_TRACE(name);
        auto* menu = Child<QMenu>(name);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(actions[i]->text().toStdString(), items[i].text);
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence(items[i].keys));
        }
        EXPECT_EQ(menu->defaultAction(), actions[0]);
    }

    InputBoxSeen seen;
    AnswerInputBox(seen, std::nullopt);
    Select("lbOpora", 1);
    // Ctrl+E on the selected row 1 opens the edit box with "4"; Escape leaves the list as it was.
    QTest::keyClick(Child<QListView>("lbOpora"), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Initial, "4");
    EXPECT_EQ(Shown("lbOpora"), (Items{"2", "4"}));
}

} // namespace
} // namespace kolvar::ui
