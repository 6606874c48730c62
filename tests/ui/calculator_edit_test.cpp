/*
 * Tests for the calculator edit field, its combo form with a drop-down keypad, the keypad
 * placement function and the keypad window. Key sequences are typed through Type and the resulting
 * text is compared with Shown, so a single expected string serves both decimal separators. The
 * field tests check value reading, TakeValue, Enter, text formats and the clipboard. The combo
 * fixture shows a real window with a second field so that focus can move away and back. The keypad
 * tests click the centres of a 5 x 5 grid and read rendered pixels.
 */
#include "ui/calculator_edit.h"
#include "ui/calculator_keypad.h"

#include "model/error.h"
#include "separators.h"

#include "qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

// Types `keys` into `widget` as key presses: "\r" is Enter, "\x1b" Escape, "\b" Backspace.
void Type(QWidget* widget, const QString& keys)
{
    // Each character becomes one key click. Characters at or above 128, such as the Cyrillic sign
    // letters, cannot go through the char overload, so they are sent as a key event whose key code
    // is the upper-case character and whose text is the character itself.
    for (const QChar c : keys) {
        // The three control characters are mapped to named keys first, so the field sees Return,
        // Escape and Backspace rather than raw characters.
        if (c == QLatin1Char('\r'))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c == QLatin1Char('\x1b'))
            QTest::keyClick(widget, Qt::Key_Escape);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(widget, Qt::Key_Backspace);
        else if (c.unicode() < 128)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// A result text with "#" standing for the decimal separator in force.
QString Shown(const char* text)
{
    QString s = QString::fromUtf8(text);
    // For example, "3#5" becomes "3,5" in a comma run and "3.5" in a point run. Literal points or
    // commas in an expectation are left untouched.
    s.replace(QLatin1Char('#'), QLatin1Char(model::DecimalSeparator()));
    return s;
}

// Answers every message box that opens while it lives, keeping title and text.
class MessageBoxCatcher {
public:
    // A modal box runs its own event loop, and the timer keeps firing inside it. The lambda
    // therefore records and accepts the box, which lets the blocking key press return to the test.
    MessageBoxCatcher()
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            // When no modal widget is active, or it is not a message box, the tick does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.emplace_back(box->windowTitle(), box->text());
                box->accept();
            }
        });
        timer_.start(10);
    }

    // Pairs of window title and text, in the order the boxes appeared.
    std::vector<std::pair<QString, QString>> seen;

private:
    // Declared after seen, so it is destroyed first and cannot tick into a destroyed vector.
    QTimer timer_;
};

// One typed sequence: start is set with setText, keys are typed with Type, and the field must then
// read shown.
struct KeyCase {
    const char* name;
    const char* start; // the text written by a command before the keys
    const char* keys;
    const char* shown; // "#" is the decimal separator
};

