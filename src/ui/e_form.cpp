/*
 * Builds the dialog for E: a calculator field above a read-only two-column table of materials and
 * moduli, with the shared button row. Picking a table row copies its value into the field. Open
 * refills the table and puts the current E into the field. CheckValues checks the field through
 * editing::CheckModulus, and btEClick runs the whole edit through EditParameter.
 */
#include "ui/e_form.h"

#include "editing/parameters.h"
#include "ui/calculator_edit.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

constexpr int kValueColumnWidth = 70;

} // namespace

TEForm::TEForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent)
    : ParameterDialog(std::move(context), std::move(helpFolder), "html\\deflection_and_elastic_modulus",
                      "По&мощь", parent),
      calccmbE_(AddField("calccmbE", "Модуль упругости материала")), lvE_(new QTableWidget(this))
{
    setObjectName("EForm");
    setWindowTitle("Выбор значения модуля упругости материала E, МПа");

    lvE_->setObjectName("lvE");
    const QString listHint = "Список материалов и соответствующих им значений модуля упругости";
    lvE_->setToolTip(listHint);
    lvE_->setStatusTip(listHint);
    lvE_->setColumnCount(2);
    lvE_->setHorizontalHeaderLabels({"Материал", "Значение"});
    lvE_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvE_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvE_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The name column stretches over whatever the fixed 70-px value column leaves of the table's
    // 260 px.
    lvE_->setColumnWidth(1, kValueColumnWidth);
    lvE_->verticalHeader()->hide();
    lvE_->setShowGrid(true);
    lvE_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvE_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvE_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvE_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvE_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FillList();
    // All ten rows in view: the dialog has a fixed size.
    int height = lvE_->horizontalHeader()->sizeHint().height() + 2 * lvE_->frameWidth();
    for (int row = 0; row < lvE_->rowCount(); ++row)
        height += lvE_->rowHeight(row);
    lvE_->setFixedSize(260, height);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FieldRow("Е, МПа", calccmbE_));
    layout->addWidget(lvE_);
    layout->addLayout(ButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lvE_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> selected = lvE_->selectedItems();
        // Any selected cell identifies its row; column 1 of that row holds the modulus text.
        if (!selected.isEmpty())
            calccmbE_->setText(lvE_->item(selected.front()->row(), 1)->text());
    });
}

void TEForm::FillList()
{
    const std::vector<editing::ModulusRow> rows = editing::ModulusList();
    lvE_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < lvE_->rowCount(); ++row) {
        const editing::ModulusRow& r = rows[static_cast<std::size_t>(row)];
        lvE_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(r.Material)));
        auto* value = new QTableWidgetItem(QString::number(r.Value));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvE_->setItem(row, 1, value);
    }
}

void TEForm::Open(int modulus)
{
    {
        // Blocked so that clearing the selection and refilling do not reach the selection handler,
        // which would overwrite the field before it is set to `modulus`.
        const QSignalBlocker quiet(lvE_);
        lvE_->clearSelection();
        FillList();
    }
    calccmbE_->setText(QString::number(modulus));
}

bool TEForm::CheckValues()
{
    // The field's value is checked by CheckModulus; that result and value_ go to Take, and its
    // answer is returned.
    return Take(editing::CheckModulus(calccmbE_->Value()), value_);
}

bool btEClick(PageContext& context, QWidget* parent, const ModalRun& run)
{
    // The generic edit is told which document member it sets (E) and which change kind the session
    // records.
    return EditParameter<TEForm>(context, parent, run, &model::TaskDocument::E, session::ChangeKind::Modulus);
}

} // namespace kolvar::ui
