#include "ui/calc_form.h"

#include "model/decimal_separator.h"
#include "model/units.h"
#include "qt_application.h"
#include "page_test_context.h"
#include "ui/calculator_edit.h"
#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

// Units per kN and per mm from their definitions, independent of the program's tables.
constexpr double kKgPerKN = 1000 / 9.80665;

void Pick(QComboBox* list, const char* unit)
{
    const int index = list->findData(QString::fromUtf8(unit));
    ASSERT_GE(index, 0) << unit;
    list->setCurrentIndex(index);
}

// Replaces the field's text by typing; an empty `keys` erases it.
void Type(TCalculatorCombo* field, const QString& keys)
{
    field->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : keys)
        QTest::keyClick(field, static_cast<char>(c.unicode()));
}

double ReadNumber(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

struct Converter : ::testing::Test {
    Converter()
    {
        session.State.AppName = "Kolvar";
        session.State.AppDir = KOLVAR_DATA_FOLDER "/";
        window.show();
    }

    // Opens the converter through its command; `steps` act on it as the user would.
    // Returns the dialog's result; a dialog still open counts as closed by its window button.
    int Open(const std::function<void(TCalcForm&)>& steps)
    {
        int result = -1;
        tbCalcEdIzmClick(context, &window, [&](QDialog& dialog) {
            dialog.setResult(QDialog::Accepted);
            dialog.show();
            steps(static_cast<TCalcForm&>(dialog));
            result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
            dialog.hide();
            return result;
        });
        return result;
    }

    model::ScopedDecimalSeparator comma{','};
    PageTestContext page;
    session::Session& session = page.session;
    state::RecordingPane& console = page.console;
    PageContext& context = page.context;
    QWidget window;
};

TEST_F(Converter, StartsWithTheOptionListsAndTheForceMode)
{
    Open([](TCalcForm& form) {
        EXPECT_EQ(form.objectName(), "CalcForm");
        EXPECT_EQ(form.windowTitle(), "Конвертер величин");
        EXPECT_TRUE(form.isModal());
        EXPECT_EQ(form.Mode()->currentIndex(), 0);
        EXPECT_EQ(form.Mode()->count(), 4);
        EXPECT_EQ(form.Mode()->itemText(3), "Сила*Длина");
        EXPECT_EQ(form.Power()->currentText(), "1");
        EXPECT_EQ(form.Precision()->value(), 3);
        EXPECT_EQ(form.Precision()->maximum(), 18);
        EXPECT_EQ(form.Precision()->tickInterval(), 3);
        EXPECT_EQ(form.Value()->text(), "0");
        const auto names = [](const QComboBox* list) {
            std::vector<std::string> items;
            for (int i = 0; i < list->count(); ++i)
                items.push_back(list->itemText(i).toStdString());
            return items;
        };
        const std::vector<std::string> forces(std::begin(model::kForceUnitNames), std::end(model::kForceUnitNames));
        const std::vector<std::string> lengths(std::begin(model::kLengthUnitNames), std::end(model::kLengthUnitNames));
        for (const QComboBox* list : {form.SourceForce(), form.TargetForce()}) {
            EXPECT_EQ(names(list), forces);
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_EQ(list->toolTip(), "Размерность силы");
        }
        for (const QComboBox* list : {form.SourceLength(), form.TargetLength()}) {
            EXPECT_EQ(names(list), lengths);
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_EQ(list->toolTip(), "Размерность длины");
        }
        EXPECT_TRUE(form.Result()->isReadOnly());
        EXPECT_EQ(form.Result()->text(), "0");
        EXPECT_EQ(form.ResultLines(), "0 N\r\n = \r\n0 N");
        EXPECT_EQ(form.StaticText()->text(), "0 N\n = \n0 N");
        EXPECT_EQ(form.focusWidget(), form.Value());
    });
}

// The worked examples: a value typed in one unit, the full-precision result and the
// two-line text.
struct ExampleCase {
    const char* name;
    int mode;
    int powerIndex;
    const char* sourceForce;
    const char* targetForce;
    const char* sourceLength;
    const char* targetLength;
    const char* typed;
    int precision;
    double value;  // what the typed text means
    double factor; // closed form
    const char* result;
    const char* text;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }

class ConverterExamples : public Converter, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ConverterExamples, ConvertAsTyped)
{
    const ExampleCase& c = GetParam();
    Open([&](TCalcForm& form) {
        form.Mode()->setCurrentIndex(c.mode);
        form.Power()->setCurrentIndex(c.powerIndex);
        Pick(form.SourceForce(), c.sourceForce);
        Pick(form.TargetForce(), c.targetForce);
        Pick(form.SourceLength(), c.sourceLength);
        Pick(form.TargetLength(), c.targetLength);
        form.Precision()->setValue(c.precision);
        Type(form.Value(), c.typed);

        EXPECT_EQ(form.Result()->text().toStdString(), c.result);
        const double expected = c.value * c.factor;
        EXPECT_NEAR(ReadNumber(form.Result()->text()), expected, 1e-12 * std::abs(expected));
        EXPECT_EQ(form.ResultLines().toStdString(), c.text);
        EXPECT_EQ(form.StaticText()->text(), QString::fromUtf8(c.text).replace("\r\n", "\n"));
    });
    EXPECT_TRUE(console.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ConverterExamples,
    ::testing::Values(
        ExampleCase{"KilonewtonToKilogram", 0, 0, "kN", "kg", "mm", "mm", "1", 3, 1, kKgPerKN, "101,9716212978",
                    "1 kN\r\n = \r\n101,972 kg"},
        ExampleCase{"SquareMetreToSquareCentimetre", 1, 1, "N", "N", "m", "cm", "1", 3, 1, 100.0 * 100.0, "10000",
                    "1 m^2\r\n = \r\n10000 cm^2"},
        ExampleCase{"KilonewtonPerMetreToNewtonPerMillimetre", 2, 0, "kN", "N", "m", "mm", "1", 3, 1,
                    1000.0 / 1000.0, "1", "1 kN/m\r\n = \r\n1 N/mm"},
        ExampleCase{"KilonewtonMetreToNewtonMillimetre", 3, 0, "kN", "N", "m", "mm", "1", 3, 1, 1000.0 * 1000.0,
                    "1000000", "1 kN\u00B7m\r\n = \r\n1000000 N\u00B7mm"},
        ExampleCase{"NoDecimalsInTheTextOnly", 0, 0, "kN", "kg", "mm", "mm", "1.25", 0, 1.25, kKgPerKN,
                    "127,46452662225", "1 kN\r\n = \r\n127 kg"},
        ExampleCase{"EmptyValueIsZero", 0, 0, "kN", "kg", "mm", "mm", "", 3, 0, kKgPerKN, "0",
                    "0 kN\r\n = \r\n0 kg"},
        ExampleCase{"CalculatorKeysGiveTheValue", 1, 2, "N", "N", "dm", "mm", "2*3=", 2, 6, 100.0 * 100.0 * 100.0,
                    "6000000", "6 dm^3\r\n = \r\n6000000 mm^3"}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

// Which lists a mode uses: enabled with the window colour, the others disabled with the
// button face; the power list and its label go with the length lists.
struct ModeCase {
    int mode;
    bool force;
    bool length;
};

TEST_F(Converter, EachModeEnablesAndColoursItsLists)
{
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Button);
    ASSERT_NE(window, face);
    Open([&](TCalcForm& form) {
        for (const ModeCase& c : {ModeCase{1, false, true}, ModeCase{0, true, false}, ModeCase{2, true, true},
                                  ModeCase{3, true, true}, ModeCase{0, true, false}}) {
            SCOPED_TRACE(c.mode);
            form.Mode()->setCurrentIndex(c.mode);
            for (QWidget* list : {static_cast<QWidget*>(form.SourceForce()), static_cast<QWidget*>(form.TargetForce())}) {
                EXPECT_EQ(list->isEnabled(), c.force) << list->objectName().toStdString();
                EXPECT_EQ(list->palette().color(QPalette::Base), c.force ? window : face);
            }
            for (QWidget* list : {static_cast<QWidget*>(form.SourceLength()), static_cast<QWidget*>(form.TargetLength()),
                                  static_cast<QWidget*>(form.Power())}) {
                EXPECT_EQ(list->isEnabled(), c.length) << list->objectName().toStdString();
                EXPECT_EQ(list->palette().color(QPalette::Base), c.length ? window : face);
            }
            EXPECT_EQ(form.PowerLabel()->isEnabled(), c.length);
        }
    });
}

TEST_F(Converter, APowerChangeConvertsAgain)
{
    Open([](TCalcForm& form) {
        form.Mode()->setCurrentIndex(1);
        Pick(form.SourceLength(), "m");
        Type(form.Value(), "2");
        EXPECT_EQ(form.Result()->text(), "2000");
        form.Power()->setCurrentIndex(2);
        EXPECT_EQ(form.Result()->text(), "2000000000");
        EXPECT_EQ(form.ResultLines(), "2 m^3\r\n = \r\n2000000000 mm^3");
    });
}

TEST_F(Converter, EveryOpeningStartsInTheForceModeWithTheFocusInTheValue)
{
    Open([](TCalcForm& form) {
        form.Mode()->setCurrentIndex(3);
        form.Power()->setCurrentIndex(1);
        Pick(form.SourceForce(), "kN");
        Pick(form.TargetForce(), "N");
        Type(form.Value(), "4");
        form.Precision()->setFocus();
    });
    Open([](TCalcForm& form) {
        EXPECT_EQ(form.Mode()->currentIndex(), 0);
        EXPECT_FALSE(form.Power()->isEnabled());
        EXPECT_FALSE(form.SourceLength()->isEnabled());
        EXPECT_EQ(form.focusWidget(), form.Value());
        EXPECT_EQ(form.Value()->selectedText(), "4");
        // The results follow the force mode at once.
        EXPECT_EQ(form.Result()->text(), "4000");
        EXPECT_EQ(form.ResultLines(), "4 kN\r\n = \r\n4000 N");
    });
}

TEST_F(Converter, AClickOnTheTextCopiesIt)
{
    QApplication::clipboard()->setText("before");
    Open([](TCalcForm& form) {
        Pick(form.SourceForce(), "kN");
        Pick(form.TargetForce(), "kg");
        Type(form.Value(), "1");
        QTest::mouseClick(form.StaticText(), Qt::LeftButton);
    });
    EXPECT_EQ(QApplication::clipboard()->text(), "1 kN\r\n = \r\n101,972 kg");
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0],
              (state::RecordingPane::Line{"[12:00:00] - Результат скопирован в буфер обмена.", state::TextStyle::Normal,
                                          state::clWindowText}));
}

