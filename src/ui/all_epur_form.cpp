#include "ui/all_epur_form.h"

#include "analysis/calc_epur.h"
#include "graphics/labels.h"
#include "ui/collapse_panel.h"
#include "ui/paint_boxes.h"
#include "ui/pointer_handlers.h"
#include "ui/result_views.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStatusBar>

namespace kolvar::ui {

namespace {

constexpr const char* kPanelNames[] = {"cpProgib", "cpUgol", "cpM", "cpQ", "cpNorm", "cpKas", "cpSigma"};
constexpr const char* kCaptions[] = {"Прогиб", "Угол поворота сечения", "Моменты", "Поперечные силы",
                                     "Нормальное напряжение", "Касательное напряжение",
                                     "Результирующее напряжение"};
constexpr int kDesignHeights[] = {89, 81, 79, 72, 88, 80, 97};
constexpr const char* kItems[] = {"P, U", "M, Q", "Напряжений", "Все"};
// Which panels each item of rgEpur expands.
constexpr bool kExpanded[4][7] = {{true, true, false, false, false, false, false},
                                  {false, false, true, true, false, false, false},
                                  {false, false, false, false, true, true, true},
                                  {true, true, true, true, true, true, true}};
constexpr int kRadioHeight = 33;
constexpr int kStatusHeight = 21;

} // namespace

TAllEpurForm::TAllEpurForm(QWidget& mainWindow, ResultViews& views, PointerHandlers& pointer)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), mainWindow_(mainWindow)
{
    setObjectName("AllEpurForm");
    setWindowTitle(QStringLiteral("Все эпюры (ESC - закрыть)"));
    setMinimumSize(360, 200);
    setAutoFillBackground(true);

    rgEpur_ = new QGroupBox(QStringLiteral("Показывать эпюры"), this);
    rgEpur_->setObjectName("rgEpur");
    QFont small = rgEpur_->font();
    small.setPixelSize(11);
    rgEpur_->setFont(small);
    auto* row = new QHBoxLayout(rgEpur_);
    row->setContentsMargins(6, 0, 6, 0);
    rgEpurButtons_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kItems[i]), rgEpur_);
        rgEpurButtons_->addButton(item, i);
        row->addWidget(item);
    }
    rgEpurButtons_->button(3)->setChecked(true);
    connect(rgEpurButtons_, &QButtonGroup::idClicked, this, [this](int item) { rgEpurClick(item); });

    const analysis::DiagramKind kinds[] = {analysis::DiagramKind::P, analysis::DiagramKind::U, analysis::DiagramKind::M,
                                           analysis::DiagramKind::Q, analysis::DiagramKind::N, analysis::DiagramKind::K,
                                           analysis::DiagramKind::S};
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new TCollapsePanel(QString::fromUtf8(kCaptions[i]), this);
        panel->setObjectName(kPanelNames[i]);
        panel->ExpandedHeight = kDesignHeights[i];
        // Same names as the main window's diagram boxes: the drawing picks its diagram by them.
        auto* box = new PaintBox(graphics::DiagramName(kinds[i]),
                                 [&views](PaintBox& b, QPainter& p) { views.PaintDiagramBox(b, p, false); }, {});
        QFont font = box->font();
        font.setPixelSize(11);
        box->setFont(font);
        panel->SetContent(box);
        panel->OnCollapse = [this](bool collapsed) { cpCollapse(collapsed); };
        pointer.AttachView(*box, nullptr);
        panels_[static_cast<std::size_t>(i)] = panel;
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    views.AddMirrorDiagramBoxes(this, {boxes_.begin(), boxes_.end()});

    stBar_ = new QStatusBar(this);
    stBar_->setObjectName("stBar");
    stBar_->setSizeGripEnabled(true);
    resize(360, 639);
    PlaceChildren();
}

int TAllEpurForm::rgEpurIndex() const { return rgEpurButtons_->checkedId(); }

void TAllEpurForm::Select(int item)
{
    if (item >= 0) {
        rgEpurButtons_->button(item)->setChecked(true);
        return;
    }
    rgEpurButtons_->setExclusive(false);
    for (QAbstractButton* button : rgEpurButtons_->buttons())
        button->setChecked(false);
    rgEpurButtons_->setExclusive(true);
}

void TAllEpurForm::FormResize()
{
    if (collapsedCount_ < kPanelCount) {
        const int each = (height() - kStatusHeight - kRadioHeight - TCollapsePanel::kHeaderHeight * collapsedCount_) /
                         (kPanelCount - collapsedCount_);
        for (TCollapsePanel* panel : panels_)
            if (!panel->Collapsed())
                panel->ExpandedHeight = each;
    }
    PlaceChildren();
}

void TAllEpurForm::PlaceChildren()
{
    rgEpur_->setGeometry(0, 0, width(), kRadioHeight);
    int y = kRadioHeight;
    for (TCollapsePanel* panel : panels_) {
        panel->setGeometry(0, y, width(), panel->ShownHeight());
        y += panel->ShownHeight();
    }
    stBar_->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
    stBar_->raise();
}

void TAllEpurForm::cpCollapse(bool collapsed)
{
    collapsedCount_ += collapsed ? 1 : -1;
    FormResize();
    Select(-1);
}

void TAllEpurForm::rgEpurClick(int item)
{
    if (item < 0 || item > 3)
        return;
    for (int i = 0; i < kPanelCount; ++i)
        panels_[static_cast<std::size_t>(i)]->SetCollapsed(!kExpanded[item][i]);
    Select(item);
}

void TAllEpurForm::btShowAllEpurClick(bool down)
{
    if (!down) {
        hide();
        return;
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        const QRect over = mainWindow_.frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TAllEpurForm::resizeEvent(QResizeEvent*) { FormResize(); }

void TAllEpurForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAllEpurForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (OnClosed)
        OnClosed();
}

} // namespace kolvar::ui
