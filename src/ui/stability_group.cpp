#include "ui/stability_group.h"

#include "editing/geometry.h"
#include "model/error.h"
#include "model/texts.h"
#include "model/units.h"
#include "session/stability_commands.h"
#include "ui/calculator_edit.h"
#include "ui/look.h"
#include "ui/task_notifier.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

using model::FlangeRestraintKind;

QString Name(const char* stem, bool top) { return QString(stem) + (top ? "Top" : "Bottom"); }

} // namespace

StabilityGroup::StabilityGroup(PageContext context, QWidget* parent)
    : QGroupBox("Устойчивость", parent), context_(std::move(context))
{
    setObjectName("CollapsePanelStability");
    // One column: the load level, then what holds each flange; the brace rows of a flange show only when it is held by braces. The
    // title's box turns the check on and off.
    setCheckable(true);
    SetHint(this, "Общая устойчивость|Проверять общую устойчивость балки (двутавр с известными размерами сечения)");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    level_ = new QComboBox;
    level_->setObjectName("cbLoadLevel");
    level_->addItems({"нагрузка к верхнему поясу", "нагрузка к нижнему поясу"});
    SetHint(level_, "Нагрузка|Пояс, к которому приложена нагрузка");
    level_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(level_, 0, 0);
    BuildFlange(top_, true, 1);
    BuildFlange(bottom_, false, 3);
    status_ = new QLabel;
    status_->setObjectName("stStability");
    // One line that never widens the page (a wrapped label would make the page's height
    // depend on its width, and the page would no longer keep its minimum width); the whole
    // reason is in its tooltip.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(status_, 5, 0);
    grid->setColumnStretch(0, 1);

    connect(this, &QGroupBox::toggled, this, [this](bool on) {
        if (!programmatic_)
            Report(session::SetStabilityCheck(context_.Session, on, context_.Messages).Accepted, {});
    });
    connect(level_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (programmatic_ || index < 0)
            return;
        const model::LoadLevel level = index == 0 ? model::LoadLevel::Top : model::LoadLevel::Bottom;
        Report(session::SetLoadLevel(context_.Session, level, context_.Messages).Accepted, {});
    });
    Refresh();
    connect(&context_.Notifier, &TaskNotifier::Changed, this, [this](unsigned) { Refresh(); });
}

void StabilityGroup::BuildFlange(FlangeControls& c, bool top, int row)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    c.Kind = new QComboBox;
    c.Kind->setObjectName(Name("cbBracing", top));
    c.Kind->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (top)
        c.Kind->addItems({"верх: нет", "верх: сплошной жёсткий настил", "верх: связи"});
    else
        c.Kind->addItems({"низ: нет", "низ: сплошной жёсткий настил", "низ: связи"});
    SetHint(c.Kind, top ? "Верхний пояс|Что удерживает верхний пояс из плоскости, кроме опор"
                        : "Нижний пояс|Что удерживает нижний пояс из плоскости, кроме опор");
    c.Field = new TCalculatorCombo;
    c.Field->setObjectName(Name("calccmbBrace", top));
    c.Field->setText("0");
    c.Field->setMinimumWidth(40);
    SetHint(c.Field, "Связь|Координата связи");
    connect(c.Field, &TCalculatorEdit::Entered, c.Field, &QLineEdit::selectAll);
    c.Add = new QPushButton("+");
    c.Add->setObjectName(Name("btSetBrace", top));
    c.Add->setFixedWidth(28);
    SetHint(c.Add, "Связь|Добавить связь с этой координатой");
    c.Delete = new QPushButton("−");
    c.Delete->setObjectName(Name("btDeleteBrace", top));
    c.Delete->setFixedWidth(28);
    SetHint(c.Delete, "Связь|Удалить выбранную связь");
    c.List = new QListWidget;
    c.List->setObjectName(Name("lbBraces", top));
    c.List->setFixedHeight(54);
    auto* field = new QHBoxLayout;
    field->setSpacing(2);
    field->addWidget(c.Field, 1);
    field->addWidget(c.Add);
    field->addWidget(c.Delete);
    auto* braces = new QVBoxLayout;
    braces->setSpacing(2);
    braces->addLayout(field);
    braces->addWidget(c.List);
    grid->addWidget(c.Kind, row, 0);
    grid->addLayout(braces, row + 1, 0);

    connect(c.Kind, &QComboBox::currentIndexChanged, this, [this, top](int index) {
        if (programmatic_ || index < 0)
            return;
        const FlangeRestraintKind kinds[] = {FlangeRestraintKind::None, FlangeRestraintKind::Deck,
                                             FlangeRestraintKind::Braces};
        Report(session::SetFlangeRestraint(context_.Session, top, kinds[index], context_.Messages).Accepted, {});
    });
    connect(c.Add, &QPushButton::clicked, this, [this, top] { AddBrace(top); });
    connect(c.Field, &QLineEdit::returnPressed, c.Add, &QPushButton::click);
    connect(c.Delete, &QPushButton::clicked, this, [this, top] { DeleteBrace(top); });
}

