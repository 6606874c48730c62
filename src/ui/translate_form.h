#pragma once

#include <QObject>

class QWidget;

namespace kolvar::ui {

// Applies the active language to a window: the language file's property table of class
// "T" + the window's objectName ("MainForm" -> TMAINFORM). Each entry "Component-Path" names a
// component by objectName (the window itself, or an object below it that is not another
// window) and one of its texts:
//
//   Caption            window title; text of a button, label or action; group box or menu
//                      title; dock title; the tab text of a page inside a tab widget; the
//                      title of any other widget (our collapsing panels draw it)
//   Hint               "short|long": tool tip and status tip (as SetHint)
//   Text               line edit, label or button text
//   Items(k)           combo box or list item k; button k of a button group; the k-th radio
//                      button of a group box
//   Tabs(k)            tab k of a tab widget
//   Columns<k>.Caption, TitleCaptions(k)
//                      horizontal header section k of a table or tree
//   EditLabel.Caption  the label whose buddy is the component
//   Lines(k)           line k of a label or plain text
//
// A text is recorded before the first translation writes over it; an entry without a value
// in the applied language gets the recorded (built-in) text back, so switching to the
// built-in language restores every window without a restart. "#" leaves a text alone;
// unknown components, paths and indexes are skipped. Returns whether the window's class has
// a table (false too when no language is active: the texts stay as they are).
bool TranslateForm(QWidget& window);

// Translates every window when it is shown: installed once on the application by the main
// window, so each dialog takes the language in force when it opens.
class WindowTranslator final : public QObject {
public:
    explicit WindowTranslator(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kolvar::ui