TEST_F(Converter, AResultBeyondTheRangeOfARealIsAnErrorLine)
{
    Open([](TCalcForm& form) {
        Pick(form.SourceForce(), "kN");
        Pick(form.TargetForce(), "N");
        form.Value()->setText("1E4930"); // as pasted: the keys cannot type an exponent
        EXPECT_EQ(form.Result()->text(), "0");
        EXPECT_EQ(form.ResultLines(), "1E4930 kN\r\n = \r\n0 N");
    });
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0],
              (state::RecordingPane::Line{"[12:00:00] - Ошибка! Результат вне диапазона вещественных чисел",
                                          state::TextStyle::Bold, state::clRed}));
}

TEST_F(Converter, EscapeAndTheCloseButtonClose)
{
    EXPECT_EQ(Open([](TCalcForm& form) { QTest::keyClick(form.Value(), Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(Open([](TCalcForm& form) {
                  form.SourceForce()->setFocus();
                  QTest::keyClick(form.SourceForce(), Qt::Key_Escape);
                  EXPECT_FALSE(form.isVisible());
              }),
              QDialog::Rejected);
    Open([](TCalcForm& form) {
        QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    // Escape with the keypad open closes only the keypad.
    Open([](TCalcForm& form) {
        form.Value()->DropDown();
        QTest::keyClick(form.Value(), Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.Value()->IsDroppedDown());
    });
}

TEST_F(Converter, HelpOpensItsTopic)
{
    Open([](TCalcForm& form) {
        form.Mode()->setCurrentIndex(2);
        QTest::mouseClick(form.HelpButton(), Qt::LeftButton);
        auto* help = form.findChild<HelpWindow*>("HelpWindow");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith("/help/html/unit_converter.html"))
            << help->Browser()->source().toString().toStdString();
        // Back from the help, the converter keeps the mode the user chose.
        help->close();
        form.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(form.Mode()->currentIndex(), 2);
    });
}

TEST_F(Converter, TheDialogIsMadeOnceAndKept)
{
    TCalcForm* first = nullptr;
    Open([&](TCalcForm& form) {
        first = &form;
        form.Precision()->setValue(5);
    });
    Open([&](TCalcForm& form) {
        EXPECT_EQ(&form, first);
        EXPECT_EQ(form.Precision()->value(), 5);
    });
}

} // namespace
} // namespace kolvar::ui
