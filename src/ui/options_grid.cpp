#include "ui/options_grid.h"

#include "ui/icons.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kolvar::ui {

namespace {

// Editors of the value column: a list that cannot be typed into, or a short edit.
class ValueDelegate final : public QStyledItemDelegate {
public:
    explicit ValueDelegate(OptionsGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const storage::OptionRow& row = grid_->RowAt(index.row());
        if (!row.PickList.empty() && !row.Typed) {
            auto* combo = new QComboBox(parent);
            for (const std::string& item : row.PickList)
                combo->addItem(QString::fromStdString(item));
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        if (row.MaxLength > 0)
            edit->setMaxLength(row.MaxLength);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(std::max(0, combo->findText(text)));
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        if (text != index.data().toString())
            grid_->Commit(index.row(), text);
    }

private:
    OptionsGrid* grid_;
};

} // namespace

OptionsGrid::OptionsGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("vleOptions");
    setColumnCount(2);
    setHorizontalHeaderLabels({"Параметр", "Значение"});
    setColumnWidth(0, 176);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegateForColumn(1, new ValueDelegate(this));
    setToolTip("Опции программы");
    setStatusTip("Доступ к основным настройкам программы");
}

void OptionsGrid::Fill(const std::vector<storage::OptionRow>& rows)
{
    rows_ = rows;
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        auto* key = new QTableWidgetItem(OptionIcon(r), QString::fromStdString(rows_[static_cast<std::size_t>(r)].Key));
        key->setFlags(Qt::ItemIsEnabled);
        key->setToolTip(key->text());
        setItem(r, 0, key);
        setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows_[static_cast<std::size_t>(r)].Value)));
    }
    FitKeyColumn();
    // Every row, and the sideways scroll bar of a narrow page.
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize() +
                     horizontalScrollBar()->sizeHint().height() + 2 * frameWidth() + 2);
}

void OptionsGrid::FitKeyColumn()
{
    // The names are shown whole, and the values get what their longest text needs; a grid
    // too narrow for both scrolls sideways rather than cutting a name short.
    const int keys = std::max(176, sizeHintForColumn(0));
    const int values = std::max(60, sizeHintForColumn(1));
    const bool roomy = viewport()->width() >= keys + values;
    horizontalHeader()->setStretchLastSection(roomy);
    setColumnWidth(0, keys);
    if (!roomy)
        setColumnWidth(1, values);
}

void OptionsGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FitKeyColumn();
}

bool OptionsGrid::Commit(int row, const QString& value)
{
    const bool applied = validate_ && validate_(row + 1, value.toStdString());
    // A refused value stays as typed; an applied one is shown as the grid is refilled.
    if (QTableWidgetItem* cell = item(row, 1))
        cell->setText(value);
    return applied;
}

} // namespace kolvar::ui
