/*
 * Draws the four load pictures and builds the load editor. LoadKindPixmap paints a girder and the
 * load symbol on a 16-unit grid. LoadFieldGrid holds four calculator fields with labels; it is
 * relabelled per kind and units and read back as an editing::LoadInput. TEditFMQForm shows one
 * row's kind, numbers and group, and on OK builds a new row through editing::EditedLoadRow. Edit
 * resets the result, fills the controls and runs the dialog modally; showEvent relabels the fields
 * on each showing before focusing the first one.
 */
#include "ui/edit_fmq_form.h"

#include "ui/load_groups_dialog.h"
#include "ui/look.h"

#include "model/texts.h"
#include "model/error.h"
#include "ui/calculator_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kolvar::ui {

using model::Txt;

namespace {

// A filled arrow head with its tip at `tip`, pointing along the unit vector `direction`.
void ArrowHead(QPainter& painter, QPointF tip, QPointF direction, qreal length, qreal halfWidth)
{
    // `across` is `direction` turned a quarter turn. For a downward arrow (0,1) with halfWidth 1.8
    // it is (-1.8,0), and the base lies 3 units above the tip.
    const QPointF base = tip - direction * length;
    const QPointF across(-direction.y() * halfWidth, direction.x() * halfWidth);
    painter.drawPolygon(QPolygonF{tip, base + across, base - across});
}

void ArrowDown(QPainter& painter, qreal x, qreal top, qreal tip)
{
    // The shaft stops 2 short of the tip so that its end stays hidden under the 3-unit head.
    painter.drawLine(QPointF(x, top), QPointF(x, tip - 2));
    ArrowHead(painter, {x, tip}, {0, 1}, 3, 1.8);
}

} // namespace

QPixmap LoadKindPixmap(model::LoadKind kind, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 16-unit grid whatever the size.
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 80, 80));
    painter.drawRect(QRectF(0.5, 13.5, 15, 2)); // the girder

    const QColor load(200, 0, 0);
    painter.setPen(QPen(load, 1.3));
    painter.setBrush(load);
    switch (kind) {
    case model::LoadKind::F:
        painter.setPen(QPen(load, 1.8));
        ArrowDown(painter, 8, 0.5, 13);
        break;
    case model::LoadKind::M: {
        // A clockwise turn ending low on the right.
        const QPointF centre(8, 7.5);
        const qreal radius = 4.6;
        const qreal end = -50 * std::numbers::pi / 180;
        painter.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree and a negative span runs clockwise: from
        // 200° through 250° to -50°, which is `end`.
        painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                        200 * 16, -250 * 16);
        painter.setBrush(load);
        // Screen y grows downward, so the sine is negated; at -50° the point lies below and right
        // of the centre.
        const QPointF endPoint = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
        // On screen the clockwise tangent at angle a is (sin a, cos a); the tip sits 1.5 beyond
        // the arc's end along it.
        ArrowHead(painter, endPoint + QPointF(std::sin(end), std::cos(end)) * 1.5,
                  {std::sin(end), std::cos(end)}, 3.2, 2);
        painter.drawEllipse(centre, 1, 1);
        break;
    }
    case model::LoadKind::Q:
    case model::LoadKind::QTR: {
        // Uniform: a band of even height; trapezoidal: one that grows to the right.
        const qreal rise = kind == model::LoadKind::Q ? 0 : 3;
        painter.setBrush(QColor(240, 170, 170));
        painter.drawPolygon(QPolygonF{{1.5, 3.5 + rise}, {14.5, 3.5 - rise * 0.5}, {14.5, 6}, {1.5, 6}});
        painter.setBrush(load);
        for (const qreal x : {2.5, 8.0, 13.5})
            ArrowDown(painter, x, 6, 13);
        break;
    }
    }
    return pixmap;
}

LoadFieldGrid::LoadFieldGrid(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // Each label goes in `row` and its edit in `row + 1`: the values take rows 0–1, start and end
    // rows 2–3, and the hint row 4.
    const auto field = [&](const char* name, const char* labelName, QLabel*& label, int row, int column) {
        label = new QLabel(this);
        label->setObjectName(labelName);
        auto* edit = new TCalculatorCombo(this);
        edit->setObjectName(name);
        edit->SetTextFormat("%1.6g");
        edit->setMinimumWidth(60);
        label->setBuddy(edit);
        // Entering a calculator field selects its whole text.
        connect(edit, &TCalculatorEdit::Entered, edit, &QLineEdit::selectAll);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row + 1, column);
        return edit;
    };
    calccmbValueN_ = field("calccmbValueN", "labelValueN", labelValueN_, 0, 0);
    calccmbValueK_ = field("calccmbValueK", "labelValueK", labelValueK_, 0, 1);
    calccmbBegin_ = field("calccmbBegin", "labelBegin", labelBegin_, 2, 0);
    calccmbEnd_ = field("calccmbEnd", "labelEnd", labelEnd_, 2, 1);
    // A "-" typed into a field that holds a number starts a subtraction: the line says how
    // a downward load is entered.
    labelSignHint_ = new QLabel(this);
    labelSignHint_->setObjectName("labelSignHint");
    labelSignHint_->setWordWrap(true);
    QFont small = labelSignHint_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    labelSignHint_->setFont(small);
    grid->addWidget(labelSignHint_, 4, 0, 1, 2);
    SetHint(calccmbBegin_, "Привязка к началу|Расстояние от начала левого края балки до точки "
                           "приложения нагрузки");
    SetHint(calccmbEnd_, "Привязка к концу|Расстояние от начала левого края балки до конечной "
                         "точки приложения нагрузки Q");
}

