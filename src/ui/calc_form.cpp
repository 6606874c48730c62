#include "ui/calc_form.h"

#include "model/texts.h"
#include "model/quantity_conversion.h"
#include "model/units.h"
#include "ui/calculator_edit.h"
#include "ui/help_window.h"
#include "ui/look.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>

namespace kolvar::ui {

namespace {

constexpr int kClipboardNotice = 65640; // "Результат скопирован в буфер обмена."
constexpr int kOverflowText = 65641;    // the result is beyond the range of a real

QComboBox* DropDownList(QWidget* parent, const char* name, const QString& hint)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    SetHint(list, hint);
    return list;
}

// The unit names of an option list; each item keeps its name as data, so a translated
// item text still finds its factor.
void FillUnits(QComboBox& list, std::span<const char* const> names)
{
    for (const char* name : names)
        list.addItem(QString::fromUtf8(name), QString::fromUtf8(name));
    list.setCurrentIndex(0);
}

std::string UnitName(const QComboBox& list) { return list.currentData().toString().toStdString(); }

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// A list in use has the window colour, one out of use the button face.
void SetInUse(QWidget& widget, bool inUse)
{
    widget.setEnabled(inUse);
    const QPalette application = QApplication::palette();
    const QColor colour = application.color(inUse ? QPalette::Base : QPalette::Button);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget.setPalette(palette);
}

} // namespace

TCalcForm::TCalcForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent)
    : QDialog(parent), messages_(context.Messages), helpFolder_(std::move(helpFolder)),
      cbMode_(DropDownList(this, "cbMode", "Режим перевода величин")),
      cbPower_(DropDownList(this, "cbPower", "Степень длины")),
      powerLabel_(Caption(this, "LabelPower", "Степень длины", cbPower_)),
      trackBar_(new QSlider(Qt::Horizontal, this)),
      calccmbValue_(new TCalculatorCombo(this)),
      cbF1_(DropDownList(this, "cbF1", "Размерность силы")),
      cbF2_(DropDownList(this, "cbF2", QString())),
      cbL1_(DropDownList(this, "cbL1", "Размерность длины")),
      cbL2_(DropDownList(this, "cbL2", QString())),
      lbeResult_(new QLineEdit(this)),
      staticText_(new QLabel(this)),
      btClose_(new QPushButton("&Закрыть", this)),
      btHelp_(new QPushButton("&Помощь", this))
{
    setObjectName("CalcForm");
    setWindowTitle("Конвертер величин");
    setModal(true);

    cbMode_->addItems({"Сила", "Длина", "Сила/Длина", "Сила*Длина"});
    cbPower_->addItems({"1", "2", "3", "4"});
    cbPower_->setEnabled(false);
    powerLabel_->setEnabled(false);

    trackBar_->setObjectName("TrackBar");
    SetHint(trackBar_, "Округление");
    trackBar_->setRange(0, 18);
    trackBar_->setTickInterval(3);
    trackBar_->setTickPosition(QSlider::TicksBelow);
    trackBar_->setPageStep(3);
    trackBar_->setValue(3);
    trackBar_->setMinimumWidth(150); // room for the seven ticks

    calccmbValue_->setObjectName("calccmbValue");
    SetHint(calccmbValue_, "Исходное значение");
    calccmbValue_->setText("0");
    CloseDialogOnEscape(*this, *calccmbValue_);

    FillUnits(*cbF1_, model::kForceUnitNames);
    FillUnits(*cbF2_, model::kForceUnitNames);
    FillUnits(*cbL1_, model::kLengthUnitNames);
    FillUnits(*cbL2_, model::kLengthUnitNames);
    for (auto [target, source] : {std::pair{cbF2_, cbF1_}, std::pair{cbL2_, cbL1_}}) {
        target->setToolTip(source->toolTip());
        target->setStatusTip(source->statusTip());
    }
    cbL1_->setEnabled(false);
    cbL2_->setEnabled(false);

    lbeResult_->setObjectName("lbeResult");
    lbeResult_->setReadOnly(true);
    SetHint(lbeResult_, "Результат");

    staticText_->setObjectName("StaticText");
    SetHint(staticText_, "Клик мышью для копирования в буфер обмена");
    staticText_->setAlignment(Qt::AlignCenter);
    staticText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    staticText_->setTextFormat(Qt::PlainText);
    staticText_->setCursor(Qt::PointingHandCursor);
    // Long numbers must not widen the fixed window: the label takes the width it is given.
    staticText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const QFontMetrics metrics = staticText_->fontMetrics();
    staticText_->setMinimumHeight(3 * metrics.lineSpacing() + 12);
    staticText_->setMinimumWidth(metrics.horizontalAdvance("-0,000000000000000001 pound\u00B7yard^4") + 16);
    staticText_->installEventFilter(this);

    btClose_->setObjectName("btClose");
    SetHint(btClose_, "Закрыть окно");
    btHelp_->setObjectName("btHelp");
    for (QPushButton* button : {btClose_, btHelp_})
        button->setAutoDefault(false);

    // Mode, power and precision on top; the source column, "=" and the target column below.
    auto* top = new QGridLayout;
    top->addWidget(Caption(this, "LabelMode", "Режим", cbMode_), 0, 0);
    top->addWidget(powerLabel_, 0, 1);
    top->addWidget(Caption(this, "LabelPrecision", "Точность", trackBar_), 0, 2);
    top->addWidget(cbMode_, 1, 0);
    top->addWidget(cbPower_, 1, 1);
    top->addWidget(trackBar_, 1, 2);
    top->setColumnStretch(2, 1);

    auto* columns = new QGridLayout;
    columns->addWidget(Caption(this, "LabelValue", "Значение", calccmbValue_), 0, 0);
    columns->addWidget(Caption(this, "LabelResult", "Результат", lbeResult_), 0, 2);
    columns->addWidget(calccmbValue_, 1, 0);
    auto* equal = new QLabel("=", this);
    equal->setObjectName("LabelEqual");
    equal->setAlignment(Qt::AlignCenter);
    columns->addWidget(equal, 1, 1);
    columns->addWidget(lbeResult_, 1, 2);
    columns->addWidget(cbF1_, 2, 0);
    columns->addWidget(cbF2_, 2, 2);
    columns->addWidget(cbL1_, 3, 0);
    columns->addWidget(cbL2_, 3, 2);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btClose_);
    buttons->addWidget(btHelp_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addWidget(staticText_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cbMode_, &QComboBox::currentIndexChanged, this, &TCalcForm::cbModeChange);
    connect(cbPower_, &QComboBox::currentIndexChanged, this, &TCalcForm::cbModeChange);
    for (QComboBox* list : {cbF1_, cbF2_, cbL1_, cbL2_})
        connect(list, &QComboBox::currentIndexChanged, this, &TCalcForm::Calc);
    connect(trackBar_, &QSlider::valueChanged, this, &TCalcForm::Calc);
    connect(calccmbValue_, &QLineEdit::textChanged, this, &TCalcForm::Calc);
    connect(btClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btHelp_, &QPushButton::clicked, this,
            [this] { HelpWindow::ShowTopic(this, helpFolder_, "html\\unit_converter"); });

    Calc();
}

void TCalcForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // the window came back from being minimised: it keeps its state
    calccmbValue_->setFocus();
    calccmbValue_->selectAll();
    {
        const QSignalBlocker quiet(cbMode_);
        cbMode_->setCurrentIndex(0);
    }
    cbModeChange();
}

void TCalcForm::cbModeChange()
{
    const int mode = cbMode_->currentIndex();
    const bool force = mode != 1;
    const bool length = mode != 0;
    for (QWidget* list : {static_cast<QWidget*>(cbF1_), static_cast<QWidget*>(cbF2_)})
        SetInUse(*list, force);
    for (QWidget* list : {static_cast<QWidget*>(cbL1_), static_cast<QWidget*>(cbL2_),
                          static_cast<QWidget*>(cbPower_)})
        SetInUse(*list, length);
    powerLabel_->setEnabled(length);
    Calc();
}

void TCalcForm::Calc()
{
    model::QuantityQuery query;
    query.Kind = static_cast<model::QuantityKind>(std::clamp(cbMode_->currentIndex(), 0, 3));
    query.Power = std::clamp(cbPower_->currentIndex() + 1, 1, 4);
    query.SourceForce = UnitName(*cbF1_);
    query.TargetForce = UnitName(*cbF2_);
    query.SourceLength = UnitName(*cbL1_);
    query.TargetLength = UnitName(*cbL2_);
    query.Value = calccmbValue_->text().isEmpty() ? 0 : calccmbValue_->Value();
    query.Decimals = trackBar_->value();

    const model::QuantityAnswer answer = model::ConvertQuantity(query);
    if (answer.Overflow)
        messages_.ConSError(model::Txt(kOverflowText));
    lbeResult_->setText(Q(answer.ResultText));
    resultLines_ = Q(answer.Text);
    staticText_->setText(QString(resultLines_).replace("\r\n", "\n"));
}

void TCalcForm::StaticTextClick()
{
    QApplication::clipboard()->setText(resultLines_);
    messages_.ConS(model::Txt(kClipboardNotice));
}

bool TCalcForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == staticText_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && staticText_->rect().contains(mouse->position().toPoint())) {
            StaticTextClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void tbCalcEdIzmClick(PageContext& context, QWidget* parent, const ModalRun& run)
{
    run(DialogOf<TCalcForm>(context, parent));
}

} // namespace kolvar::ui
