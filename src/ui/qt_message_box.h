#pragma once

#include "state/message_box.h"

class QWidget;

namespace kolvar::ui {

// The message box of the windows: the flag value chooses buttons, icon and default button.
class QtMessageBox final : public state::MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The language of the buttons: 1049 Russian, anything else English.
    void SetLanguage(int language) { language_ = language; }
    int MsgBox(std::string_view text, std::string_view caption, int flags) override;

private:
    QWidget* parent_;
    int language_ = 1049;
};

} // namespace kolvar::ui