// Makes gtest print only the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The key letters used are r for root, x for reciprocal, s/S/ы/Ы for sign, c/C/Escape for clear
// all, l/L for clear entry, and b/B/Backspace to delete the last character. For example, "2*3=="
// gives 6 on the first "=" and 6*3=18 on the second. "2*=" uses the shown 2 as its own operand,
// giving 4.
constexpr std::array kKeyCases{
    KeyCase{"MultiplyThenResult", "", "2*3=", "6"},
    KeyCase{"ResultAgainRepeatsTheOperation", "", "2*3==", "18"},
    KeyCase{"ResultAfterANewNumberUsesIt", "", "2*3=4=", "24"},
    KeyCase{"ResultOnTheOperatorAloneSquares", "", "2*=", "4"},
    KeyCase{"SecondOperatorReplacesTheFirst", "", "5+-2=", "3"},
    KeyCase{"OperatorsChain", "", "12+3+4=", "19"},
    KeyCase{"OperatorShowsTheRunningResult", "", "12+3+", "15"},
    KeyCase{"DigitAfterOperatorStartsANewNumber", "", "12+3", "3"},
    KeyCase{"DivisionGivesAFraction", "", "7/2=", "3#5"},
    KeyCase{"PercentOfTheAccumulator", "", "200*15%", "30"},
    KeyCase{"ResultAfterPercentTakesTheShownValue", "", "200*15%7+5=", "12"},
    KeyCase{"ResultWithNothingPendingKeepsTheText", "", "1.50=", "1.50"},
    KeyCase{"SquareRoot", "", "9r", "3"},
    KeyCase{"SquareRootCapital", "", "16R", "4"},
    KeyCase{"Reciprocal", "", "4x", "0#25"},
    KeyCase{"ReciprocalCapital", "", "8X", "0#125"},
    KeyCase{"UnaryKeepsTheEntryOpen", "", "9r1", "31"},
    KeyCase{"ResultFormatted", "", "1/3=", "0#333333"},
    KeyCase{"SignKeyPrepends", "", "5s", "-5"},
    KeyCase{"SignKeyRemoves", "-5", "S", "5"},
    KeyCase{"SignKeyOnRussianLayout", "", "5ы", "-5"},
    KeyCase{"CapitalSignKeyOnRussianLayout", "-5", "Ы", "5"},
    KeyCase{"SignOfZeroStays", "0", "s", "0"},
    KeyCase{"SignOfEmptyFieldStays", "", "s", ""},
    KeyCase{"SignOfAResultKeepsTheNewEntry", "", "2*3=s7", "7"},
    KeyCase{"SignDoesNotCutAFullField", "12345678901234567890", "s", "12345678901234567890"},
    KeyCase{"SecondPointRefused", "", "1.5.", "1.5"},
    KeyCase{"CommaAfterPointRefused", "", "1.5,", "1.5"},
    KeyCase{"PointAfterCommaRefused", "", "1,5.", "1,5"},
    KeyCase{"SeparatorRefusedEvenForANewEntry", "", "1.5+.", "1.5"},
    KeyCase{"ClearAll", "", "3+4c5=", "5"},
    KeyCase{"ClearAllCapital", "", "3+4C5=", "5"},
    KeyCase{"ClearAllShowsZero", "", "3+4c", "0"},
    KeyCase{"EscapeClearsAll", "", "3+4\x1b" "5=", "5"},
    KeyCase{"ClearEntryKeepsTheChain", "", "3+4l5=", "8"},
    KeyCase{"ClearEntryCapital", "", "3+4L5=", "8"},
    KeyCase{"BackKey", "", "123b", "12"},
    KeyCase{"BackKeyCapital", "", "123B", "12"},
    KeyCase{"Backspace", "", "123\b", "12"},
    KeyCase{"OtherPrintablesRefused", "", "1a 2E3", "123"},
    KeyCase{"AtMostTwentyCharacters", "", "1234567890123456789012", "12345678901234567890"},
    KeyCase{"Overflow", "1E4900", "*=", "ERROR."},
    KeyCase{"DivisionByZero", "", "5/0=", "ERROR."},
    KeyCase{"ReciprocalOfZero", "0", "x", "ERROR."},
    KeyCase{"RootOfANegativeNumber", "", "4sr", "ERROR."},
    KeyCase{"DigitAfterErrorStartsAfresh", "", "5/0=7+1=", "8"},
};

// The tuple pairs a decimal separator with a case. separator_ is built from the parameter, so that
// separator holds for the whole test.
class CalculatorKeys : public ::testing::TestWithParam<std::tuple<char, KeyCase>> {
protected:
    model::ScopedDecimalSeparator separator_{std::get<0>(GetParam())};
};

TEST_P(CalculatorKeys, LeaveTheExpectedText)
{
    const KeyCase& c = std::get<1>(GetParam());
    // A fresh field for every case, so no accumulator or pending operator carries over from
    // another case.
    TCalculatorEdit field;
    field.setText(QString::fromUtf8(c.start));
    Type(&field, QString::fromUtf8(c.keys));
    EXPECT_EQ(field.text(), Shown(c.shown));
}

// Combine runs every case once with ',' and once with '.'. The name suffix keeps the two resulting
// test names distinct.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys, ::testing::Combine(::testing::Values(',', '.'), ::testing::ValuesIn(kKeyCases)),
    [](const ::testing::TestParamInfo<CalculatorKeys::ParamType>& info) {
        return std::string(std::get<1>(info.param).name) +
               (std::get<0>(info.param) == ',' ? "_comma" : "_point");
    });

// A field text and the number Value must read from it.
struct ValueCase {
    const char* text;
    long double value;
};

class CalculatorValue : public kolvar::testing::UnderBothSeparators {
protected:
};

