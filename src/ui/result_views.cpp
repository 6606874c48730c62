#include "ui/result_views.h"

#include "session/session.h"
#include "graphics/diagram_drawing.h"
#include "graphics/labels.h"
#include "graphics/scheme_drawing.h"
#include "ui/paint_boxes.h"
#include "ui/scheme_pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kolvar::ui {

namespace {

// The diagram pages in the order of PageControlEpur and their paint boxes.
constexpr const char* kDiagramScrollBoxes[] = {"scrlboxProgib", "scrlboxUgol", "scrlboxM", "scrlboxQ",
                                               "scrlboxNorm", "scrlboxKas", "scrlboxSigma"};
constexpr analysis::DiagramKind kDiagramKinds[] = {
    analysis::DiagramKind::P, analysis::DiagramKind::U, analysis::DiagramKind::M, analysis::DiagramKind::Q,
    analysis::DiagramKind::N, analysis::DiagramKind::K, analysis::DiagramKind::S};

constexpr const char* kShowItems[] = {"mainMenuFShow", "mainMenuMShow", "mainMenuQShow", "mainMenuHatchShow",
                                      "mainMenuReportShortLong", "mainMenuHintShow"};

template <class T>
T* Named(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        throw std::logic_error(std::string("the main window has no ") + name);
    return found;
}

// The views' small font (11 px), whatever the desktop's font size, so labels fit their places.
QFont ViewFont(QFont font)
{
    font.setPixelSize(11);
    return font;
}

void MakePaper(QScrollArea* box)
{
    box->setWidgetResizable(false);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = box->viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->viewport()->setPalette(palette);
    box->viewport()->setAutoFillBackground(true);
}

} // namespace

ResultViews::ResultViews(QMainWindow& window, const session::Session& session, const graphics::Artwork& artwork)
    : QObject(&window), window_(window), session_(session), artwork_(artwork)
{
    scrlboxKolvar_ = Named<QScrollArea>(window, "scrlboxKolvar");
    trbrHor_ = Named<QSlider>(window, "trbrHor");
    trbrEpurScaleY_ = Named<QSlider>(window, "trbrEpurScaleY");
    PageControlEpur_ = Named<QTabWidget>(window, "PageControlEpur");
    PanelBalka_ = Named<QWidget>(window, "PanelBalka");
    btZoomAll_ = Named<QAbstractButton>(window, "btZoomAll");
    btOYAxis_ = Named<QAbstractButton>(window, "btOYAxis");
    btHintShow_ = Named<QAbstractButton>(window, "btHintShow");

    const auto fit = [this] { ZoomAllExecute(); };
    pbKolvar_ = new PaintBox("pbKolvar", [this](PaintBox& box, QPainter& p) { PaintScheme(box, p); }, fit);
    pbKolvar_->setFont(ViewFont(pbKolvar_->font()));
    pbKolvar_->setMinimumWidth(300);
    MakePaper(scrlboxKolvar_);
    scrlboxKolvar_->setWidget(pbKolvar_); // the window's placeholder goes
    for (int i = 0; i < kDiagramCount; ++i) {
        QScrollArea* box = Named<QScrollArea>(window, kDiagramScrollBoxes[i]);
        auto* diagram = new PaintBox(graphics::DiagramName(kDiagramKinds[i]),
                                     [this](PaintBox& b, QPainter& p) { PaintDiagram(b, p); }, fit);
        diagram->setFont(ViewFont(diagram->font()));
        MakePaper(box);
        box->setWidget(diagram);
        scrlboxEpur_[static_cast<std::size_t>(i)] = box;
        pbEpur_[static_cast<std::size_t>(i)] = diagram;
    }
    scrlboxEpur_[0]->verticalScrollBar()->setSingleStep(16);

    for (QScrollArea* box : {scrlboxKolvar_, scrlboxEpur_[0], scrlboxEpur_[1], scrlboxEpur_[2], scrlboxEpur_[3],
                             scrlboxEpur_[4], scrlboxEpur_[5], scrlboxEpur_[6]}) {
        box->viewport()->installEventFilter(this);
        connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) { SyncHorizontalScroll(value); });
    }
    window_.installEventFilter(this);

    trbrHor_->setRange(300, 10000);
    trbrHor_->setPageStep(100);
    trbrHor_->setTickInterval(200);
    trbrHor_->setTickPosition(QSlider::TicksBelow);
    trbrHor_->setEnabled(true);
    connect(trbrHor_, &QSlider::valueChanged, this, [this] { trbrHorChange(); });
    trbrEpurScaleY_->setRange(5, 30);
    trbrEpurScaleY_->setValue(10);
    trbrEpurScaleY_->setEnabled(false);
    connect(trbrEpurScaleY_, &QSlider::valueChanged, this, [this] { trbrEpurScaleYChange(); });
    connect(PageControlEpur_, &QTabWidget::currentChanged, this, [this] { PageControlEpurChange(); });

    btZoomAll_->setEnabled(true);
    connect(btZoomAll_, &QAbstractButton::clicked, this, [this] { btZoomAllClick(); });
    btOYAxis_->setEnabled(true);
    btOYAxis_->setCheckable(true);
    connect(btOYAxis_, &QAbstractButton::clicked, this, [this] {
        if (OnTurnOy)
            OnTurnOy();
        SetOyButton(); // the button shows the axis, not its own toggling
    });
    btHintShow_->setEnabled(true);
    btHintShow_->setCheckable(true);
    connect(btHintShow_, &QAbstractButton::toggled, this, [this](bool down) {
        if (QAction* hint = Action("mainMenuHintShow"))
            hint->setChecked(down);
    });
    if (QAction* viewAll = Action("mainMenuViewAll")) {
        viewAll->setEnabled(true);
        connect(viewAll, &QAction::triggered, this, [this] { btZoomAllClick(); });
    }
    if (QAction* oy = Action("mainMenuOy1")) {
        oy->setEnabled(true);
        connect(oy, &QAction::triggered, this, [this] {
            if (OnTurnOy)
                OnTurnOy();
        });
    }
    for (const char* name : kShowItems)
        if (QAction* item = Action(name))
            connect(item, &QAction::toggled, this, [this, item] { NViewClick(item); });

    // The views' pop-up menu holds the main menu's own items, so their keys stay unique.
    auto* pMenuPic = new QMenu(&window_);
    pMenuPic->setObjectName("pMenuPic");
    for (const char* name : {"mainMenuViewAll", "mainMenuSaveHTML", "mainMenuWord", "mainMenuSavePDF"})
        if (QAction* item = Action(name))
            pMenuPic->addAction(item);
    for (PaintBox* box : {pbKolvar_, pbEpur_[0], pbEpur_[1], pbEpur_[2], pbEpur_[3], pbEpur_[4], pbEpur_[5], pbEpur_[6]}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, pMenuPic,
                [box, pMenuPic](const QPoint& at) { pMenuPic->popup(box->mapToGlobal(at)); });
    }
}

