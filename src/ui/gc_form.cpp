#include "ui/gc_form.h"

#include "editing/parameters.h"
#include "ui/calculator_edit.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace kolvar::ui {

TGCForm::TGCForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent)
    : ParameterDialog(std::move(context), std::move(helpFolder), "html\\gt", "По&мощь", parent),
      calccmbgC_(AddField("calccmbgC", "Коэффициент условий работы")), trvgC_(ReferenceTree(this, "trvgC"))
{
    setObjectName("GCForm");
    setWindowTitle("Выбор коэффициента условий работы (СНиП II-23-81* Таблица 6*)");
    MakeSizeable(662, 524);
    trvgC_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* label = new QLabel("*Для выбора нескольких позиций при выделении элементов зажмите клавишу CTRL", this);
    label->setObjectName("labelMultiSelect");
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calccmbgC_);
    layout->addWidget(label);
    layout->addWidget(trvgC_, 1);
    layout->addLayout(ButtonRow());

    connect(trvgC_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& index : deselected.indexes())
                    selectionOrder_.removeAll(QPersistentModelIndex(index));
                for (const QModelIndex& index : selected.indexes())
                    selectionOrder_.append(QPersistentModelIndex(index));
            });
    connect(trvgC_, &QTreeWidget::itemClicked, this, &TGCForm::TreeClicked);
    FillReferenceTree(*trvgC_, editing::kGammaCOutline);
}

void TGCForm::Open(model::Fixed gC)
{
    FillReferenceTree(*trvgC_, editing::kGammaCOutline);
    selectionOrder_.clear();
    calccmbgC_->setText(QString::fromStdString(editing::GammaCFieldValue(gC)));
}

void TGCForm::TreeClicked()
{
    std::vector<std::string> nodes;
    for (const QPersistentModelIndex& index : selectionOrder_)
        if (index.isValid())
            nodes.push_back(index.data().toString().toStdString());
    if (nodes.empty())
        return;
    if (const auto shown = editing::GammaCFieldText(nodes))
        calccmbgC_->setText(QString::fromStdString(*shown));
}

bool TGCForm::CheckValues()
{
    return Take(editing::CheckGammaC(calccmbgC_->Value()), value_);
}

bool btgCClick(PageContext& context, QWidget* parent, const ModalRun& run)
{
    return EditParameter<TGCForm>(context, parent, run, &model::TaskDocument::gC, session::ChangeKind::GammaC);
}

} // namespace kolvar::ui
