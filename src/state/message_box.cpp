/*
 * Translates the integer flags of a message box into the buttons, icon, default button and
 * modality that a window draws.
 */
#include "state/message_box.h"

namespace kolvar::state {

MsgBoxLayout DecodeMsgBoxFlags(int flags)
{
    MsgBoxLayout layout;
    // The low four bits pick the buttons; any other value, OK included, gives a single OK button.
    switch (flags & 0x0F) {
    case mb::OKCANCEL:
        layout.Buttons = {IDOK, IDCANCEL};
        break;
    case mb::YESNOCANCEL:
        layout.Buttons = {IDYES, IDNO, IDCANCEL};
        break;
    case mb::YESNO:
        layout.Buttons = {IDYES, IDNO};
        break;
    default:
        layout.Buttons = {IDOK};
        break;
    }
    switch (flags & 0xF0) {
    case mb::ICONERROR:
        layout.Icon = MsgBoxIcon::Error;
        break;
    case mb::ICONQUESTION:
        layout.Icon = MsgBoxIcon::Question;
        break;
    case mb::ICONWARNING:
        layout.Icon = MsgBoxIcon::Warning;
        break;
    case 64:
        layout.Icon = MsgBoxIcon::Information;
        break;
    default:
        break;
    }
    std::size_t defaultIndex = 0;
    if ((flags & 0xF00) == mb::DEFBUTTON2)
        defaultIndex = 1;
    else if ((flags & 0xF00) == mb::DEFBUTTON3)
        defaultIndex = 2;
    // A default button beyond the buttons falls back to the first: DEFBUTTON3 with YESNO gives
    // index 2 of two buttons, so IDYES. Flags 308 give Yes and No, the warning icon and No as the
    // default.
    if (defaultIndex >= layout.Buttons.size())
        defaultIndex = 0;
    layout.DefaultButton = layout.Buttons[defaultIndex];
    layout.SystemModal = (flags & mb::SYSTEMMODAL) != 0;
    return layout;
}

} // namespace kolvar::state
