/*
 * Describes a calculator keypad as a fixed table of 23 buttons on a 5 x 5 grid, and turns that
 * table into rectangles, hit tests, a placement and a painting. The free functions are pure
 * geometry and drawing over the table. TCalculatorWindow therefore keeps only the look and the
 * button state: the button the mouse is tracking, and one flashed for a typed key until a
 * single-shot timer clears it. Clicks come back as the button's key character through KeyClicked,
 * and the field types that character through its own rules.
 */
#include "ui/calculator_keypad.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>

namespace kolvar::ui {

namespace {

using G = CaptionGroup;

// Row 0 starts at column 1, and BACK spans columns 1 and 2; every other button takes one cell. The
// other functions return and take indices into this array.
constexpr std::array kButtons{
    KeypadButton{0, 1, 2, "BACK", '\b', G::Back},
    KeypadButton{0, 3, 3, "CE", 'l', G::Back},
    KeypadButton{0, 4, 4, "C", 'c', G::Back},
    KeypadButton{1, 0, 0, "7", '7', G::Numbers},
    KeypadButton{1, 1, 1, "8", '8', G::Numbers},
    KeypadButton{1, 2, 2, "9", '9', G::Numbers},
    KeypadButton{1, 3, 3, "/", '/', G::Operators},
    KeypadButton{1, 4, 4, "sqrt", 'r', G::Operators},
    KeypadButton{2, 0, 0, "4", '4', G::Numbers},
    KeypadButton{2, 1, 1, "5", '5', G::Numbers},
    KeypadButton{2, 2, 2, "6", '6', G::Numbers},
    KeypadButton{2, 3, 3, "*", '*', G::Operators},
    KeypadButton{2, 4, 4, "%", '%', G::Operators},
    KeypadButton{3, 0, 0, "1", '1', G::Numbers},
    KeypadButton{3, 1, 1, "2", '2', G::Numbers},
    KeypadButton{3, 2, 2, "3", '3', G::Numbers},
    KeypadButton{3, 3, 3, "-", '-', G::Operators},
    KeypadButton{3, 4, 4, "1/x", 'x', G::Operators},
    KeypadButton{4, 0, 0, "0", '0', G::Numbers},
    KeypadButton{4, 1, 1, "+/-", 's', G::Numbers},
    KeypadButton{4, 2, 2, ".", '.', G::Numbers},
    KeypadButton{4, 3, 3, "+", '+', G::Operators},
    KeypadButton{4, 4, 4, "=", '=', G::Operators},
};

// Long enough to be seen, short enough not to lag behind fast typing.
constexpr int kFlashMs = 100;

// Operators falls through to the return after the switch, which also covers any value outside the
// three listed.
const CaptionFont& FontOf(const KeypadLook& look, CaptionGroup group)
{
    switch (group) {
    case G::Back:
        return look.backFont;
    case G::Numbers:
        return look.numbersFont;
    case G::Operators:
        break;
    }
    return look.operatorsFont;
}

} // namespace

QFont KeypadCaptionFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(10);
    return font;
}

std::span<const KeypadButton> KeypadButtons()
{
    return kButtons;
}

QRect KeypadButtonRect(QSize client, const KeypadButton& button, int separation)
{
    // Integer division leaves spare pixels unused at the right and bottom. With a 120 x 100 client
    // and separation 6, cells are 24 x 20 and half is 3, so "7" (row 1, column 0) spans (3, 23) to
    // (20, 36), 18 x 14.
    const int cellWidth = client.width() / kKeypadColumns;
    const int cellHeight = client.height() / kKeypadRows;
    const int half = separation / 2;
    const QPoint topLeft(button.firstColumn * cellWidth + half, button.row * cellHeight + half);
    // The - 1 makes the corner inclusive, as QRect's two-point form expects.
    const QPoint bottomRight((button.lastColumn + 1) * cellWidth - half - 1,
                             (button.row + 1) * cellHeight - half - 1);
    return {topLeft, bottomRight};
}

int KeypadButtonAt(QSize client, QPoint pos, int separation)
{
    // A linear search over the table; the gaps between buttons and the empty corner match nothing.
    const auto hit = std::find_if(kButtons.begin(), kButtons.end(), [&](const KeypadButton& b) {
        return KeypadButtonRect(client, b, separation).contains(pos);
    });
    return hit == kButtons.end() ? -1 : static_cast<int>(hit - kButtons.begin());
}

