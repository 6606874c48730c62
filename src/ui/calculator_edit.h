#pragma once

#include "ui/calculator_keypad.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <optional>

class QDialog;

namespace kolvar::ui {

// The code of each calculator key, as the field keeps its pending operator.
enum class CalcOperator : std::uint8_t {
    None = 0,
    Divide = 1,     // "/"
    Root = 2,       // "R", "r": unary
    Multiply = 3,   // "*"
    Percent = 4,    // "%"
    Subtract = 5,   // "-"
    Reciprocal = 6, // "X", "x": unary
    Add = 7,        // "+"
    Result = 8,     // "=", Enter
};

// The hint of the floating calculator's field (short part, "|", long part).
inline constexpr char kCalculatorHint[] =
    "Арифметический калькулятор|R-корень; S-знак; B-назад; L-CE; C-сброс; X-1/x; "
    "%-процент; +,-,*,/-операции; =-результат";

// A number field that is also a four-function calculator: typing 2 * 3 = leaves "6".
// Commands read it through Value() and write plain number text with setText().
class TCalculatorEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 20;

    explicit TCalculatorEdit(QWidget* parent = nullptr);

    // The text read as a number, "." and "," both taken as the decimal separator; 0 for a
    // text that is no number (an empty field, "ERROR.").
    long double Value() const;
    // What a command takes from the field: an operation still open ("10 − 10" with no "=")
    // is completed first, as "=" would, so the field shows the number taken; then Value().
    long double TakeValue();
    // An operator was typed and its "=" has not come yet.
    bool OperationOpen() const { return operationOpen_; }

    // The format of computed results, "%1.6g" by default.
    const QString& TextFormat() const { return textFormat_; }
    // Throws kolvar::Error for a format that cannot write a real.
    void SetTextFormat(const QString& format);

    // One character through the calculator rules, as if typed; '\b' is Backspace. The
    // keypad types with this.
    void TypeKey(QChar key);

    // A command has taken the field's value: until the user types into the field again,
    // Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) go to the window's undo and redo of the task instead
    // of undoing the field's own text.
    void PassUndoToWindow() { passUndo_ = true; }
    bool PassesUndoToWindow() const { return passUndo_; }

    long double Accumulator() const { return accumulator_; }
    CalcOperator PendingOperator() const { return pending_; }
    // Set after an operator or a result: the next digit starts a new number.
    bool NewEntry() const { return newEntry_; }

signals:
    // The focus came in from another control (not from the window becoming active).
    void Entered();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A click that brings the focus, and a double click, select the whole number, so that
    // typing replaces it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void TypeDigit(QChar key);
    void Apply(CalcOperator op);
    void ApplyUnary(CalcOperator op, long double x);
    void ChangeSign();
    void ClearAll();
    void ClearEntry();
    void ShowError();
    void ShowAccumulator();
    void ShowSignHint();

    QString textFormat_ = QStringLiteral("%1.6g");
    long double accumulator_ = 0;
    CalcOperator pending_ = CalcOperator::None;
    bool newEntry_ = false;
    // The operand of the last "=", while its result is shown unchanged: "=" again repeats
    // the operation with it (2 * 3 = = gives 18).
    std::optional<long double> repeatOperand_;
    bool passUndo_ = false;
    bool operationOpen_ = false;
    // Set while the field's own keys and calculator rules change the text; any other change
    // (the program filling the field) ends an open operation.
    bool ownEdit_ = false;
    // The focus just came by the mouse: the press that brought it follows at once.
    bool focusByMouse_ = false;
    // The button of that press is still down: dragging does not shrink the selection.
    bool holdSelection_ = false;
};

// The drop-down button inside the field; shows a small calculator.
class TComboButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 23;
    static constexpr int kHeight = 17;

    explicit TComboButton(QWidget* parent);
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The calculator field with its drop-down keypad. The keypad opens from the button or
// from Page Up, Page Down, Up and Down, and closes when the focus leaves the field, on
// Escape and from the button.
class TCalculatorCombo : public TCalculatorEdit {
    Q_OBJECT

public:
    explicit TCalculatorCombo(QWidget* parent = nullptr);

    const KeypadLook& Look() const;
    void SetLook(const KeypadLook& look);

    bool IsDroppedDown() const;
    void DropDown();
    void CloseUp();

    TComboButton* Button() const { return button_; }
    TCalculatorWindow* Keypad() const { return keypad_; }

    QSize sizeHint() const override { return {133, 21}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TComboButton* button_;
    TCalculatorWindow* keypad_;
};

// In a dialog Escape closes the dialog (rejected), also from this field, which alone takes
// the key as "clear all"; while the field's keypad is open the key closes the keypad only.
void CloseDialogOnEscape(QDialog& dialog, TCalculatorCombo& field);

} // namespace kolvar::ui
