#include "ui/pointer_handlers.h"

#include "session/task_changes.h"
#include "editing/element_move.h"
#include "graphics/pointer_mapping.h"
#include "ui/paint_boxes.h"
#include "ui/result_views.h"
#include "ui/scheme_pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

namespace kolvar::ui {

namespace {

QString HintShown(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

editing::MovedElement MovedOf(TImg img)
{
    return img == TImg::iOpora ? editing::MovedElement::Support
                               : img == TImg::iSharnir ? editing::MovedElement::Hinge : editing::MovedElement::Load;
}

} // namespace

PointerHandlers::PointerHandlers(QWidget& window, session::Session& session, state::Messages& messages,
                                 ResultViews& views, const graphics::Artwork& artwork)
    : QObject(&window), window_(window), session_(session), messages_(messages), views_(views), artwork_(artwork)
{
    // One hint window for the program's life, owned by the main window.
    valueHint_ = new QLabel(&window_, Qt::ToolTip | Qt::FramelessWindowHint);
    valueHint_->setObjectName("ValueHint");
    valueHint_->setForegroundRole(QPalette::ToolTipText);
    valueHint_->setBackgroundRole(QPalette::ToolTipBase);
    valueHint_->setPalette(QToolTip::palette());
    valueHint_->setAutoFillBackground(true);
    valueHint_->setFrameStyle(QFrame::Box | QFrame::Plain);
    valueHint_->setMargin(3);
    valueHint_->setTextFormat(Qt::PlainText);
    valueHint_->hide();
}

void PointerHandlers::AttachView(PaintBox& box, QScrollArea* scrollBox)
{
    scrollBoxes_[&box] = scrollBox;
    box.setMouseTracking(true);
    box.installEventFilter(this);
}

void PointerHandlers::AttachPictures()
{
    for (TImageM* picture : SchemePictures(*views_.SchemeBox()))
        picture->installEventFilter(this); // installing again keeps one filter
}

bool PointerHandlers::HintMode() const
{
    const auto* button = window_.findChild<QAbstractButton*>("btHintShow");
    return button && button->isChecked();
}

bool PointerHandlers::InScrollBox(const PaintBox& box) const
{
    const auto found = scrollBoxes_.find(&box);
    return found != scrollBoxes_.end() && found->second != nullptr;
}

void PointerHandlers::XORLine(PaintBox& view, bool shown)
{
    if (!shown) {
        view.SetCursorLine(std::nullopt);
        return;
    }
    if (HintMode())
        return;
    const PaintBox& scheme = *views_.SchemeBox();
    long double f = 1;
    if (!InScrollBox(view))
        f = scheme.width() > 110 ? static_cast<long double>(view.width() - 110) / (scheme.width() - 110) : 1;
    view.SetCursorLine(graphics::CursorLineX(CursorMm, views_.Mapping().PxPerMm, f));
}

void PointerHandlers::ShowLines(PaintBox& sender, bool shown)
{
    XORLine(sender, shown);
    if (&sender != views_.SchemeBox())
        XORLine(*views_.SchemeBox(), shown);
}

void PointerHandlers::ShowValueHint(const QPoint& globalPointer)
{
    valueHint_->setText(HintShown(ValueHintText));
    const QScreen* screen = QApplication::screenAt(globalPointer);
    if (!screen)
        screen = QApplication::primaryScreen();
    valueHint_->setMaximumWidth(screen ? screen->geometry().width() : 10000);
    valueHint_->adjustSize();
    valueHint_->move(globalPointer.x() + 15, globalPointer.y() - 15 - valueHint_->height());
    valueHint_->show();
    valueHint_->raise();
}

void PointerHandlers::pbMouseDown(PaintBox& sender, const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (event.button() == Qt::LeftButton) {
        leftPressed_ = true;
        CursorMm = graphics::PointerToMm(at.x(), sender.width(), session_.Document.L);
        ShowLines(sender, true);
    } else if (event.button() == Qt::MiddleButton) {
        DownX = at.x();
        DownY = at.y();
        if (InScrollBox(sender))
            sender.setCursor(artwork_.PanCursor());
    }
}

void PointerHandlers::pbMouseMove(PaintBox& sender, const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    const int L = session_.Document.L;
    if (event.buttons() & Qt::MiddleButton) {
        if (QScrollArea* box = scrollBoxes_[&sender]) {
            sender.setCursor(artwork_.PanCursor());
            QScrollBar* h = box->horizontalScrollBar();
            QScrollBar* v = box->verticalScrollBar();
            h->setValue(h->value() + DownX - at.x());
            v->setValue(v->value() + DownY - at.y());
        }
    } else if (!session_.Result.InitParams.empty() && !session_.ResultPending() && HintMode()) {
        const int x = graphics::HintMm(at.x(), sender.width(), L, session_.Options.StepZShow);
        try {
            ValueHintText = graphics::ValueHintText(session_.Result, x, session_.Document.Section, session_.Document.Units);
            if (const std::string envelope = graphics::EnvelopeHintText(session_.Result, session_.Document, x);
                !envelope.empty())
                ValueHintText += "\r\n" + envelope;
        } catch (const std::exception& error) {
            ValueHintText = error.what();
        }
        ShowValueHint(event.globalPosition().toPoint());
    }
    if ((event.buttons() & Qt::LeftButton) && leftPressed_) {
        CursorMm = graphics::ClampToGirder(graphics::PointerToMm(at.x(), sender.width(), L), L);
        ShowLines(sender, true);
    }
}

void PointerHandlers::pbMouseUp(PaintBox& sender, const QMouseEvent& event)
{
    valueHint_->hide();
    sender.unsetCursor();
    if (event.button() == Qt::LeftButton) {
        leftPressed_ = false;
        ShowLines(sender, false);
    }
    views_.scrlboxEpurResize();
    views_.SchemeBox()->update();
}

void PointerHandlers::pbMouseEnter()
{
    // The hint window exists from the start; nothing to create.
}

void PointerHandlers::pbMouseLeave(QWidget& sender)
{
    valueHint_->hide();
    sender.unsetCursor();
}

void PointerHandlers::PicMouseDown(SchemeElement& picture, Qt::MouseButton button, QPoint local)
{
    if (button != Qt::LeftButton)
        return;
    DownX = local.x();
    picture.isMoved = true;
    picture.Raise();
    picture.Repaint();
}

void PointerHandlers::PicMouseMove(SchemeElement& picture, Qt::MouseButtons buttons, QPoint local,
                                   QPoint globalPointer)
{
    if (!(buttons & Qt::LeftButton) || !picture.isMoved)
        return;
    const graphics::ViewMapping& m = views_.Mapping();
    const int h = graphics::PictureHalfWidth(picture.Img);
    const QPoint at = picture.TopLeft();
    const int newLeft = at.x() - DownX + local.x();
    if (m.GirderLeftX - h < newLeft && newLeft < m.GirderRightX - h)
        picture.MoveTo({newLeft, at.y()});
    const int x = graphics::DragMm(newLeft, h, m, session_.Options.StepZShow, session_.Document.L);
    try {
        ValueHintText = graphics::DragHintText(picture.Img, x, picture.Coord, session_.Document.Units);
    } catch (const std::exception& error) {
        ValueHintText = error.what();
    }
    ShowValueHint(globalPointer);
}

void PointerHandlers::PicMouseUp(SchemeElement& picture, QWidget& surface)
{
    if (!picture.isMoved)
        return;
    picture.isMoved = false;
    PicMouseLeave(picture, surface);
    const int x = graphics::DragMm(picture.TopLeft().x(), graphics::PictureHalfWidth(picture.Img), views_.Mapping(),
                                   session_.Options.StepZShow, session_.Document.L);
    MoveElement(picture, x); // the last use: the change may give the pictures other elements
}

void PointerHandlers::PicMouseEnter(SchemeElement& picture)
{
    pbMouseEnter();
    picture.Highlighted = true;
    picture.Repaint();
}

void PointerHandlers::PicMouseLeave(SchemeElement& picture, QWidget& surface)
{
    pbMouseLeave(surface);
    if (!picture.isMoved) {
        picture.Highlighted = false;
        picture.Repaint();
    }
}

void PointerHandlers::MoveElement(SchemeElement& picture, int x)
{
    PaintBox& scheme = *views_.SchemeBox();
    if (x != picture.Coord) {
        const editing::MovedElement what = MovedOf(picture.Img);
        const auto index = static_cast<std::size_t>(picture.ListIndex);
        try {
            const session::ChangeOutcome outcome = session::ApplyChange(
                session_,
                {session::ChangeKind::MoveElement,
                 [what, index, x](session::TaskState& state) {
                     return editing::MoveElementTo(state.Document, what, index, x);
                 }},
                messages_);
            if (!outcome.Error.empty())
                messages_.ConSError(outcome.Error);
        } catch (const std::exception& error) {
            messages_.ConSError(error.what());
        }
    }
    // Back to its exact place, or to the new one.
    scheme.update();
}

bool PointerHandlers::PicKeyDown(SchemeElement& picture, int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const int step = std::max(1, session_.Options.StepZShow);
    const TImg img = picture.Img;
    const int x = picture.Coord + (key == Qt::Key_Right ? step : -step);
    const int target = img == TImg::iForce || img == TImg::iMoment ? graphics::ClampToGirder(x, session_.Document.L) : x;
    MoveElement(picture, target);
    // The lists stay sorted, so the moved element may now have another picture.
    for (TImageM* other : SchemePictures(*views_.SchemeBox()))
        if (other->Img == img && other->Coord == target) {
            other->setFocus();
            break;
        }
    if (const DrawnSchemePictures* drawn = DrawnPictures(*views_.SchemeBox()))
        for (std::size_t i = 0; i < drawn->Items.size(); ++i)
            if (drawn->Items[i].Img == img && drawn->Items[i].Coord == target) {
                drawnSelected_ = i;
                break;
            }
    return true;
}

void PointerHandlers::HoverDrawn(DrawnSchemePictures& drawn, std::optional<std::size_t> index, PaintBox& scheme)
{
    if (index == drawnHover_)
        return;
    if (drawnHover_ && *drawnHover_ < drawn.Items.size())
        PicMouseLeave(drawn.Items[*drawnHover_], scheme);
    drawnHover_ = index;
    if (index)
        PicMouseEnter(drawn.Items[*index]);
}

bool PointerHandlers::DrawnPictureEvent(PaintBox& scheme, DrawnSchemePictures& drawn, QEvent& event)
{
    const auto item = [&drawn](std::optional<std::size_t> index) {
        return index && *index < drawn.Items.size() ? &drawn.Items[*index] : nullptr;
    };
    // A picture of the last shown result names its item by index: while a newer state's
    // result is pending, that index may belong to another item, so it takes no move.
    const auto refused = [this](DrawnPicture& picture) {
        if (!session_.ResultPending())
            return false;
        picture.isMoved = false;
        return true;
    };
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const QPoint at = mouse.position().toPoint();
        if (schemePressed_)
            return false;
        if (!drawnPressed_) {
            const std::optional<std::size_t> index = drawn.At(at);
            if (!index) {
                schemePressed_ = true;
                return false;
            }
            drawnPressed_ = index;
            // As a clicked control takes the focus: the arrow keys move this picture now.
            drawnSelected_ = index;
            scheme.setFocus(Qt::MouseFocusReason);
        }
        // A double click goes on to the view (it fits the views to the window).
        if (event.type() == QEvent::MouseButtonDblClick)
            return false;
        if (DrawnPicture* picture = item(drawnPressed_); picture && !refused(*picture))
            PicMouseDown(*picture, mouse.button(), at - picture->Place);
        return true;
    }
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const QPoint at = mouse.position().toPoint();
        if (schemePressed_)
            return false;
        if (!drawnPressed_) {
            HoverDrawn(drawn, drawn.At(at), scheme);
            if (!drawnHover_)
                return false;
        }
        DrawnPicture* picture = item(drawnPressed_ ? drawnPressed_ : drawnHover_);
        if (picture && !refused(*picture))
            PicMouseMove(*picture, mouse.buttons(), at - picture->Place, mouse.globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        if (schemePressed_) {
            schemePressed_ = mouse.buttons() != Qt::NoButton;
            return false;
        }
        const std::optional<std::size_t> pressed = drawnPressed_;
        if (mouse.buttons() == Qt::NoButton)
            drawnPressed_.reset();
        if (DrawnPicture* picture = item(pressed); picture && !refused(*picture))
            PicMouseUp(*picture, scheme);
        return true;
    }
    case QEvent::Leave:
        HoverDrawn(drawn, std::nullopt, scheme);
        return false;
    case QEvent::KeyPress: {
        DrawnPicture* picture = item(drawnSelected_);
        if (!picture)
            return false;
        if (refused(*picture))
            return true;
        return PicKeyDown(*picture, static_cast<const QKeyEvent&>(event).key());
    }
    default:
        return false;
    }
}