int KeypadButtonForKey(QChar key)
{
    // Both separators light the "." button.
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    // An exact comparison with the table's keys, which are lower-case letters.
    const auto hit = std::find_if(kButtons.begin(), kButtons.end(),
                                  [&](const KeypadButton& b) { return key == QLatin1Char(b.key); });
    return hit == kButtons.end() ? -1 : static_cast<int>(hit - kButtons.begin());
}

QRect KeypadPlacement(const QRect& field, int keypadHeight, const QRect& screen)
{
    const int width = std::max(field.width(), kMinKeypadWidth);
    // The right edges line up: a field 80 wide gets a 120-wide keypad that starts 40 pixels left
    // of the field.
    const int left = field.right() + 1 - width;
    int top = field.bottom() + 1;
    // Flips above the field when it would cross the screen's bottom: for a field spanning y 500 to
    // 520, a 100-high keypad and a screen ending at 599, the keypad opens at y 400.
    if (top + keypadHeight > screen.bottom() + 1)
        top = field.top() - keypadHeight;
    return {left, top, width, keypadHeight};
}

void PaintKeypad(QPainter& painter, QSize size, const KeypadLook& look, int pressed)
{
    const QColor face = look.faceColor.isValid() ? look.faceColor
                                                 : QGuiApplication::palette().color(QPalette::Button);
    // The background covers the whole window before any button is drawn.
    painter.fillRect(QRect(QPoint(0, 0), size), look.backColor);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);

    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
        const KeypadButton& button = kButtons[static_cast<std::size_t>(i)];
        const QRect r = KeypadButtonRect(size, button, look.separation);
        const bool down = i == pressed;
        painter.fillRect(r, face);
        // The bevel is light at the top and left and dark at the bottom and right when a button is
        // up, and swapped when it is down.
        painter.setPen(down ? look.downColor : look.upColor);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(down ? look.upColor : look.downColor);
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());

        const CaptionFont& font = FontOf(look, button.group);
        painter.setFont(font.font);
        painter.setPen(font.color);
        // A pressed caption moves one pixel right and down with its bevel.
        painter.drawText(down ? r.translated(1, 1) : r, Qt::AlignCenter,
                         QString::fromLatin1(button.caption));
    }
}

TCalculatorWindow::TCalculatorWindow(QWidget* parent)
    // A tool-tip window is never activated, so the field keeps the keyboard focus.
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CalculatorWindow"));
    // Shown without activation, so the field's window stays active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // PaintKeypad covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(kFlashMs);
    // The flash ends by itself kFlashMs after the last FlashKey.
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        flashed_ = -1;
        update();
    });
}

void TCalculatorWindow::SetLook(const KeypadLook& look)
{
    look_ = look;
    update();
}

void TCalculatorWindow::FlashKey(QChar key)
{
    const int button = KeypadButtonForKey(key);
    if (button < 0)
        return;
    flashed_ = button;
    // start() restarts a running timer, so fast typing moves the flash to the latest key for a
    // full interval.
    flashTimer_.start();
    update();
}

int TCalculatorWindow::PressedButton() const
{
    // A held mouse button still over its own key wins over a keyboard flash; once the pointer is
    // dragged off, the flash shows again.
    return tracked_ >= 0 && trackedDown_ ? tracked_ : flashed_;
}

int TCalculatorWindow::ButtonAt(QPoint pos) const
{
    return KeypadButtonAt(size(), pos, look_.separation);
}

void TCalculatorWindow::paintEvent(QPaintEvent*)
{
    // The back store already double-buffers, so this paints straight into it.
    QPainter painter(this);
    PaintKeypad(painter, size(), look_, PressedButton());
}

void TCalculatorWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Emitted before tracking starts, so the field takes the focus even after a press in a gap.
    emit MousePressed();
    tracked_ = ButtonAt(event->position().toPoint());
    // A press between buttons tracks nothing, and the moves and the release that follow are
    // ignored.
    trackedDown_ = tracked_ >= 0;
    update();
}

void TCalculatorWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (tracked_ < 0)
        return;
    const bool over = ButtonAt(event->position().toPoint()) == tracked_;
    // Repaints only when the pointer crosses the tracked button's edge.
    if (over != trackedDown_) {
        trackedDown_ = over;
        update();
    }
}

void TCalculatorWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || tracked_ < 0)
        return;
    const int button = tracked_;
    const bool over = ButtonAt(event->position().toPoint()) == button;
    // Tracking is reset before the signal, so the button is drawn up whatever the field then does
    // with the key.
    tracked_ = -1;
    trackedDown_ = false;
    update();
    // A release away from the button cancels the click.
    if (over)
        emit KeyClicked(QLatin1Char(kButtons[static_cast<std::size_t>(button)].key));
}

} // namespace kolvar::ui