TEST_P(CalculatorValue, ReadsEitherSeparatorAndZeroForNoNumber)
{
    // Either separator is accepted and surrounding spaces are ignored. Anything that does not
    // parse gives 0, including "ERROR." and a text with two separators.
    constexpr std::array kCases{
        ValueCase{"1.5", 1.5L},  ValueCase{"1,5", 1.5L},    ValueCase{"-2.25", -2.25L},
        ValueCase{"1E3", 1000},  ValueCase{" 7 ", 7},       ValueCase{"abc", 0},
        ValueCase{"", 0},        ValueCase{"ERROR.", 0},    ValueCase{"1.5.2", 0},
    };
    // A single field is reused across cases; each setText replaces the previous text.
    TCalculatorEdit field;
    for (const ValueCase& c : kCases) {
        field.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(field.Value(), c.value) << '"' << c.text << '"';
    }
}

// Instantiates the parameterized suite above.
KOLVAR_UNDER_BOTH_SEPARATORS(CalculatorValue);

class CalculatorField : public ::testing::Test {
protected:
    model::ScopedDecimalSeparator separator_{','};
};

// After clear all, nothing is pending, and the "0" is selected, so the next digit replaces it
// rather than appending to it.
TEST_F(CalculatorField, ClearAllResetsTheCalculatorAndSelectsTheText)
{
    TCalculatorEdit field;
    Type(&field, QStringLiteral("3+4c"));
    EXPECT_EQ(field.Accumulator(), 0);
    EXPECT_EQ(field.PendingOperator(), CalcOperator::None);
    EXPECT_FALSE(field.NewEntry());
    EXPECT_EQ(field.selectedText(), QStringLiteral("0"));
}

// In an empty field or one holding "0", a minus shows a hint about the sign keys instead of
// starting a subtraction. The text and the operator are left unchanged.
TEST_F(CalculatorField, MinusIntoAZeroFieldShowsTheSignHintAndInsertsNothing)
{
    for (const char* start : {"", "0"}) {
        SCOPED_TRACE(start);
        TCalculatorEdit field;
        field.setText(QString::fromUtf8(start));
        // Created before typing: the box is modal, so without the catcher the key press would
        // never return.
        MessageBoxCatcher boxes;
        Type(&field, QStringLiteral("-"));
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].first, QStringLiteral("Смена знака"));
        EXPECT_TRUE(boxes.seen[0].second.startsWith(
            QStringLiteral("Чтобы сменить знак у введённого значения на противоположное,")));
        EXPECT_TRUE(boxes.seen[0].second.endsWith(
            QStringLiteral("нажмите любую из клавиш \"S\", \"s\", \"Ы\", \"ы\".")));
        EXPECT_EQ(field.text(), QString::fromUtf8(start));
        EXPECT_EQ(field.PendingOperator(), CalcOperator::None);
    }
}

// With a number present, the same key is an ordinary operator and no box appears.
TEST_F(CalculatorField, MinusAfterANumberIsSubtraction)
{
    TCalculatorEdit field;
    MessageBoxCatcher boxes;
    Type(&field, QStringLiteral("5-"));
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(field.PendingOperator(), CalcOperator::Subtract);
}

// TakeValue finishes any open operation the way "=" would and leaves nothing open.
TEST_F(CalculatorField, TakingTheValueCompletesAnOpenOperationAsEqualsWould)
{
    struct Case {
        const char* name;
        const char* start;
        const char* keys;
        long double taken;
        const char* shown;
    };
    // Each case is traced like this: "7-" uses the shown 7 as the missing operand, giving 7-7=0.
    // In "4-*3", * replaces -, giving 4*3=12.
    const Case cases[] = {
        // "-10" typed over a field that holds 10: a subtraction, completed.
        {"MinusOverANumber", "10", "-10", 0, "0"},
        {"OpenProduct", "", "2*3", 6, "6"},
        {"OperatorWithoutItsNumber", "", "7-", 0, "0"},
        {"SecondOperatorReplacesTheFirst", "", "4-*3", 12, "12"},
        // Nothing open: the shown number, and no "=" repeated.
        {"AfterEquals", "", "2*3=", 6, "6"},
        {"AfterPercent", "", "200*15%", 30, "30"},
        {"PlainNumber", "", "12,5", 12.5L, "12,5"},
        {"AfterClearAll", "", "3+4c5", 5, "5"},
    };
    for (const Case& c : cases) {
        TCalculatorEdit field;
        field.setText(QString::fromUtf8(c.start));
        Type(&field, QString::fromUtf8(c.keys));
        EXPECT_EQ(field.TakeValue(), c.taken) << c.name;
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_FALSE(field.OperationOpen()) << c.name;
        // A second read must not repeat the operation, unlike a second "=".
        EXPECT_EQ(field.TakeValue(), c.taken) << c.name << ": a second read takes the same";
    }
    // A number the program puts into the field is no operand of what was typed before.
    TCalculatorEdit field;
    Type(&field, QStringLiteral("10*"));
    // setText from the program breaks the chain, so the pending 10* does not take 4 as its
    // operand.
    field.setText(QStringLiteral("4"));
    EXPECT_FALSE(field.OperationOpen());
    EXPECT_EQ(field.TakeValue(), 4);
}