QAction* ResultViews::Action(const char* name) const { return window_.findChild<QAction*>(name); }

graphics::ViewOptions ResultViews::Options() const
{
    graphics::ViewOptions options;
    const auto checked = [this](const char* name, bool otherwise) {
        const QAction* item = Action(name);
        return item ? item->isChecked() : otherwise;
    };
    options.FShow = checked("mainMenuFShow", true);
    options.MShow = checked("mainMenuMShow", true);
    options.QShow = checked("mainMenuQShow", true);
    options.HatchShow = checked("mainMenuHatchShow", true);
    options.ShortReport = session_.Options.ShortReport;
    options.IsSectionOk = session_.State.IsSectionOk;
    options.FibreSign = session_.Options.FibreSign;
    options.HorizontalZoom = trbrHor_->value();
    options.EpurScaleY = trbrEpurScaleY_->value();
    options.AppVersion = session_.State.AppVersion;
    return options;
}

void ResultViews::PaintScheme(PaintBox& box, QPainter& painter)
{
    const graphics::ViewOptions options = Options();
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : box.rect();
    const std::vector<TImageM*> controls = SchemePictures(box);
    DrawnSchemePictures* drawn = DrawnPictures(box);
    std::vector<graphics::SchemePicture> pictures;
    pictures.reserve(controls.size() + (drawn ? drawn->Items.size() : 0));
    for (const TImageM* c : controls)
        pictures.push_back({c->Img, c->Coord, c->Value, c->isMoved, c->pos(), !c->isHidden()});
    if (drawn)
        for (const DrawnPicture& item : drawn->Items)
            pictures.push_back({item.Img, item.Coord, item.Value, item.isMoved, item.Place, item.Visible});
    mapping_ = graphics::DrawScheme(painter, box.rect(), true,
                                    {session_.Document, session_.Result, options, artwork_}, pictures);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->pos() != pictures[i].TopLeft)
            controls[i]->move(pictures[i].TopLeft);
        if (controls[i]->isHidden() == pictures[i].Visible)
            controls[i]->setVisible(pictures[i].Visible);
    }
    if (drawn) {
        for (std::size_t i = 0; i < drawn->Items.size(); ++i) {
            drawn->Items[i].Place = pictures[controls.size() + i].TopLeft;
            drawn->Items[i].Visible = pictures[controls.size() + i].Visible;
        }
        drawn->Paint(painter, area);
    }
}

