#pragma once

#include "graphics/artwork.h"
#include "graphics/view_mapping.h"
#include "graphics/view_options.h"

#include <QElapsedTimer>
#include <QObject>

#include "analysis/calc_epur.h"
#include "model/scheme.h"

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QMainWindow;
class QScrollArea;
class QSlider;
class QTabWidget;

namespace kolvar::session {
struct Session;
}

namespace kolvar::ui {

class PaintBox;

// The scheme view and the seven diagram views of the main window with their zoom, scrolling
// and view options. It takes over the areas the window laid out under the controls' names
// (scrlboxKolvar, trbrHor, the seven diagram scroll boxes, trbrEpurScaleY, PageControlEpur,
// PanelBalka, the buttons btZoomAll, btOYAxis, btHintShow and the menu items), puts the
// paint boxes into them and keeps them in step. It only draws: a change of the task goes
// through the window (OnTurnOy).
class ResultViews final : public QObject {
public:
    static constexpr int kDiagramCount = 7;

    ResultViews(QMainWindow& window, const session::Session& session, const graphics::Artwork& artwork);

    PaintBox* SchemeBox() const { return pbKolvar_; }
    PaintBox* DiagramBox(int page) const { return pbEpur_.at(static_cast<std::size_t>(page)); }
    QScrollArea* SchemeScrollBox() const { return scrlboxKolvar_; }
    QScrollArea* DiagramScrollBox(int page) const { return scrlboxEpur_.at(static_cast<std::size_t>(page)); }
    // The mapping of the latest scheme drawing on screen.
    const graphics::ViewMapping& Mapping() const { return mapping_; }
    // The view options as the menu, the track bars and the session hold them now.
    graphics::ViewOptions Options() const;

    // The Oy button and F7: the window turns the axis through its change point.
    std::function<void()> OnTurnOy;
    // After the picture controls were made to match the task (the drag handlers attach).
    std::function<void()> OnPicturesSynced;

    // Draws the diagram named by the box (the main window's or another window's view). Once
    // the diagrams painted in one turn of the event loop have taken kPaintBudgetMs (seven
    // diagrams of a large task at once, in the all-diagrams window), the box is left white
    // and painted again in the next turn.
    void PaintDiagramBox(PaintBox& box, QPainter& painter, bool showExtremes);
    static constexpr int kPaintBudgetMs = 20;
    // The clock in ms the budget counts by (a steady clock unless a test gives its own).
    std::function<qint64()> PaintClockMs;
    // Diagram views of another window, repainted with the main window's while it is shown.
    void AddMirrorDiagramBoxes(QWidget* window, std::vector<PaintBox*> boxes);

    // The task or its result changed: picture controls, the Oy button, sizes and repaint;
    // with fitToWindow also ZoomAllExecute (a new or loaded task, start-up).
    void RefreshViews(bool fitToWindow);

    void ZoomAllExecute();
    void btZoomAllClick();
    void trbrHorChange();
    void trbrEpurScaleYChange();
    void scrlboxEpurResize();
    void scrlboxConstrainedResize(QScrollArea* resized);
    void PageControlEpurChange();
    void NViewClick(QAction* item);
    void SetOyButton();
    void FormResize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintScheme(PaintBox& box, QPainter& painter);
    void PaintDiagram(PaintBox& box, QPainter& painter);
    void SizeSchemeBox();
    void SizeDiagramBox(int page);
    void SyncHorizontalScroll(int value);
    QAction* Action(const char* name) const;
    // False once the diagram paints of this turn have taken kPaintBudgetMs.
    bool PaintBudgetLeft();

    QMainWindow& window_;
    const session::Session& session_;
    const graphics::Artwork& artwork_;
    graphics::ViewMapping mapping_;
    bool syncingScroll_ = false;
    bool resizePending_ = false;
    // The diagram paints of the current turn of the event loop: since when they run.
    bool paintTurn_ = false;
    qint64 paintTurnStart_ = 0;
    QElapsedTimer paintClock_;

    QScrollArea* scrlboxKolvar_ = nullptr;
    PaintBox* pbKolvar_ = nullptr;
    QSlider* trbrHor_ = nullptr;
    QSlider* trbrEpurScaleY_ = nullptr;
    QTabWidget* PageControlEpur_ = nullptr;
    QWidget* PanelBalka_ = nullptr;
    QAbstractButton* btZoomAll_ = nullptr;
    QAbstractButton* btOYAxis_ = nullptr;
    QAbstractButton* btHintShow_ = nullptr;
    std::array<QScrollArea*, kDiagramCount> scrlboxEpur_{};
    std::array<PaintBox*, kDiagramCount> pbEpur_{};
    QWidget* mirrorWindow_ = nullptr;
    std::vector<PaintBox*> mirrorBoxes_;
    // The diagrams' values at the switch points of the current result, made on first paint
    // and dropped by RefreshViews, so that scrolling and zooming evaluate nothing.
    struct DiagramCache {
        bool Valid = false;
        model::TS Section;
        std::vector<analysis::TDiagValue> Values;
    };
    std::array<DiagramCache, kDiagramCount> values_{};
};

} // namespace kolvar::ui