TEST_F(CalculatorField, EnterShowsTheResultAndStillReportsReturn)
{
    TCalculatorEdit field;
    // The spy counts returnPressed, which must fire exactly once even though Enter also evaluates.
    QSignalSpy returned(&field, &QLineEdit::returnPressed);
    Type(&field, QStringLiteral("2*3\r"));
    EXPECT_EQ(field.text(), QStringLiteral("6"));
    EXPECT_EQ(returned.size(), 1);
}

TEST_F(CalculatorField, TextFormatWritesResultsAndABadOneIsRefused)
{
    TCalculatorEdit field;
    // The format is printf-like. With "%1.2f", 1/3 is written as "0,33" under the comma separator.
    field.SetTextFormat(QStringLiteral("%1.2f"));
    Type(&field, QStringLiteral("1/3="));
    EXPECT_EQ(field.text(), QStringLiteral("0,33"));
    // A format the field rejects throws kolvar::Error and leaves the previous format in force.
    EXPECT_THROW(field.SetTextFormat(QStringLiteral("%d")), kolvar::Error);
    EXPECT_EQ(field.TextFormat(), QStringLiteral("%1.2f"));
}

TEST_F(CalculatorField, ControlLettersAreRefusedButPasteWorks)
{
    TCalculatorEdit field;
    field.setText(QStringLiteral("12"));
    field.selectAll();
    // With the text selected, Ctrl+A and Ctrl+Z must leave "12" unchanged.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("12"));

    QApplication::clipboard()->setText(QStringLiteral("2,5"));
    field.clear();
    // Pasting "2,5" into the cleared field must give the value 2.5.
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.Value(), 2.5L);
}

// A combo field in a window with a second field to move the focus to.
class CalculatorCombo : public ::testing::Test {
protected:

    // The window is moved, shown and activated, and the test waits for it to become active,
    // because focus changes only take effect in an active window. The combo then starts with the
    // focus.
    CalculatorCombo()
    {
        auto* layout = new QVBoxLayout(&window);
        combo = new TCalculatorCombo(&window);
        other = new QLineEdit(&window);
        layout->addWidget(combo);
        layout->addWidget(other);
        window.move(100, 100);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
    }

    // The field's rectangle in global coordinates, compared below with the keypad geometry.
    QRect FieldOnScreen() const { return {combo->mapToGlobal(QPoint(0, 0)), combo->size()}; }

    QWidget window;
    TCalculatorCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    model::ScopedDecimalSeparator separator_{','};
};

TEST_F(CalculatorCombo, EnteredWhenTheFocusComesFromAnotherControl)
{
    other->setFocus();
    // The spy is created after other takes the focus, so only the Tab-reason focus change is
    // counted.
    QSignalSpy entered(combo, &TCalculatorEdit::Entered);
    combo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entered.size(), 1);
}

