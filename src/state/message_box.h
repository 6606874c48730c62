#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvar::state {

// Message box flag values and button codes as the callers pass and read them.
namespace mb {
inline constexpr int OK = 0;
inline constexpr int OKCANCEL = 1;
inline constexpr int YESNOCANCEL = 3;
inline constexpr int YESNO = 4;
inline constexpr int ICONERROR = 16;
inline constexpr int ICONQUESTION = 32;
inline constexpr int ICONWARNING = 48;
inline constexpr int DEFBUTTON2 = 256;
inline constexpr int DEFBUTTON3 = 512;
inline constexpr int SYSTEMMODAL = 4096;
} // namespace mb

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class MsgBoxIcon { None, Error, Question, Warning, Information };

// What a flag value asks for: the buttons (as their codes, in order), the icon, the
// button pressed by Enter, and whether the box is system-modal.
struct MsgBoxLayout {
    std::vector<int> Buttons;
    MsgBoxIcon Icon = MsgBoxIcon::None;
    int DefaultButton = IDOK;
    bool SystemModal = false;
};
MsgBoxLayout DecodeMsgBoxFlags(int flags);

// A modal message box; returns the code of the button pressed. The window's implementation
// labels the buttons in the interface language.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual int MsgBox(std::string_view text, std::string_view caption, int flags) = 0;
};

} // namespace kolvar::state
