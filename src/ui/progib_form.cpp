#include "ui/progib_form.h"

#include "editing/parameters.h"
#include "ui/calculator_edit.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace kolvar::ui {

TProgibForm::TProgibForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent)
    : ParameterDialog(std::move(context), std::move(helpFolder), "html\\deflection_and_elastic_modulus",
                      "По&мощь", parent),
      calccmbProgib_(AddField("calccmbProgib", "Относительный прогиб балки")),
      trvProgib_(ReferenceTree(this, "trvProgib"))
{
    setObjectName("ProgibForm");
    setWindowTitle("Выбор расчетного значения прогиба балки (CНиП 2.01.07-85* Таблица 19)");
    MakeSizeable(842, 502);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FieldRow("1 /", calccmbProgib_));
    layout->addWidget(trvProgib_, 1);
    layout->addLayout(ButtonRow());

    connect(trvProgib_, &QTreeWidget::itemClicked, this, &TProgibForm::TreeClicked);
    FillReferenceTree(*trvProgib_, editing::kProgibOutline);
}

void TProgibForm::Open(int progib)
{
    FillReferenceTree(*trvProgib_, editing::kProgibOutline);
    calccmbProgib_->setText(QString::number(progib));
}

void TProgibForm::TreeClicked(QTreeWidgetItem* item)
{
    if (!item || !item->isSelected())
        return;
    if (const auto shown = editing::ProgibFieldText(item->text(0).toStdString()))
        calccmbProgib_->setText(QString::fromStdString(*shown));
}

bool TProgibForm::CheckValues()
{
    return Take(editing::CheckProgib(calccmbProgib_->Value()), value_);
}

bool btProgibClick(PageContext& context, QWidget* parent, const ModalRun& run)
{
    // The limit only enters the checks: the analysis stays as it is.
    return EditParameter<TProgibForm>(context, parent, run, &model::TaskDocument::Progib, session::ChangeKind::Progib);
}

} // namespace kolvar::ui