// The mouse and the clipboard keys select the whole number and leave it as it was: a
// click that brings the focus (as Tab does), a double click, Ctrl+A; Ctrl+C copies it.
// Typing then replaces the number instead of extending it ("6" and 18 give 18, not 186).
TEST_F(CalculatorCombo, MouseAndClipboardKeysTakeTheWholeNumber)
{
    // The text is right-aligned: a point left of the button lies on its digits.
    const QPoint onDigits(combo->width() - TComboButton::kWidth - 12, combo->height() / 2);
    // Each way starts from "-12,5" and must select all of it without changing the text or the
    // value.
    const struct {
        const char* name;
        std::function<void()> act;
    } ways[] = {
        {"click from another control",
         [&] {
             other->setFocus();
             QTest::mouseClick(combo, Qt::LeftButton, {}, onDigits);
         }},
        {"double click",
         [&] {
             combo->deselect();
             QTest::mouseDClick(combo, Qt::LeftButton, {}, onDigits);
         }},
        {"Ctrl+A",
         [&] {
             combo->deselect();
             QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        combo->setText("-12,5");
        way.act();
        EXPECT_TRUE(combo->hasFocus());
        EXPECT_EQ(combo->selectedText(), QStringLiteral("-12,5"));
        EXPECT_EQ(combo->text(), QStringLiteral("-12,5"));
        EXPECT_EQ(combo->Value(), -12.5L);
    }

    // A click from another control selects "6", so typing "18" replaces it instead of giving
    // "618".
    combo->setText("6");
    other->setFocus();
    QTest::mouseClick(combo, Qt::LeftButton, {}, onDigits);
    Type(combo, QStringLiteral("18"));
    EXPECT_EQ(combo->text(), QStringLiteral("18"));

    // A click into the field that has the focus only places the cursor.
    QTest::mouseClick(combo, Qt::LeftButton, {}, onDigits);
    EXPECT_TRUE(combo->selectedText().isEmpty());

    // Cleared first so that text left from the earlier paste test cannot satisfy the check.
    QApplication::clipboard()->clear();
    combo->selectAll();
    QTest::keyClick(combo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("18"));
    EXPECT_EQ(combo->text(), QStringLiteral("18"));
}

TEST_F(CalculatorCombo, ButtonSitsInsideTheRightEdge)
{
    const QRect button = combo->Button()->geometry();
    // The button is 23 x 17, starts less than 4 pixels in from the right, and ends inside the
    // field. The 20-character limit matches the AtMostTwentyCharacters key case.
    EXPECT_EQ(button.size(), QSize(23, 17));
    EXPECT_GT(button.left(), combo->width() - 23 - 4);
    EXPECT_LE(button.right(), combo->width() - 1);
    EXPECT_EQ(combo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(combo->maxLength(), 20);
}

TEST_F(CalculatorCombo, ButtonOpensTheKeypadBelowAndClosesIt)
{
    other->setFocus();
    // The press comes while other has the focus, and the focus must end on the combo.
    QTest::mousePress(combo->Button(), Qt::LeftButton);
    QTest::mouseRelease(combo->Button(), Qt::LeftButton);
    ASSERT_TRUE(combo->Keypad()->isVisible());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->Keypad()->objectName(), QStringLiteral("CalculatorWindow"));
    const QRect field = FieldOnScreen();
    const QRect keypad = combo->Keypad()->geometry();
    // The keypad is placed just under the field and right-aligned with it. It is at least 120 wide
    // and 100 tall.
    EXPECT_EQ(keypad.top(), field.bottom() + 1);
    EXPECT_EQ(keypad.right(), field.right());
    EXPECT_EQ(keypad.width(), std::max(field.width(), 120));
    EXPECT_EQ(keypad.height(), 100);

    // A second press and release on the button closes the keypad again.
    QTest::mousePress(combo->Button(), Qt::LeftButton);
    QTest::mouseRelease(combo->Button(), Qt::LeftButton);
    EXPECT_FALSE(combo->Keypad()->isVisible());
}

TEST_F(CalculatorCombo, PagingAndArrowKeysOpenTheKeypad)
{
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        // Closed before each key, so each key must open the keypad on its own.
        combo->CloseUp();
        QTest::keyClick(combo, key);
        EXPECT_TRUE(combo->IsDroppedDown());
    }
}

TEST_F(CalculatorCombo, KeypadClosesWhenTheFocusLeaves)
{
    combo->DropDown();
    other->setFocus();
    EXPECT_FALSE(combo->IsDroppedDown());
}

TEST_F(CalculatorCombo, KeypadClosesWhenTheFieldIsHidden)
{
    combo->DropDown();
    combo->hide();
    EXPECT_FALSE(combo->IsDroppedDown());
}

TEST_F(CalculatorCombo, EscapeClosesTheKeypadAndSelectsTheText)
{
    Type(combo, QStringLiteral("12"));
    combo->DropDown();
    // Escape both closes the keypad and clears all, leaving a selected "0".
    Type(combo, QStringLiteral("\x1b"));
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->selectedText(), QStringLiteral("0"));
}

