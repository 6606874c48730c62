#include "ui/e_form.h"
#include "ui/gc_form.h"
#include "ui/progib_form.h"
#include "ui/user_element_form.h"

#include "design/report.h"
#include "session/results.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "qt_application.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"
#include "ui/help_window.h"

#include "ui/task_notifier.h"
#include "window_entries.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using testing::Girder;
using testing::Hg;

enum class Which { Progib, E, GammaC, UserElement };

// Counts the analysis runs, so a test tells a rebuilt report from a new analysis.
class RunCounter final : public session::SessionView {
public:
    void RunStarted() override { ++runs; }
    int runs = 0;
};

// Types keys into a calculator field, replacing its text; "\r" is Enter.
void Type(TCalculatorCombo* field, const QString& keys)
{
    field->selectAll();
    for (const QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClick(field, static_cast<char>(c.unicode()));
    }
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Clicks a tree node by its text, with Ctrl to add it to the selection.
void ClickNode(QTreeWidget* tree, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    tree->scrollToItem(found.front());
    // Near the left edge: a long line reaches far past the viewport.
    const QRect rect = tree->visualItemRect(found.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, QPoint(rect.left() + 8, rect.center().y()));
}

TCalculatorCombo* FieldOf(QDialog& dialog, const char* name)
{
    auto* field = dialog.findChild<TCalculatorCombo*>(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
}

const char* FieldName(Which which)
{
    switch (which) {
    case Which::Progib: return "calccmbProgib";
    case Which::E: return "calccmbE";
    case Which::GammaC: return "calccmbgC";
    case Which::UserElement: return "calccmbQ";
    }
    return "";
}

// A simply supported girder of 6 m under 2 kN/m on the test I-beam, analysed, with its
// report written.
struct Dialogs : ::testing::Test {
    Dialogs()
    {
        session.Document = Girder(6000, Hg, Hg).Uniform(0, 6000, -2).Doc();
        session.AllSort = {{"Двутавры", {testing::TestSection()}}};
        session.Document.Section.SortName = "Двутавры";
        session.State.AppName = "Kolvar";
        session.State.AppDir = KOLVAR_DATA_FOLDER "/";
        session.DateTimeNow = [] { return std::string("12.12.2026 23:30:00"); };
        session.AddView(&counter);
        session::RunExecuteOutResult(session, messages);
        counter.runs = 0;
        QObject::connect(&notifier, &TaskNotifier::Changed, [this] { ++captionsSet; });
        window.show();
    }

    // Opens a dialog through its command; `steps` act on it as the user would. A dialog
    // that is still open afterwards counts as closed by its window button.
    bool Open(Which which, const std::function<void(ParameterDialog&)>& steps)
    {
        const ModalRun run = [&](QDialog& dialog) {
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            steps(static_cast<ParameterDialog&>(dialog));
            const int result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
            dialog.hide();
            return result;
        };
        switch (which) {
        case Which::Progib: return btProgibClick(context, &window, run);
        case Which::E: return btEClick(context, &window, run);
        case Which::GammaC: return btgCClick(context, &window, run);
        case Which::UserElement: return btUserElementClick(context, &window, run);
        }
        return false;
    }

    // Types `typed` into the dialog's field and presses "&Принять"; true when the dialog closed.
    bool Accept(Which which, const QString& typed)
    {
        bool closed = false;
        Open(which, [&](ParameterDialog& dialog) {
            Type(FieldOf(dialog, FieldName(which)), typed);
            Click(dialog.OkButton());
            closed = !dialog.isVisible();
        });
        return closed;
    }

    // The deflection check of the report: "Максимальный относительный прогиб = 1/…".
    std::string DeflectionLine() const
    {
        for (const auto& line : session.Report.Lines())
            if (line.Text.starts_with("Максимальный относительный прогиб"))
                return line.Text;
        return "<none>";
    }

    model::ScopedDecimalSeparator comma{','};
    session::Session session;
    RunCounter counter;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
    int captionsSet = 0;
    TaskNotifier notifier{session};
    PageContext context{session, messages, box, notifier};
    QWidget window;
};

// A value typed into a dialog's field and what "&Принять" does with it.
struct BoundCase {
    const char* name;
    Which which;
    const char* typed;
    long long stored;    // Progib, E in MPa, or γc × 10000, when accepted
    const char* refusal; // the message box text, when refused
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class DialogBounds : public Dialogs, public ::testing::WithParamInterface<BoundCase> {
protected:
    long long Stored(Which which) const
    {
        const model::TaskDocument& doc = session.Document;
        return which == Which::Progib ? doc.Progib : which == Which::E ? doc.E : doc.gC.Raw();
    }
};

TEST_P(DialogBounds, AcceptsInsideAndRefusesOutside)
{
    const BoundCase& c = GetParam();
    const long long before = Stored(c.which);
    const bool closed = Accept(c.which, c.typed);
    if (*c.refusal) {
        EXPECT_FALSE(closed) << "a refused value keeps the dialog open";
        ASSERT_EQ(box.Asked().size(), 1u);
        EXPECT_EQ(box.Asked()[0].Text, c.refusal);
        EXPECT_EQ(box.Asked()[0].Caption, "Kolvar");
        EXPECT_EQ(box.Asked()[0].Flags, state::mb::OK | state::mb::ICONERROR);
        EXPECT_EQ(Stored(c.which), before);
        EXPECT_FALSE(session.State.IsDataChanged);
    } else {
        EXPECT_TRUE(closed);
        EXPECT_TRUE(box.Asked().empty());
        EXPECT_EQ(Stored(c.which), c.stored);
        EXPECT_TRUE(session.State.IsDataChanged);
        EXPECT_EQ(captionsSet, 1);
    }
}

constexpr const char* kProgibRange = "Значение в диапазоне: 10 < x < 10000!";
constexpr const char* kModulusRange = "Значение в диапазоне: 1 < x < 100000000 МПа";
constexpr const char* kGammaCRange = "Значение в диапазоне: 0.1 < x < 1.5!";

INSTANTIATE_TEST_SUITE_P(
    Fields, DialogBounds,
    ::testing::Values(BoundCase{"ProgibLowest", Which::Progib, "10", 10, ""},
                      BoundCase{"ProgibHighest", Which::Progib, "10000", 10000, ""},
                      BoundCase{"ProgibBelow", Which::Progib, "9", 0, kProgibRange},
                      BoundCase{"ProgibAbove", Which::Progib, "10001", 0, kProgibRange},
                      BoundCase{"ProgibBeyondInt32", Which::Progib, "3000000000", 0,
                                "Значение вне допустимого диапазона"},
                      BoundCase{"ProgibComputedWithEnter", Which::Progib, "2*200\r", 400, ""},
                      BoundCase{"ModulusLowest", Which::E, "1", 1, ""},
                      BoundCase{"ModulusHighest", Which::E, "100000000", 100000000, ""},
                      BoundCase{"ModulusZero", Which::E, "0", 0, kModulusRange},
                      BoundCase{"ModulusAbove", Which::E, "100000001", 0, kModulusRange},
                      BoundCase{"GammaCLowest", Which::GammaC, "0,1", 1000, ""},
                      BoundCase{"GammaCHighestWithPoint", Which::GammaC, "1.5", 15000, ""},
                      BoundCase{"GammaCBelow", Which::GammaC, "0,09", 0, kGammaCRange},
                      BoundCase{"GammaCAbove", Which::GammaC, "1,51", 0, kGammaCRange}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST_F(Dialogs, DialogOpensWithTheDocumentValues)
{
    session.Document.Progib = 300;
    session.Document.E = 70000;
    session.Document.gC = model::Fixed::FromRaw(8550);
    const struct {
        Which which;
        const char* shown;
    } cases[] = {{Which::Progib, "300"}, {Which::E, "70000"}, {Which::GammaC, "0,855"}};
    for (const auto& c : cases) {
        Open(c.which, [&](ParameterDialog& dialog) {
            EXPECT_EQ(FieldOf(dialog, FieldName(c.which))->text(), c.shown);
        });
    }
    // Unchanged γc of two decimals shows as the caption does.
    session.Document.gC = model::Fixed::FromRaw(8000);
    Open(Which::GammaC, [&](ParameterDialog& dialog) { EXPECT_EQ(FieldOf(dialog, "calccmbgC")->text(), "0,80"); });
}

struct CancelCase {
    const char* name;
    Which which;
    bool escape; // Escape in the field instead of "&Отменить"
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class DialogCancel : public Dialogs, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(DialogCancel, ChangesNothing)
{
    const CancelCase& c = GetParam();
    const model::TaskDocument before = session.Document;
    const std::string reportBefore = session.Report.Text();
    bool closed = false;
    const bool accepted = Open(c.which, [&](ParameterDialog& dialog) {
        TCalculatorCombo* field = FieldOf(dialog, FieldName(c.which));
        Type(field, "1");
        if (c.escape)
            QTest::keyClick(field, Qt::Key_Escape);
        else
            Click(dialog.CancelButton());
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(session.Document, before);
    EXPECT_EQ(session.Report.Text(), reportBefore);
    EXPECT_EQ(counter.runs, 0);
    EXPECT_EQ(captionsSet, 0);
    EXPECT_FALSE(session.State.IsDataChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogCancel,
    ::testing::Values(CancelCase{"ProgibButton", Which::Progib, false}, CancelCase{"ProgibEscape", Which::Progib, true},
                      CancelCase{"ModulusButton", Which::E, false}, CancelCase{"ModulusEscape", Which::E, true},
                      CancelCase{"GammaCButton", Which::GammaC, false}, CancelCase{"GammaCEscape", Which::GammaC, true},
                      CancelCase{"UserSectionButton", Which::UserElement, false},
                      CancelCase{"UserSectionEscape", Which::UserElement, true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(Dialogs, DialogProgibTreeClickCopiesTheLimit)
{
    Open(Which::Progib, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TProgibForm&>(dialog);
        EXPECT_EQ(form.Tree()->topLevelItemCount(), 3);
        ClickNode(form.Tree(), "L <= 1м - L/120");
        EXPECT_EQ(form.Field()->text(), "120");
        ClickNode(form.Tree(), "2. Балки, ригели, прогоны:");
        EXPECT_EQ(form.Field()->text(), "120");
        ClickNode(form.Tree(), "ширококолейного - L/200");
        EXPECT_EQ(form.Field()->text(), "200");
        Click(form.OkButton());
    });
    EXPECT_EQ(session.Document.Progib, 200);
}

TEST_F(Dialogs, DialogProgibRebuildsOnlyTheReport)
{
    const long long ratio = design::DeflectionRatio(session.Result);
    ASSERT_NE(DeflectionLine().find(" 1/250"), std::string::npos) << DeflectionLine();
    ASSERT_TRUE(Accept(Which::Progib, "400"));
    EXPECT_EQ(counter.runs, 0) << "the limit needs no new analysis";
    EXPECT_EQ(design::DeflectionRatio(session.Result), ratio);
    const std::string line = DeflectionLine();
    EXPECT_NE(line.find("= 1/" + std::to_string(ratio) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(" 1/400"), std::string::npos) << line;
}

TEST_F(Dialogs, DialogModulusRowPickedRerunsTheAnalysis)
{
    const long long steelRatio = design::DeflectionRatio(session.Result);
    Open(Which::E, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TEForm&>(dialog);
        QTableWidget* list = form.List();
        ASSERT_EQ(list->rowCount(), 10);
        ASSERT_EQ(list->item(3, 0)->text(), "Алюминий");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3, 0)).center());
        EXPECT_EQ(form.Field()->text(), "70000");
        Click(form.OkButton());
    });
    EXPECT_EQ(session.Document.E, 70000);
    EXPECT_EQ(counter.runs, 1);
    // The deflection is inversely proportional to E.
    const long long aluminiumRatio = design::DeflectionRatio(session.Result);
    EXPECT_NEAR(static_cast<double>(aluminiumRatio), steelRatio * 70000.0 / 206000.0, 1.0);
    EXPECT_NE(DeflectionLine().find("= 1/" + std::to_string(aluminiumRatio) + " "), std::string::npos);
}

TEST_F(Dialogs, DialogGammaCMultipliesTheSelectedFactors)
{
    const std::string columns = "2. Колонны общественных зданий и опор водонапорных башен = 0,95";
    const std::string ties = "5. Затяжки, тяги, оттяжки, подвески, выполненные из прокатной стали = 0,9";
    Open(Which::GammaC, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TGCForm&>(dialog);
        ClickNode(form.Tree(), QString::fromStdString(columns));
        EXPECT_EQ(form.Field()->text(), "0,95");
        ClickNode(form.Tree(), QString::fromStdString(ties), Qt::ControlModifier);
        EXPECT_EQ(form.Field()->text(), "0,855");
        // A heading alone leaves the field as it is; a plain click starts a new selection.
        ClickNode(form.Tree(), "а) до 40 = 1,2");
        EXPECT_EQ(form.Field()->text(), "1,2");
        ClickNode(form.Tree(), "11. Опорные плиты из стали с пределом текучести до 285 МПа (2900 кгс/см2), "
                               "несущие статическую нагрузку, толщиной, мм:");
        EXPECT_EQ(form.Field()->text(), "1,2");
        ClickNode(form.Tree(), QString::fromStdString(columns));
        ClickNode(form.Tree(), QString::fromStdString(ties), Qt::ControlModifier);
        Click(form.OkButton());
    });
    EXPECT_EQ(session.Document.gC.Raw(), 8550);
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(captionsSet, 1);
}

// Types the five numbers in the order of the fields: Q, t, Jx, Wx, Sx.
void TypeSection(TUserElementForm& form, const std::array<const char*, 5>& numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        Type(form.Fields()[i], numbers[i]);
}

TEST_F(Dialogs, DialogUserSectionReplacesTheSectionUndoubled)
{
    session.Document.DoubleSection = true;
    Open(Which::UserElement, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TUserElementForm&>(dialog);
        TypeSection(form, {"36,5", "7", "7080", "472", "268"});
        Click(form.OkButton());
    });
    const model::TS& s = session.Document.Section;
    EXPECT_EQ(s.SortName, "--");
    EXPECT_EQ(s.Name, "Элемент пользователя");
    EXPECT_EQ(s.Q, model::Fixed::FromRaw(365000));
    EXPECT_EQ(s.Tst, model::Fixed::FromRaw(70000));
    EXPECT_EQ(s.Jx, model::Fixed::FromRaw(70800000));
    EXPECT_EQ(s.Wx, model::Fixed::FromRaw(4720000));
    EXPECT_EQ(s.Sx, model::Fixed::FromRaw(2680000));
    EXPECT_EQ(counter.runs, 1);
    EXPECT_NE(session.Report.Text().find("Элемент: Элемент пользователя"), std::string::npos);
    EXPECT_NE(session.Report.Text().find("Момент инерции, Jx = 7080,00 cm4"), std::string::npos);
}

TEST_F(Dialogs, DialogUserSectionRefusesZeroBeforeNegativeOnTheConsole)
{
    const model::TS before = session.Document.Section;
    bool stayedOpen = false;
    Open(Which::UserElement, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TUserElementForm&>(dialog);
        TypeSection(form, {"36,5", "7", "7080", "472", "268"});
        // A minus cannot be typed first: S turns the sign of a typed number.
        Type(form.Fields()[0], "36,5S");
        Type(form.Fields()[4], "0");
        Click(form.OkButton());
        stayedOpen = form.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(session.Document.Section, before);
    EXPECT_EQ(counter.runs, 0);
    ASSERT_FALSE(console.Lines().empty());
    EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - Ошибка! Значение не может быть = 0");
    EXPECT_EQ(console.Lines().back().Style, state::TextStyle::Bold);
    EXPECT_EQ(console.Lines().back().Color, state::clRed);
    EXPECT_TRUE(box.Asked().empty());

    Open(Which::UserElement, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TUserElementForm&>(dialog);
        EXPECT_EQ(form.Fields()[0]->text(), "-36,5") << "the fields keep what was typed";
        Type(form.Fields()[4], "268");
        Click(form.OkButton());
    });
    EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - Ошибка! Значение не может быть < 0");
    EXPECT_EQ(session.Document.Section, before);
}

// The optional numbers: an empty field is "no data", a typed one joins the section, and
// a negative one is refused as the five are.
TEST_F(Dialogs, DialogUserSectionTakesTheOptionalGeometry)
{
    Open(Which::UserElement, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TUserElementForm&>(dialog);
        for (TCalculatorCombo* field : form.GeometryFields())
            EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
        TypeSection(form, {"36,5", "6,5", "7080", "472", "268"});
        Type(form.GeometryFields()[static_cast<std::size_t>(model::GeometryColumn::Tf)], "10,2S");
        Click(form.OkButton());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(console.Lines().back().Text, "[12:00:00] - Ошибка! Значение не может быть < 0");
        Type(form.GeometryFields()[static_cast<std::size_t>(model::GeometryColumn::Tf)], "10,2");
        Type(form.GeometryFields()[static_cast<std::size_t>(model::GeometryColumn::R)], "0");
        Click(form.OkButton());
    });
    model::SectionGeometry expected;
    expected[model::GeometryColumn::Tf] = model::Fixed::FromReal(10.2);
    expected[model::GeometryColumn::R] = model::Fixed::FromReal(0);
    EXPECT_EQ(session.Document.Section.Geometry, expected);
    // C235 at a 10,2 mm flange; the report says which thickness it took.
    EXPECT_NE(session.Report.Text().find("Ry по толщине полки t = 10,20 мм"), std::string::npos)
        << session.Report.Text();
    EXPECT_NE(session.Report.Text().find("Нет данных: h, b, A, Iy, It"), std::string::npos);
}

TEST_F(Dialogs, DialogUserSectionClearWritesZeros)
{
    Open(Which::UserElement, [&](ParameterDialog& dialog) {
        auto& form = static_cast<TUserElementForm&>(dialog);
        TypeSection(form, {"36,5", "7", "7080", "472", "268"});
        Click(form.ClearButton());
        for (TCalculatorCombo* field : form.Fields())
            EXPECT_EQ(field->text(), "0") << field->objectName().toStdString();
        for (TCalculatorCombo* field : form.GeometryFields())
            EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
        Click(form.CancelButton());
    });
}

struct HelpCase {
    const char* name;
    Which which;
    const char* page;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class DialogHelp : public Dialogs, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DialogHelp, OpensItsTopic)
{
    Open(GetParam().which, [&](ParameterDialog& dialog) {
        Click(dialog.HelpButton());
        auto* help = dialog.findChild<HelpWindow*>("HelpWindow");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(GetParam().page))
            << help->Browser()->source().toString().toStdString();
        help->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Topics, DialogHelp,
    ::testing::Values(HelpCase{"Progib", Which::Progib, "/help/html/deflection_and_elastic_modulus.html"},
                      HelpCase{"Modulus", Which::E, "/help/html/deflection_and_elastic_modulus.html"},
                      HelpCase{"GammaC", Which::GammaC, "/help/html/gt.html"},
                      HelpCase{"UserSection", Which::UserElement, "/help/html/choice_sortament.html"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });


// The English entries of the four dialogs keep the hint splits and accelerators of the
// built-in texts, and name components the dialogs have.
TEST_F(Dialogs, EnglishWindowEntriesKeepHintSplitsAndAccelerators)
{
    for (const Which which : {Which::Progib, Which::E, Which::GammaC, Which::UserElement})
        Open(which, [](ParameterDialog&) {});
    const int checked = testing::CheckWindowEntries(
        KOLVAR_DATA_FOLDER "/lang/kolvar.lang", {{"TPROGIBFORM", window.findChild<QWidget*>("ProgibForm")},
                                                 {"TEFORM", window.findChild<QWidget*>("EForm")},
                                                 {"TGCFORM", window.findChild<QWidget*>("GCForm")},
                                                 {"TUSERELEMENTFORM", window.findChild<QWidget*>("UserElementForm")}});
    EXPECT_GT(checked, 30);
}

} // namespace
} // namespace kolvar::ui
