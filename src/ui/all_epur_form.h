#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QStatusBar;

namespace kolvar::ui {

class PaintBox;
class PointerHandlers;
class ResultViews;
class TCollapsePanel;

// The floating window with all seven diagrams one above the other, each in a collapse panel,
// and a radio group that shows groups of them. Its views are drawn like the main window's,
// without the extremum labels, and have the cursor line and the value hint.
class TAllEpurForm final : public QWidget {
public:
    static constexpr int kPanelCount = 7;

    TAllEpurForm(QWidget& mainWindow, ResultViews& views, PointerHandlers& pointer);

    TCollapsePanel& Panel(int i) const { return *panels_.at(static_cast<std::size_t>(i)); }
    PaintBox& Box(int i) const { return *boxes_.at(static_cast<std::size_t>(i)); }
    const std::array<PaintBox*, kPanelCount>& Boxes() const { return boxes_; }
    // The selected item of rgEpur, −1 when none.
    int rgEpurIndex() const;
    int CollapsedCount() const { return collapsedCount_; }

    void FormResize();
    void cpCollapse(bool collapsed);
    void rgEpurClick(int item);
    // The main window's button: shown when down, hidden otherwise.
    void btShowAllEpurClick(bool down);

    // The window was closed (Esc or its close box): the main window raises its button.
    std::function<void()> OnClosed;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceChildren();
    void Select(int item);

    QWidget& mainWindow_;
    QGroupBox* rgEpur_ = nullptr;
    QButtonGroup* rgEpurButtons_ = nullptr;
    QStatusBar* stBar_ = nullptr;
    std::array<TCollapsePanel*, kPanelCount> panels_{};
    std::array<PaintBox*, kPanelCount> boxes_{};
    int collapsedCount_ = 0;
    bool shownOnce_ = false;
};

} // namespace kolvar::ui