TEST_F(CalculatorCombo, ClickingTheKeypadTypesIntoTheField)
{
    combo->DropDown();
    const QSize size = combo->Keypad()->size();
    // Cell size comes from the keypad's size, since the keypad is split into a 5 x 5 grid.
    const int cw = size.width() / 5;
    const int ch = size.height() / 5;
    // (row, column) of 7, *, 6, =
    for (const auto& [row, column] : std::array<std::pair<int, int>, 4>{{{1, 0}, {2, 3}, {2, 2}, {4, 4}}})
        QTest::mouseClick(combo->Keypad(), Qt::LeftButton, {},
                          QPoint(column * cw + cw / 2, row * ch + ch / 2));
    // Clicking 7, *, 6 and = gives 42. The keypad stays open and the field keeps the focus.
    EXPECT_EQ(combo->text(), QStringLiteral("42"));
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_TRUE(combo->hasFocus());
}

TEST_F(CalculatorCombo, TypedKeyFlashesItsKeypadButton)
{
    combo->DropDown();
    const auto buttons = KeypadButtons();
    using Flash = std::pair<char, const char*>;
    // The flashed button follows the key's meaning: ',' lights the "." button and 'l' lights "CE".
    for (const auto& [typed, caption] : std::array<Flash, 3>{{{'7', "7"}, {',', "."}, {'l', "CE"}}}) {
        SCOPED_TRACE(typed);
        Type(combo, QString(QLatin1Char(typed)));
        const int pressed = combo->Keypad()->PressedButton();
        ASSERT_GE(pressed, 0);
        EXPECT_STREQ(buttons[static_cast<std::size_t>(pressed)].caption, caption);
        // The flash must end by itself within one second, leaving PressedButton negative.
        EXPECT_TRUE(QTest::qWaitFor([&] { return combo->Keypad()->PressedButton() < 0; }, 1000));
    }
}

struct PlacementCase {
    const char* name;
    QRect field;
    QRect expected;
};

TEST(CalculatorKeypadPlacement, BelowOrAboveAndAtLeast120Wide)
{
    // Each case is worked from QRect's inclusive bottom. The field at y 479 with height 21 ends at
    // 499, so a keypad from 500 to 599 fits the 600-high screen. At y 480 the keypad would end at
    // 600, so it goes above, at 480-100=380. The 80-wide field keeps its right edge at 179, giving
    // a 120-wide keypad starting at 60.
    const QRect screen(0, 0, 800, 600);
    const std::array cases{
        PlacementCase{"wide field: below, same width", {100, 200, 133, 21}, {100, 221, 133, 100}},
        PlacementCase{"narrow field: 120 wide, right-aligned", {100, 200, 80, 21}, {60, 221, 120, 100}},
        PlacementCase{"just fits below", {100, 479, 133, 21}, {100, 500, 133, 100}},
        PlacementCase{"would leave the screen: above", {100, 480, 133, 21}, {100, 380, 133, 100}},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(KeypadPlacement(c.field, 100, screen), c.expected) << c.name;
}

class CalculatorKeypad : public ::testing::Test {
protected:

    // Shown at 133 x 100, the size the rectangle and pixel tests below are computed for.
    CalculatorKeypad()
    {
        keypad.resize(133, 100);
        keypad.show();
    }

    // The centre of a cell of the 5 x 5 grid.
    QPoint Cell(int row, int column) const
    {
        const int cw = keypad.width() / 5;
        const int ch = keypad.height() / 5;
        return {column * cw + cw / 2, row * ch + ch / 2};
    }

    // Renders the keypad and reads one pixel of the result.
    QRgb Pixel(QPoint p) { return keypad.grab().toImage().pixel(p); }

    QWidget owner;
    // Declared after owner, so it is destroyed first and detaches from its parent before the
    // parent goes.
    TCalculatorWindow keypad{&owner};
};

// With a separation of 6, each button is inset by 3 pixels on every side. "7" in cell (1,0) starts
// at x 3 and y 20+3=23, with size 26-6=20 by 20-6=14. BACK spans columns 1 and 2: x 26+3=29, width
// 52-6=46.
TEST_F(CalculatorKeypad, ButtonsCoverTheirCellsLessHalfTheSeparation)
{
    // 133 x 100: cells of 26 x 20 pixels.
    const std::array<std::pair<const char*, QRect>, 6> cases{{
        {"BACK", {29, 3, 46, 14}},
        {"CE", {81, 3, 20, 14}},
        {"C", {107, 3, 20, 14}},
        {"7", {3, 23, 20, 14}},
        {"1/x", {107, 63, 20, 14}},
        {"0", {3, 83, 20, 14}},
    }};
    for (const auto& [caption, rect] : cases) {
        const auto buttons = KeypadButtons();
        const auto it = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const KeypadButton& b) { return QString(b.caption) == caption; });
        ASSERT_NE(it, buttons.end()) << caption;
        EXPECT_EQ(KeypadButtonRect(QSize(133, 100), *it, 6), rect) << caption;
    }
}

