// The scheme and diagram views of the main window and the Oy turn.
#include "ui/main_window.h"

#include "design/report.h"
#include "graphics/artwork.h"
#include "ui/paint_boxes.h"
#include "ui/result_views.h"

namespace kolvar::ui {

void TMainForm::BuildViews()
{
    artwork_ = std::make_unique<graphics::Artwork>(graphics::LoadGraphics());
    views_ = new ResultViews(*this, session_, *artwork_);
    views_->OnTurnOy = [this] { btOYAxisClick(); };
    pbKolvar_ = views_->SchemeBox();
}

void TMainForm::RefreshViews(bool fitToWindow)
{
    if (views_)
        views_->RefreshViews(fitToWindow);
}

void TMainForm::DiagramsChanged() { RefreshViews(); }

void TMainForm::btOYAxisClick()
{
    // The stored load values stay; only their direction on the drawing turns.
    session_.Document.FSgn = -session_.Document.FSgn;
    session_.State.IsDataChanged = true;
    design::RunExecuteOutResult(session_, *messages_);
}

} // namespace kolvar::ui
