/*
 * Turns a line edit into a four-function calculator and wraps it with a drop-down keypad. Keys
 * reach TCalculatorEdit::keyPressEvent, which hands printable characters to TypeKey. TypeKey sorts
 * them into digits, sign, clears and operators. Apply keeps a running chain in accumulator_,
 * pending_ and newEntry_, and writes each computed result back as text through textFormat_.
 * TCalculatorCombo adds a painted TComboButton and a TCalculatorWindow keypad whose clicks come
 * back through TypeKey, so keyboard and mouse follow the same rules. CloseDialogOnEscape installs
 * a filter that turns Escape into a dialog rejection while the keypad is closed.
 */
#include "ui/calculator_edit.h"

#include "model/texts.h"
#include "model/decimal_separator.h"
#include "model/format.h"
#include "model/number_text.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <cmath>
#include <utility>

namespace kolvar::ui {

namespace {

// Maps a typed character to its calculator operation; R and X are taken in both cases, and
// anything else, digits included, gives nullopt so TypeKey goes on to its other rules.
std::optional<CalcOperator> OperatorOf(QChar key)
{
    switch (key.unicode()) {
    case '/':
        return CalcOperator::Divide;
    case 'R':
    case 'r':
        return CalcOperator::Root;
    case '*':
        return CalcOperator::Multiply;
    case '%':
        return CalcOperator::Percent;
    case '-':
        return CalcOperator::Subtract;
    case 'X':
    case 'x':
        return CalcOperator::Reciprocal;
    case '+':
        return CalcOperator::Add;
    case '=':
        return CalcOperator::Result;
    default:
        return std::nullopt;
    }
}

bool IsSignKey(QChar key)
{
    // "Ы" shares the key of "S" on a Russian keyboard.
    return key == QLatin1Char('S') || key == QLatin1Char('s') || key == QChar(0x042B) ||
           key == QChar(0x044B);
}

// Both marks count as the decimal point whatever the locale, since Value() takes "." and "," alike
// when it reads the text.
bool IsSeparator(QChar key)
{
    return key == QLatin1Char('.') || key == QLatin1Char(',');
}

// Writes one real through model::Format; it is used both to show results and, with 0, to try out a
// format before it is kept.
std::string FormatReal(const QString& format, long double value)
{
    return model::Format(format.toStdString(), {value});
}

// The filter's parent is the field, so it is destroyed with the field; as an installed filter it
// sees the field's key presses before the field does.
class EscapeClosesDialog final : public QObject {
public:
    EscapeClosesDialog(QDialog& dialog, TCalculatorCombo& field) : QObject(&field), dialog_(dialog), field_(field)
    {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a closed keypad lets Escape reach the dialog; with the keypad open the press goes
        // on to the field, which closes the keypad and clears.
        if (watched == &field_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field_.IsDroppedDown()) {
            dialog_.reject();
            // Consuming the key keeps the field's own Escape handling from running as the dialog
            // closes.
            return true;
        }
        return false;
    }

private:
    QDialog& dialog_;
    TCalculatorCombo& field_;
};

} // namespace

void CloseDialogOnEscape(QDialog& dialog, TCalculatorCombo& field)
{
    new EscapeClosesDialog(dialog, field); // owned by the field
}

TCalculatorEdit::TCalculatorEdit(QWidget* parent) : QLineEdit(parent)
{
    // insert() and setText() stop at kMaxLength characters; ChangeSign checks this limit before it
    // adds a minus.
    setMaxLength(kMaxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Any change of the text ends a run of "=" presses.
    connect(this, &QLineEdit::textChanged, this, [this] { repeatOperand_.reset(); });
}

long double TCalculatorEdit::Value() const
{
    const std::string typed = text().toStdString();
    // A text that does not parse, such as "ERROR." or an empty field, reads as 0.
    return model::ParseReal(model::NormDecimal(typed), model::DecimalSeparator()).value_or(0);
}

void TCalculatorEdit::SetTextFormat(const QString& format)
{
    FormatReal(format, 0); // throws before a bad format is kept
    // Reached only when the trial call did not throw, so textFormat_ only ever holds a format that
    // has written a number.
    textFormat_ = format;
}

void TCalculatorEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter is handled as "=" before the base class sees the key, so the field already shows the
    // finished result when the key moves on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Apply(CalcOperator::Result);
        // The base class still reports returnPressed and leaves the key to a dialog's
        // default button.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Escape) {
        // Escape clears the whole chain and is accepted here, so it does not travel on to a
        // parent; a dialog sees it only through CloseDialogOnEscape's filter.
        ClearAll();
        event->accept();
        return;
    }
    // Editing and clipboard chords; none of them changes the number but Paste and Cut.
    if (key == Qt::Key_Backspace || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord != Qt::NoModifier) {
        // Ctrl with a letter types a control character, which the field refuses; other
        // chords (word moves, Ctrl+Insert) are editing keys of the base class.
        if (chord == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // A single printable character, including shifted ones such as "*" or "%", goes through the
    // calculator rules instead of being inserted as it is.
    if (typed.size() == 1 && typed[0].isPrint()) {
        TypeKey(typed[0]);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event); // cursor keys, Delete, Home, End
}

void TCalculatorEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) {
        // The press is delivered right after the focus; a focus from a click elsewhere (the
        // keypad, the drop-down button) has no press here, so the mark does not outlive
        // this round of events.
        focusByMouse_ = true;
        QTimer::singleShot(0, this, [this] { focusByMouse_ = false; });
    }
    // Window activation and a closing popup give the focus back without the user moving to this
    // field, so they raise no Entered.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit Entered();
}