void ResultViews::PaintDiagram(PaintBox& box, QPainter& painter) { PaintDiagramBox(box, painter, true); }

void ResultViews::AddMirrorDiagramBoxes(QWidget* window, std::vector<PaintBox*> boxes)
{
    mirrorWindow_ = window;
    mirrorBoxes_ = std::move(boxes);
}

bool ResultViews::PaintBudgetLeft()
{
    if (!paintClock_.isValid())
        paintClock_.start();
    const qint64 now = PaintClockMs ? PaintClockMs() : paintClock_.elapsed();
    if (!paintTurn_) {
        paintTurn_ = true;
        paintTurnStart_ = now;
        QTimer::singleShot(0, this, [this] { paintTurn_ = false; }); // the next turn starts afresh
        return true;
    }
    return now - paintTurnStart_ < kPaintBudgetMs;
}

void ResultViews::PaintDiagramBox(PaintBox& box, QPainter& painter, bool showExtremes)
{
    if (!PaintBudgetLeft()) {
        QTimer::singleShot(0, &box, [&box] { box.update(); });
        return; // white until then
    }
    const graphics::ViewOptions options = Options();
    const graphics::DrawingContext context{session_.Document, session_.Result, options, artwork_};
    const auto page = static_cast<std::size_t>(
        std::find_if(pbEpur_.begin(), pbEpur_.end(),
                     [&box](const PaintBox* own) { return own->objectName() == box.objectName(); }) -
        pbEpur_.begin());
    if (page >= pbEpur_.size())
        return;
    DiagramCache& cache = values_.at(page);
    if (!cache.Valid || !(cache.Section == session_.Document.Section) ||
        cache.Values.size() != session_.Result.SwitchPoints.size()) {
        cache.Values = graphics::DiagramValues(kDiagramKinds[page], context);
        cache.Section = session_.Document.Section;
        cache.Valid = true;
    }
    graphics::DoPaintEpur(painter, box.rect(), showExtremes, box.objectName().toStdString(), context, &cache.Values);
}

void ResultViews::SizeSchemeBox()
{
    const bool bands = Action("mainMenuQShow") == nullptr || Action("mainMenuQShow")->isChecked();
    pbKolvar_->resize(trbrHor_->value(), bands ? graphics::SchemeHeight(session_.Result) : 160);
}

void ResultViews::SizeDiagramBox(int page)
{
    const QScrollArea* box = scrlboxEpur_.at(static_cast<std::size_t>(page));
    pbEpur_.at(static_cast<std::size_t>(page))
        ->resize(trbrHor_->value(), graphics::DiagramViewHeight(box->viewport()->height(), trbrEpurScaleY_->value()));
}

void ResultViews::RefreshViews(bool fitToWindow)
{
    for (DiagramCache& cache : values_)
        cache.Valid = false;
    SyncSchemePictures(*pbKolvar_, session_.Document, &artwork_);
    if (OnPicturesSynced)
        OnPicturesSynced();
    SetOyButton();
    SizeSchemeBox();
    pbKolvar_->update();
    scrlboxEpurResize();
    if (fitToWindow)
        ZoomAllExecute();
}

void ResultViews::ZoomAllExecute()
{
    const int width = std::max(trbrHor_->minimum(), scrlboxKolvar_->viewport()->width());
    pbKolvar_->resize(width, pbKolvar_->height());
    if (trbrHor_->value() == width)
        trbrHorChange();
    else
        trbrHor_->setValue(width);
    if (trbrEpurScaleY_->value() == 10)
        trbrEpurScaleYChange();
    else
        trbrEpurScaleY_->setValue(10);

    // Room for the whole scheme without vertical scrolling, when the window has it.
    int console = 0;
    if (const QWidget* pane = window_.findChild<QWidget*>("reConsole"))
        console = pane->height();
    auto* splitter = qobject_cast<QSplitter*>(PanelBalka_->parentWidget());
    const int A = window_.height() - trbrHor_->height() + (splitter ? splitter->handleWidth() : 0) + console -
                  window_.statusBar()->height() - 50;
    if (splitter && A > pbKolvar_->height()) {
        QList<int> sizes = splitter->sizes();
        const int index = splitter->indexOf(PanelBalka_);
        if (index == 0 && sizes.size() == 2) {
            const int total = sizes[0] + sizes[1];
            sizes[0] = std::min(total - 60, pbKolvar_->height() + trbrHor_->height() + 10);
            sizes[1] = total - sizes[0];
            splitter->setSizes(sizes);
        }
    }
}

