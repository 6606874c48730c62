// The scheme and diagram views of the main window and the Oy turn.
#include "ui/main_window.h"

#include "session/task_changes.h"
#include "graphics/artwork.h"
#include "ui/all_epur_form.h"
#include "ui/paint_boxes.h"
#include "ui/pointer_handlers.h"
#include "ui/result_views.h"

#include <QAbstractButton>
#include <QScrollArea>

namespace kolvar::ui {

void TMainForm::BuildViews()
{
    artwork_ = std::make_unique<graphics::Artwork>(graphics::LoadGraphics());
    views_ = new ResultViews(*this, session_, *artwork_);
    views_->OnTurnOy = [this] { btOYAxisClick(); };
    pbKolvar_ = views_->SchemeBox();

    pointer_ = new PointerHandlers(*this, session_, *messages_, *views_, *artwork_);
    pointer_->AttachView(*views_->SchemeBox(), views_->SchemeScrollBox());
    for (int i = 0; i < ResultViews::kDiagramCount; ++i)
        pointer_->AttachView(*views_->DiagramBox(i), views_->DiagramScrollBox(i));
    views_->OnPicturesSynced = [this] { pointer_->AttachPictures(); };

    allEpur_ = new TAllEpurForm(*this, *views_, *pointer_);
    if (auto* button = findChild<QAbstractButton*>("btShowAllEpur")) {
        button->setEnabled(true);
        button->setCheckable(true);
        connect(button, &QAbstractButton::toggled, allEpur_, [this](bool down) { allEpur_->btShowAllEpurClick(down); });
        allEpur_->OnClosed = [button] { button->setChecked(false); };
    }
}

void TMainForm::RefreshViews(bool fitToWindow)
{
    if (views_)
        views_->RefreshViews(fitToWindow);
}

void TMainForm::btOYAxisClick()
{
    // The stored load values stay; only their direction on the drawing turns.
    (void)session::ApplyChange(session_,
                              {session::ChangeKind::OyTurn,
                               [](session::TaskState& state) {
                                   state.Document.FSgn = -state.Document.FSgn;
                                   return std::string();
                               }},
                              *messages_);
}

} // namespace kolvar::ui