void TCalculatorEdit::mousePressEvent(QMouseEvent* event)
{
    // Reads and clears the mark in one step, so only the first press after a mouse focus selects
    // everything.
    const bool entering = std::exchange(focusByMouse_, false);
    QLineEdit::mousePressEvent(event);
    if (entering && event->button() == Qt::LeftButton) {
        // selectAll comes after the base press, because that press has already placed the cursor
        // and would otherwise drop the selection.
        selectAll();
        // Until the release, mouseMoveEvent skips the base class, so dragging leaves the selection
        // whole.
        holdSelection_ = true;
    }
}

void TCalculatorEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (holdSelection_)
        return;
    QLineEdit::mouseMoveEvent(event);
}

void TCalculatorEdit::mouseReleaseEvent(QMouseEvent* event)
{
    holdSelection_ = false;
    QLineEdit::mouseReleaseEvent(event);
}

void TCalculatorEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class would select one word, and "-12,5" is three of them.
    if (event->button() == Qt::LeftButton)
        selectAll();
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

void TCalculatorEdit::TypeKey(QChar key)
{
    // Backspace arrives here as '\b' from the keypad or as B typed on the keyboard; the keyboard's
    // Backspace key itself goes to the base class in keyPressEvent.
    if (key == QLatin1Char('\b') || key == QLatin1Char('B') || key == QLatin1Char('b')) {
        backspace();
        return;
    }
    // With 0 in the field, '-' is not taken as subtraction; a message box shows instead and the
    // field is left unchanged.
    if (key == QLatin1Char('-') && Value() == 0) {
        ShowSignHint();
        return;
    }
    if (IsSignKey(key)) {
        ChangeSign();
        return;
    }
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || IsSeparator(key)) {
        TypeDigit(key);
        return;
    }
    if (const auto op = OperatorOf(key)) {
        Apply(*op);
        return;
    }
    // C resets the whole chain; L clears only the shown number and keeps the accumulator and the
    // pending operator, so 5 + 7 L 3 = gives 8.
    if (key == QLatin1Char('C') || key == QLatin1Char('c'))
        ClearAll();
    else if (key == QLatin1Char('L') || key == QLatin1Char('l'))
        ClearEntry();
    // Anything else is refused.
}

void TCalculatorEdit::TypeDigit(QChar key)
{
    const QString current = text();
    // A second separator is dropped, whichever mark the number already has: "1.5" refuses a later
    // ",".
    if (IsSeparator(key) && (current.contains(QLatin1Char('.')) || current.contains(QLatin1Char(','))))
        return;
    // After an operator, a result or an error the shown number is replaced, not extended: with "6"
    // shown after "=", typing 2 shows "2".
    if (newEntry_) {
        clear();
        newEntry_ = false;
    }
    // insert replaces a selection, so after ClearAll or ClearEntry, which select the "0", the
    // first digit replaces it instead of giving "05".
    insert(QString(key));
}