void LoadFieldGrid::Relabel(model::LoadKind kind, const model::DisplayUnits& units, int FSgn)
{
    // The hint text is chosen by the sign of FSgn; zero counts as positive.
    labelSignHint_->setText(Q(Txt(FSgn >= 0 ? 65750 : 65751)));
    const editing::LoadFieldLabels labels = editing::FieldLabels(kind, units);
    labelValueN_->setText(Q(labels.ValueN));
    labelValueK_->setText(Q(labels.ValueK));
    labelBegin_->setText(Q(labels.Begin));
    labelEnd_->setText(Q(labels.End));
    // Which fields take input depends on the kind, as editing::FieldLabels decides.
    calccmbValueK_->setEnabled(labels.ValueKEnabled);
    calccmbEnd_->setEnabled(labels.EndEnabled);
}

void LoadFieldGrid::SetTexts(const editing::LoadFieldTexts& texts)
{
    calccmbValueN_->setText(Q(texts.ValueN));
    calccmbValueK_->setText(Q(texts.ValueK));
    calccmbBegin_->setText(Q(texts.Begin));
    calccmbEnd_->setText(Q(texts.End));
}

editing::LoadInput LoadFieldGrid::Input(model::LoadKind kind)
{
    // The fields are read in the order value, second value, start, end, the order LoadInput's
    // members take them.
    return {kind, calccmbValueN_->TakeValue(), calccmbValueK_->TakeValue(), calccmbBegin_->TakeValue(),
            calccmbEnd_->TakeValue()};
}

TEditFMQForm::TEditFMQForm(const model::TaskDocument& document, state::Messages& messages, QWidget* parent)
    : QDialog(parent), document_(document), messages_(messages)
{
    setObjectName("EditFMQForm");
    setWindowTitle("Редактировать нагрузку");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel("Тип нагрузки:", this);
    typeLabel->setObjectName("labelFMQSelect");
    cbFMQSelect_ = new QComboBox(this);
    cbFMQSelect_->setObjectName("cbFMQSelect");
    const char* items[] = {"F - сосредоточенная сила", "M - крутящий момент", "Q - постоянная",
                           "Q - переменная"};
    // The item index is cast to LoadKind, so the four items must follow the enumeration order;
    // Kind reads the kind back the same way.
    for (int kind = 0; kind < 4; ++kind)
        cbFMQSelect_->addItem(LoadKindPixmap(static_cast<model::LoadKind>(kind), 16), items[kind]);
    // The kind of a load is not edited: a different kind is a new load.
    cbFMQSelect_->setEnabled(false);
    typeLabel->setBuddy(cbFMQSelect_);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(cbFMQSelect_, 1);
    layout->addLayout(typeRow);

    fields_ = new LoadFieldGrid(this);
    layout->addWidget(fields_);
    // Escape leaves the row as it was, from any field, as in the parameter dialogs.
    for (TCalculatorCombo* field : {fields_->ValueN(), fields_->ValueK(), fields_->Begin(), fields_->End()})
        CloseDialogOnEscape(*this, *field);

    auto* groupRow = new QHBoxLayout;
    labelGroup_ = new QLabel("Группа:", this);
    labelGroup_->setObjectName("labelLoadGroup");
    cbGroup_ = new QComboBox(this);
    cbGroup_->setObjectName("cbLoadGroup");
    labelGroup_->setBuddy(cbGroup_);
    groupRow->addWidget(labelGroup_);
    groupRow->addWidget(cbGroup_, 1);
    layout->addLayout(groupRow);

    auto* buttons = new QHBoxLayout;
    btOK_ = new QPushButton("&Принять", this);
    btOK_->setObjectName("btOK");
    btOK_->setDefault(true);
    btCancel_ = new QPushButton("&Отменить", this);
    btCancel_->setObjectName("btCancel");
    btHelp_ = new QPushButton("&Помощь", this);
    btHelp_->setObjectName("btHelp");
    buttons->addStretch();
    for (QPushButton* button : {btOK_, btCancel_, btHelp_})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(btOK_, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btHelp_, &QPushButton::clicked, this, [this] { OnHelp("table_of_loads"); });
}

std::optional<model::LoadRow> TEditFMQForm::Edit(const model::LoadRow& row)
{
    // Cleared first so that a result from an earlier call cannot come back when this run is
    // cancelled.
    edited_.reset();
    // ImageIndex picks the type item; the field labels follow it in showEvent.
    cbFMQSelect_->setCurrentIndex(row.ImageIndex);
    fields_->SetTexts(editing::EditorTexts(row));
    FillGroupChoice(*cbGroup_, *labelGroup_, document_, row.Group);
    // Any close other than acceptance returns no row.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The group is read from the list after the dialog closes, with the row's own group passed to
    // ChosenGroup.
    if (edited_)
        edited_->Group = ChosenGroup(*cbGroup_, row.Group);
    return edited_;
}

void TEditFMQForm::btOKClick()
{
    try {
        // EditedLoadRow throws Error for refused input. Its text goes to the console and accept is
        // skipped, so the editor stays open for correction.
        edited_ = editing::EditedLoadRow(document_, fields_->Input(Kind()));
    } catch (const Error& error) {
        messages_.ConSError(error.what());
        return;
    }
    accept();
}

void TEditFMQForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The units may have changed since the last edit.
    fields_->Relabel(Kind(), document_.Units, document_.FSgn);
    // Focus goes to the first value field on every showing.
    fields_->ValueN()->setFocus();
}

model::LoadKind TEditFMQForm::Kind() const
{
    // This holds only while the type list keeps the four kinds in enumeration order.
    return static_cast<model::LoadKind>(cbFMQSelect_->currentIndex());
}

} // namespace kolvar::ui