bool PointerHandlers::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* picture = dynamic_cast<TImageM*>(watched)) {
        // A control of the last shown result names its item by index: while a newer state's
        // result is pending, that index may belong to another item, so it takes no move.
        if (session_.ResultPending())
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
                picture->isMoved = false;
                return true;
            default:
                break;
            }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            PicMouseDown(*picture, mouse.button(), mouse.position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            PicMouseMove(*picture, mouse.buttons(), mouse.position().toPoint(), mouse.globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            PicMouseUp(*picture, *picture);
            return true;
        case QEvent::Enter:
            PicMouseEnter(*picture);
            break;
        case QEvent::Leave:
            PicMouseLeave(*picture, *picture);
            break;
        case QEvent::KeyPress:
            return PicKeyDown(*picture, static_cast<const QKeyEvent&>(*event).key());
        default:
            break;
        }
        return false;
    }
    auto* box = dynamic_cast<PaintBox*>(watched);
    if (!box || !scrollBoxes_.contains(box))
        return false;
    if (box == views_.SchemeBox()) {
        if (DrawnSchemePictures* drawn = DrawnPictures(*box)) {
            if (DrawnPictureEvent(*box, *drawn, *event))
                return true;
        } else {
            drawnHover_.reset();
            drawnPressed_.reset();
            drawnSelected_.reset();
            schemePressed_ = false;
        }
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pbMouseDown(*box, static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseMove:
        pbMouseMove(*box, static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseButtonRelease:
        pbMouseUp(*box, static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::Enter:
        pbMouseEnter();
        break;
    case QEvent::Leave:
        pbMouseLeave(*box);
        break;
    default:
        break;
    }
    return false;
}

} // namespace kolvar::ui
