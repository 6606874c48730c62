#include "ui/qt_message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace kolvar::ui {

namespace {

QMessageBox::StandardButton ButtonOf(int code)
{
    switch (code) {
    case state::IDOK: return QMessageBox::Ok;
    case state::IDCANCEL: return QMessageBox::Cancel;
    case state::IDYES: return QMessageBox::Yes;
    case state::IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QString ButtonText(int code, int language)
{
    const bool russian = language == 1049;
    switch (code) {
    case state::IDOK: return "OK";
    case state::IDCANCEL: return russian ? "Отмена" : "Cancel";
    case state::IDYES: return russian ? "Да" : "Yes";
    case state::IDNO: return russian ? "Нет" : "No";
    default: return {};
    }
}

QMessageBox::Icon IconOf(state::MsgBoxIcon icon)
{
    switch (icon) {
    case state::MsgBoxIcon::Error: return QMessageBox::Critical;
    case state::MsgBoxIcon::Question: return QMessageBox::Question;
    case state::MsgBoxIcon::Warning: return QMessageBox::Warning;
    case state::MsgBoxIcon::Information: return QMessageBox::Information;
    case state::MsgBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int QtMessageBox::MsgBox(std::string_view text, std::string_view caption, int flags)
{
    const state::MsgBoxLayout layout = state::DecodeMsgBoxFlags(flags);
    QMessageBox box(IconOf(layout.Icon), QString::fromUtf8(caption.data(), static_cast<int>(caption.size())),
                    QString::fromUtf8(text.data(), static_cast<int>(text.size())).replace("\r\n", "\n"),
                    QMessageBox::NoButton, parent_);
    for (const int code : layout.Buttons) {
        QPushButton* button = box.addButton(ButtonOf(code));
        button->setText(ButtonText(code, language_));
        button->setProperty("code", code);
        if (code == layout.DefaultButton)
            box.setDefaultButton(button);
    }
    if (layout.SystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked) // closed without a button: the box's cancel, as Escape would
        return layout.Buttons.size() == 1 ? layout.Buttons.front() : state::IDCANCEL;
    return clicked->property("code").toInt();
}

} // namespace kolvar::ui