void StabilityGroup::AddBrace(bool top)
{
    const FlangeControls& c = Flange(top);
    try {
        const int x = editing::LengthValueToMM(c.Field->TakeValue(), context_.Session.Document.Units);
        const session::ChangeOutcome outcome = session::AddBrace(context_.Session, top, x, context_.Messages);
        Report(outcome.Accepted, outcome.Error);
        if (outcome.Accepted)
            c.Field->PassUndoToWindow();
    } catch (const Error& error) {
        Report(false, error.what());
    }
    c.Field->selectAll();
    c.Field->setFocus();
}

void StabilityGroup::DeleteBrace(bool top)
{
    const int row = Flange(top).List->currentRow();
    if (row >= 0)
        Report(session::DeleteBrace(context_.Session, top, static_cast<std::size_t>(row), context_.Messages).Accepted,
               {});
}

void StabilityGroup::Report(bool accepted, const std::string& error)
{
    if (!accepted && !error.empty())
        context_.Messages.ConSError(error);
}

void StabilityGroup::Refresh()
{
    const bool was = programmatic_;
    programmatic_ = true;
    const model::TaskDocument& doc = context_.Session.Document;
    const model::StabilityInput& input = doc.Stability;
    setChecked(input.Check);
    level_->setCurrentIndex(input.Level == model::LoadLevel::Top ? 0 : 1);
    for (const bool top : {true, false}) {
        const FlangeControls& c = Flange(top);
        const model::FlangeRestraint& flange = top ? input.Top : input.Bottom;
        c.Kind->setCurrentIndex(static_cast<int>(flange.Kind));
        const bool braces = flange.Kind == FlangeRestraintKind::Braces;
        QStringList items;
        for (const int x : flange.Braces)
            items << Q(model::MMToStr(x, doc.Units) + " " + doc.Units.LengthUnit.Name);
        QStringList shown;
        for (int i = 0; i < c.List->count(); ++i)
            shown << c.List->item(i)->text();
        if (shown != items) {
            c.List->clear();
            c.List->addItems(items);
        }
        // The brace rows only where the flange is held by braces: the page keeps its room.
        for (QWidget* w : std::initializer_list<QWidget*>{c.Field, c.Add, c.Delete, c.List})
            w->setVisible(braces);
    }
    // Why the check was not made, as the report says it.
    QString status;
    for (const design::Check& check : context_.Session.Design.Checks)
        if (check.Id == "stability" && check.Status == design::CheckStatus::NoData) {
            status = Q(model::Txt(65790) + check.Reason);
            break;
        }
    status_->setText(status);
    status_->setToolTip(status);
    status_->setVisible(!status.isEmpty());
    programmatic_ = was;
}

} // namespace kolvar::ui
