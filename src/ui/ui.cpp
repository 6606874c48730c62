// The windows of the program (Qt Widgets).
namespace kolvar::ui {
}