// BACK covers two cells, so both of them type '\b'; cell (0,0) has no button.
TEST_F(CalculatorKeypad, ClickOnEachCellTypesItsKey)
{
    // What each cell types; 0 where there is no button.
    constexpr char kKeys[5][5] = {
        {0, '\b', '\b', 'l', 'c'},
        {'7', '8', '9', '/', 'r'},
        {'4', '5', '6', '*', '%'},
        {'1', '2', '3', '-', 'x'},
        {'0', 's', '.', '+', '='},
    };
    QSignalSpy clicked(&keypad, &TCalculatorWindow::KeyClicked);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            // Cleared per cell, so each click is checked on its own.
            clicked.clear();
            QTest::mouseClick(&keypad, Qt::LeftButton, {}, Cell(row, column));
            if (kKeys[row][column] == 0) {
                EXPECT_TRUE(clicked.isEmpty()) << row << "," << column;
                continue;
            }
            ASSERT_EQ(clicked.size(), 1) << row << "," << column;
            EXPECT_EQ(clicked[0][0].value<QChar>(), QLatin1Char(kKeys[row][column]))
                << row << "," << column;
        }
}

TEST_F(CalculatorKeypad, ClickBetweenButtonsOrReleasedElsewhereTypesNothing)
{
    QSignalSpy clicked(&keypad, &TCalculatorWindow::KeyClicked);
    // The separation between "7" and "8" (x from 23 to 28 inside row 1).
    QTest::mouseClick(&keypad, Qt::LeftButton, {}, QPoint(25, Cell(1, 0).y()));
    // Pressed on "7", released on "8".
    QTest::mousePress(&keypad, Qt::LeftButton, {}, Cell(1, 0));
    // A press on "7" that moves to and is released on "8" must type neither key.
    QTest::mouseMove(&keypad, Cell(1, 1));
    QTest::mouseRelease(&keypad, Qt::LeftButton, {}, Cell(1, 1));
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(CalculatorKeypad, PressedButtonShowsReversedEdgesAndReleasesWhenTheMouseLeaves)
{
    const auto buttons = KeypadButtons();
    const QRect seven = KeypadButtonRect(keypad.size(), buttons[3], 6);
    // Guards the assumption that index 3 of the button table is "7".
    ASSERT_STREQ(buttons[3].caption, "7");
    const QPoint topEdge(seven.left() + 4, seven.top());
    const QPoint bottomEdge(seven.left() + 4, seven.bottom());
    const QPoint face(seven.left() + 2, seven.top() + 2);
    const QPoint gap(seven.right() + 2, seven.center().y());

    // At rest, the gap shows the background colour and the face shows the palette button colour.
    // The top edge is white and the bottom edge grey, giving a raised look.
    EXPECT_EQ(Pixel(gap), qRgb(0, 0, 128));
    EXPECT_EQ(Pixel(face), QGuiApplication::palette().color(QPalette::Button).rgb());
    EXPECT_EQ(Pixel(topEdge), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(bottomEdge), qRgb(128, 128, 128));

    QTest::mousePress(&keypad, Qt::LeftButton, {}, seven.center());
    // While pressed, the edge colours are swapped.
    EXPECT_EQ(Pixel(topEdge), qRgb(128, 128, 128));
    EXPECT_EQ(Pixel(bottomEdge), qRgb(255, 255, 255));

    // Created after the press, so only the final release can be counted.
    QSignalSpy clicked(&keypad, &TCalculatorWindow::KeyClicked);
    // Moving off the button restores the raised look, and moving back presses it again. Only the
    // release inside the button emits exactly one click.
    QTest::mouseMove(&keypad, gap);
    EXPECT_EQ(Pixel(topEdge), qRgb(255, 255, 255));
    QTest::mouseMove(&keypad, seven.center());
    EXPECT_EQ(Pixel(topEdge), qRgb(128, 128, 128));
    QTest::mouseRelease(&keypad, Qt::LeftButton, {}, seven.center());
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(Pixel(topEdge), qRgb(255, 255, 255));
}

} // namespace
} // namespace kolvar::ui
