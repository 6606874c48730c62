#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <span>

class QPainter;

namespace kolvar::ui {

struct CaptionFont {
    QFont font;
    QColor color;
};

// The application font at a size whose captions fit the 14-pixel-high buttons of a
// keypad 100 pixels high.
QFont KeypadCaptionFont();

// How the keypad looks. Sizes are in pixels.
struct KeypadLook {
    QColor backColor{0, 0, 128};
    QColor faceColor; // invalid: the palette's button colour
    QColor upColor{255, 255, 255};
    QColor downColor{128, 128, 128};
    int height = 100;
    int separation = 6; // between neighbouring buttons; each cell gives up half on every side
    CaptionFont backFont{KeypadCaptionFont(), QColor(128, 0, 0)};    // BACK, CE, C
    CaptionFont numbersFont{KeypadCaptionFont(), QColor(255, 0, 0)}; // digits, +/-, .
    CaptionFont operatorsFont{KeypadCaptionFont(), QColor(0, 0, 255)};
};

enum class CaptionGroup { Back, Numbers, Operators };

struct KeypadButton {
    int row;
    int firstColumn;
    int lastColumn;
    const char* caption;
    char key; // what a click types into the field; '\b' is Backspace
    CaptionGroup group;
};

inline constexpr int kKeypadColumns = 5;
inline constexpr int kKeypadRows = 5;
inline constexpr int kMinKeypadWidth = 120;

// Row by row, left to right; the first cell of the top row has no button.
std::span<const KeypadButton> KeypadButtons();

// Cells are client width div 5 by client height div 5; a button covers its cells less
// half the separation on each side.
QRect KeypadButtonRect(QSize client, const KeypadButton& button, int separation);
// Index into KeypadButtons(), or -1 over the gaps and the empty cell.
int KeypadButtonAt(QSize client, QPoint pos, int separation);
// The button that types `key` (a typed "," is shown on "."), or -1.
int KeypadButtonForKey(QChar key);

// Where the keypad opens for a field at `field` (global): below it, or above it when below
// would leave `screen`; at least kMinKeypadWidth wide, right-aligned with the field.
QRect KeypadPlacement(const QRect& field, int keypadHeight, const QRect& screen);

// The whole keypad; `pressed` is the index of the button drawn down, or -1.
void PaintKeypad(QPainter& painter, QSize size, const KeypadLook& look, int pressed);

// The drop-down keypad. It never takes the focus: the field keeps it while the keypad is
// open, and clicks come back as typed keys.
class TCalculatorWindow final : public QWidget {
    Q_OBJECT

public:
    explicit TCalculatorWindow(QWidget* parent);

    const KeypadLook& Look() const { return look_; }
    void SetLook(const KeypadLook& look);

    // Shows the button of a key typed on the keyboard pressed for a moment.
    void FlashKey(QChar key);
    // The button drawn pressed, or -1.
    int PressedButton() const;

signals:
    void MousePressed();
    void KeyClicked(QChar key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ButtonAt(QPoint pos) const;

    KeypadLook look_;
    int tracked_ = -1;        // the button the mouse went down on
    bool trackedDown_ = false; // the mouse is still over it
    int flashed_ = -1;
    QTimer flashTimer_;
};

} // namespace kolvar::ui