void TCalculatorEdit::Apply(CalcOperator op)
{
    const long double x = Value();
    // Unary keys act on the shown number alone and leave pending_ and newEntry_ as they are.
    if (op == CalcOperator::Root || op == CalcOperator::Reciprocal) {
        ApplyUnary(op, x);
        return;
    }
    if (op != CalcOperator::Result && newEntry_) {
        // A second operator in a row replaces the first.
        pending_ = op;
        // Example: 5 + * 3 = multiplies and gives 15; the old repeat operand no longer belongs to
        // the chain.
        repeatOperand_.reset();
        return;
    }

    // A repeated "=" reuses the operand of the last one instead of the shown result: in 2 * 3 = =,
    // the second "=" multiplies 6 by 3.
    const long double operand = op == CalcOperator::Result && repeatOperand_ ? *repeatOperand_ : x;
    std::optional<long double> result;
    // Percent of the accumulator, whatever is pending: 200 + 10 % shows 20 and leaves Percent
    // pending, so the next operator or "=" restarts the chain from 20 through the default case
    // below.
    if (op == CalcOperator::Percent) {
        result = accumulator_ * x / 100;
    } else {
        switch (pending_) {
        case CalcOperator::Divide:
            result = accumulator_ / operand;
            break;
        case CalcOperator::Multiply:
            result = accumulator_ * operand;
            break;
        case CalcOperator::Subtract:
            result = accumulator_ - operand;
            break;
        case CalcOperator::Add:
            result = accumulator_ + operand;
            break;
        default:
            // Nothing pending, or a percent already shown: the field starts the chain.
            accumulator_ = x;
            break;
        }
    }
    // Only a computed result is written back; starting a chain leaves the typed text as it is.
    if (result) {
        // Division by zero and overflow end in an infinity or a NaN.
        if (!std::isfinite(*result)) {
            // Returns before the flags below; ShowError sets the state for an error itself.
            ShowError();
            return;
        }
        accumulator_ = *result;
        ShowAccumulator();
    }
    // Every operator or "=" that gets here makes the next digit start a new number.
    newEntry_ = true;
    if (op != CalcOperator::Result)
        pending_ = op;
    // Set only after ShowAccumulator, because its setText fires textChanged, whose handler clears
    // repeatOperand_; set any earlier, the value would be lost.
    if (op == CalcOperator::Result && result)
        repeatOperand_ = operand;
    else
        repeatOperand_.reset();
}

void TCalculatorEdit::ApplyUnary(CalcOperator op, long double x)
{
    // The square root of a negative gives NaN and 1/0 gives an infinity; both end as "ERROR.".
    const long double result = op == CalcOperator::Root ? std::sqrt(x) : 1 / x;
    if (!std::isfinite(result)) {
        ShowError();
        return;
    }
    // The unary result replaces the accumulator as well as the shown text.
    accumulator_ = result;
    ShowAccumulator();
}

void TCalculatorEdit::ChangeSign()
{
    const QString current = text();
    // No sign on an empty field or on zero, so "-0" is never produced.
    if (current.isEmpty() || Value() == 0)
        return;
    // Toggles a leading minus on the text itself, keeping the typed digits and separator as they
    // are.
    const QString changed =
        current.startsWith(QLatin1Char('-')) ? current.mid(1) : QLatin1Char('-') + current;
    // setText would cut a full field short and change the number.
    if (changed.size() > maxLength())
        return;
    setText(changed);
}

void TCalculatorEdit::ClearAll()
{
    setText(QStringLiteral("0"));
    accumulator_ = 0;
    pending_ = CalcOperator::None;
    // The selected "0", not newEntry_, makes the next digit replace what is shown.
    newEntry_ = false;
    selectAll();
}

void TCalculatorEdit::ClearEntry()
{
    // Clear entry: only the text changes; accumulator_, pending_ and newEntry_ stay.
    setText(QStringLiteral("0"));
    selectAll();
}

void TCalculatorEdit::ShowError()
{
    // The chain is over; the next digit starts a new number.
    setText(QStringLiteral("ERROR."));
    accumulator_ = 0;
    pending_ = CalcOperator::None;
    // Set so that the next digit clears "ERROR." instead of appending to it.
    newEntry_ = true;
}

void TCalculatorEdit::ShowAccumulator()
{
    // The text may round the accumulator, but accumulator_ keeps the full value for the next step.
    setText(QString::fromStdString(FormatReal(textFormat_, accumulator_)));
}

void TCalculatorEdit::ShowSignHint()
{
    // A modal information box; the calculator state is left untouched.
    QMessageBox::information(
        this, QString::fromStdString(model::Txt(65668)),
        QString::fromStdString(model::Txt(65669)).replace("\r\n", "\n"));
}

