#pragma once

#include <QWidget>

#include <functional>

namespace kolvar::ui {

// A paint box of the scheme or of a diagram: white paper whatever the desktop theme, painted
// by a drawing routine of the graphics layer; a double click fits the views to the window.
class PaintBox final : public QWidget {
public:
    using Paint = std::function<void(PaintBox& box, QPainter& painter)>;

    PaintBox(const char* name, Paint paint, std::function<void()> doubleClick, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Paint paint_;
    std::function<void()> doubleClick_;
};

} // namespace kolvar::ui
