// The scheme and diagram views of the main window and the Oy turn.
#include "ui/main_window.h"

#include "design/task_changes.h"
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

void TMainForm::btOYAxisClick()
{
    // The stored load values stay; only their direction on the drawing turns.
    (void)design::ApplyChange(session_,
                              {design::ChangeKind::OyTurn,
                               [](design::TaskState& state) {
                                   state.Document.FSgn = -state.Document.FSgn;
                                   return std::string();
                               }},
                              *messages_);
}

} // namespace kolvar::ui