void ResultViews::btZoomAllClick()
{
    ZoomAllExecute();
    ZoomAllExecute(); // with the sizes the first run produced
}

void ResultViews::trbrHorChange()
{
    SizeSchemeBox();
    for (int i = 0; i < kDiagramCount; ++i)
        SizeDiagramBox(i);
    pbKolvar_->update();
    scrlboxEpurResize();
}

void ResultViews::trbrEpurScaleYChange()
{
    for (int i = 0; i < kDiagramCount; ++i) {
        SizeDiagramBox(i);
        QScrollBar* bar = scrlboxEpur_.at(static_cast<std::size_t>(i))->verticalScrollBar();
        bar->setValue(bar->maximum() / 2); // the axis in the middle
    }
    scrlboxEpurResize();
}

void ResultViews::scrlboxEpurResize()
{
    for (PaintBox* box : pbEpur_)
        box->update();
    // The other window's views in a later turn of the event loop than the main window's.
    if (mirrorWindow_ && mirrorWindow_->isVisible())
        QTimer::singleShot(0, mirrorWindow_, [this] {
            for (PaintBox* box : mirrorBoxes_)
                box->update();
        });
}

void ResultViews::scrlboxConstrainedResize(QScrollArea* resized)
{
    // The scheme is always shown; a diagram page that was hidden learns its range only
    // when shown, so it takes the scheme's position rather than giving it its own.
    const int value = scrlboxKolvar_->horizontalScrollBar()->value();
    if (resized == scrlboxKolvar_)
        SyncHorizontalScroll(value);
    else
        resized->horizontalScrollBar()->setValue(value);
}

void ResultViews::SyncHorizontalScroll(int value)
{
    if (syncingScroll_)
        return;
    syncingScroll_ = true;
    scrlboxKolvar_->horizontalScrollBar()->setValue(value);
    for (QScrollArea* box : scrlboxEpur_)
        box->horizontalScrollBar()->setValue(value);
    syncingScroll_ = false;
}

void ResultViews::PageControlEpurChange()
{
    trbrEpurScaleY_->setEnabled(PageControlEpur_->currentIndex() != PageControlEpur_->count() - 1);
}

void ResultViews::NViewClick(QAction* item)
{
    if (item->objectName() == "mainMenuHintShow") {
        btHintShow_->setChecked(item->isChecked());
        return;
    }
    // "Коротко/Целиком" has the window rebuild the report; every item then repaints.
    SizeSchemeBox();
    pbKolvar_->update();
    scrlboxEpurResize();
}

void ResultViews::SetOyButton()
{
    const int FSgn = session_.Document.FSgn;
    btOYAxis_->setChecked(FSgn <= 0);
    btOYAxis_->setIcon(artwork_.Icon(FSgn > 0 ? graphics::Art::FUp : graphics::Art::FDown));
    for (TImageM* picture : SchemePictures(*pbKolvar_)) {
        picture->Picture = graphics::SetLoadPicture(picture->Img, picture->Value, FSgn);
        picture->update();
    }
    if (DrawnSchemePictures* drawn = DrawnPictures(*pbKolvar_)) {
        for (DrawnPicture& item : drawn->Items)
            item.Picture = graphics::SetLoadPicture(item.Img, item.Value, FSgn);
        pbKolvar_->update();
    }
}

void ResultViews::FormResize()
{
    resizePending_ = false;
    ZoomAllExecute();
    if (QWidget* console = window_.findChild<QWidget*>("reConsole"))
        console->update();
}

bool ResultViews::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        // After the window has laid out its children anew.
        if (event->type() == QEvent::Resize && !resizePending_) {
            resizePending_ = true;
            QMetaObject::invokeMethod(this, [this] { FormResize(); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (event->type() == QEvent::Resize) {
        for (int i = 0; i < kDiagramCount; ++i)
            if (watched == scrlboxEpur_.at(static_cast<std::size_t>(i))->viewport()) {
                SizeDiagramBox(i);
                scrlboxEpurResize();
                scrlboxConstrainedResize(scrlboxEpur_.at(static_cast<std::size_t>(i)));
            }
        if (watched == scrlboxKolvar_->viewport())
            scrlboxConstrainedResize(scrlboxKolvar_);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        ZoomAllExecute(); // on the free paper beside a paint box
        return true;
    }
    return false;
}

} // namespace kolvar::ui
