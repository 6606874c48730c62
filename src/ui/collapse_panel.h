#pragma once

#include <QWidget>

#include <functional>

namespace kolvar::ui {

// A panel with a black 16-px header showing its caption; a click on the header collapses
// the panel to the header or expands it again. Its content fills the rest.
class TCollapsePanel final : public QWidget {
public:
    static constexpr int kHeaderHeight = 16;

    TCollapsePanel(const QString& caption, QWidget* parent = nullptr);

    void SetContent(QWidget* content);
    QWidget* Content() const { return content_; }
    bool Collapsed() const { return collapsed_; }
    // Changes the state and raises OnCollapse when it differs.
    void SetCollapsed(bool collapsed);
    // The height the panel has when expanded; the window's resize sets it.
    int ExpandedHeight = 80;
    // The height it takes now.
    int ShownHeight() const { return collapsed_ ? kHeaderHeight : ExpandedHeight; }

    std::function<void(bool collapsed)> OnCollapse;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_ = nullptr;
    bool collapsed_ = false;
};

} // namespace kolvar::ui
