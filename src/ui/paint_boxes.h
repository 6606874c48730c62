#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kolvar::ui {

// A paint box of the scheme or of a diagram: white paper whatever the desktop theme, painted
// by a drawing routine of the graphics layer; a double click fits the views to the window.
class PaintBox final : public QWidget {
public:
    using Paint = std::function<void(PaintBox& box, QPainter& painter)>;

    PaintBox(const char* name, Paint paint, std::function<void()> doubleClick, QWidget* parent = nullptr);

    // The cursor line: a column drawn inverted over the picture at every paint until it is
    // taken away again.
    void SetCursorLine(std::optional<int> x);
    std::optional<int> CursorLine() const { return cursorLine_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Paint paint_;
    std::function<void()> doubleClick_;
    std::optional<int> cursorLine_;
};

} // namespace kolvar::ui
