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

void PointerHandlers::PicMouseDown(TImageM& picture, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    DownX = event.position().toPoint().x();
    picture.isMoved = true;
    picture.raise();
}

void PointerHandlers::PicMouseMove(TImageM& picture, const QMouseEvent& event)
{
    if (!(event.buttons() & Qt::LeftButton) || !picture.isMoved)
        return;
    const graphics::ViewMapping& m = views_.Mapping();
    const int h = graphics::PictureHalfWidth(picture.Img);
    const int newLeft = picture.x() - DownX + event.position().toPoint().x();
    if (m.GirderLeftX - h < newLeft && newLeft < m.GirderRightX - h)
        picture.move(newLeft, picture.y());
    const int x = graphics::DragMm(newLeft, h, m, session_.Options.StepZShow, session_.Document.L);
    try {
        ValueHintText = graphics::DragHintText(picture.Img, x, picture.Coord, session_.Document.Units);
    } catch (const std::exception& error) {
        ValueHintText = error.what();
    }
    ShowValueHint(event.globalPosition().toPoint());
}

void PointerHandlers::PicMouseUp(TImageM& picture)
{
    if (!picture.isMoved)
        return;
    picture.isMoved = false;
    PicMouseLeave(picture);
    const int x = graphics::DragMm(picture.x(), graphics::PictureHalfWidth(picture.Img), views_.Mapping(),
                                   session_.Options.StepZShow, session_.Document.L);
    MoveElement(picture, x);
}

void PointerHandlers::PicMouseEnter(TImageM& picture)
{
    pbMouseEnter();
    picture.Highlighted = true;
    picture.update();
}

void PointerHandlers::PicMouseLeave(TImageM& picture)
{
    pbMouseLeave(picture);
    if (!picture.isMoved) {
        picture.Highlighted = false;
        picture.update();
    }
}

void PointerHandlers::MoveElement(TImageM& picture, int x)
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

bool PointerHandlers::PicKeyDown(TImageM& picture, int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const int step = std::max(1, session_.Options.StepZShow);
    const TImg img = picture.Img;
    const int x = picture.Coord + (key == Qt::Key_Right ? step : -step);
    const int target = img == TImg::iForce || img == TImg::iMoment ? graphics::ClampToGirder(x, session_.Document.L) : x;
    MoveElement(picture, target);
    // The lists stay sorted, so the moved element may now have another control.
    for (TImageM* other : SchemePictures(*views_.SchemeBox()))
        if (other->Img == img && other->Coord == target) {
            other->setFocus();
            break;
        }
    return true;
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
        case QEvent::MouseButtonPress:
            PicMouseDown(*picture, static_cast<const QMouseEvent&>(*event));
            return true;
        case QEvent::MouseMove:
            PicMouseMove(*picture, static_cast<const QMouseEvent&>(*event));
            return true;
        case QEvent::MouseButtonRelease:
            PicMouseUp(*picture);
            return true;
        case QEvent::Enter:
            PicMouseEnter(*picture);
            break;
        case QEvent::Leave:
            PicMouseLeave(*picture);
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