TComboButton::TComboButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("ComboButton"));
    // Without focus the button leaves the focus in the field when clicked, so the field's
    // focusOutEvent does not close the keypad the button opens.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(kWidth, kHeight);
}

void TComboButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    // A small pocket calculator: body, display and a 3 x 3 block of keys.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    // A centred 11 x 13 box: on a 23 x 17 button it starts at (6, 2); when pressed, the whole
    // drawing moves one pixel right and down.
    const QRect body = QRect((width() - 11) / 2, (height() - 13) / 2, 11, 13).translated(shift);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    // The display is 7 x 3 pixels, two pixels in from the body's top-left corner.
    painter.fillRect(body.left() + 2, body.top() + 2, 7, 3, QColor(0, 128, 0));
    // The keys are single pixels, three apart across and two apart down, starting 6 pixels below
    // the body's top.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(body.left() + 2 + 3 * column, body.top() + 6 + 2 * row, 1, 1,
                             palette().color(QPalette::ButtonText));
}

TCalculatorCombo::TCalculatorCombo(QWidget* parent)
    : TCalculatorEdit(parent), button_(new TComboButton(this)), keypad_(new TCalculatorWindow(this))
{
    // The right margin is as wide as the button, so the text never runs under it.
    setTextMargins(0, 0, TComboButton::kWidth, 0);
    resize(sizeHint());
    // Toggles on press rather than on release.
    connect(button_, &QAbstractButton::pressed, this, [this] {
        if (IsDroppedDown())
            CloseUp();
        else
            DropDown();
    });
    // A press on the keypad gives the field the focus, since the keypad itself never holds it.
    connect(keypad_, &TCalculatorWindow::MousePressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    // Clicked keypad buttons type through the same rules as the keyboard.
    connect(keypad_, &TCalculatorWindow::KeyClicked, this, &TCalculatorEdit::TypeKey);
}

const KeypadLook& TCalculatorCombo::Look() const
{
    return keypad_->Look();
}

void TCalculatorCombo::SetLook(const KeypadLook& look)
{
    keypad_->SetLook(look);
    if (IsDroppedDown())
        DropDown(); // the height may have changed
}

bool TCalculatorCombo::IsDroppedDown() const
{
    // The keypad is its own window, so its visibility is the drop-down state.
    return keypad_->isVisible();
}

void TCalculatorCombo::DropDown()
{
    // The keypad closes when the field loses the focus, so the field takes the focus before the
    // keypad opens.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // The field is given in global coordinates because the tool-tip keypad is a top-level window
    // placed on the screen.
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    const QRect screenArea = screen()->availableGeometry();
    keypad_->setGeometry(KeypadPlacement(field, Look().height, screenArea));
    keypad_->show();
}

void TCalculatorCombo::CloseUp()
{
    keypad_->hide();
}

void TCalculatorCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // These keys only open the keypad and never reach the line edit.
        DropDown();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Escape closes the keypad and still goes on to the base class, which clears the field.
        CloseUp();
        break;
    default:
        break;
    }
    TCalculatorEdit::keyPressEvent(event);
    // Typed keys flash their button only while the keypad shows; a key with no button flashes
    // nothing.
    if (!IsDroppedDown())
        return;
    if (event->key() == Qt::Key_Backspace)
        keypad_->FlashKey(QLatin1Char('\b'));
    else if (event->text().size() == 1)
        keypad_->FlashKey(event->text()[0]);
}

void TCalculatorCombo::focusOutEvent(QFocusEvent* event)
{
    // The keypad and the button never take the focus, so losing it means another window
    // or control has it.
    CloseUp();
    TCalculatorEdit::focusOutEvent(event);
}

void TCalculatorCombo::hideEvent(QHideEvent* event)
{
    // The keypad is its own window and would otherwise stay on screen when the field is hidden.
    CloseUp();
    TCalculatorEdit::hideEvent(event);
}

void TCalculatorCombo::resizeEvent(QResizeEvent* event)
{
    TCalculatorEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button sits at the right edge inside the frame, centred in height: with the 133 x 21
    // size hint and a 2-pixel frame it lands at (108, 2).
    button_->setGeometry(width() - frame - TComboButton::kWidth, (height() - TComboButton::kHeight) / 2,
                         TComboButton::kWidth, TComboButton::kHeight);
}

} // namespace kolvar::ui
