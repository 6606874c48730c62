#include "ui/load_groups_dialog.h"

#include "model/format.h"
#include "model/load_groups.h"
#include "model/number_text.h"
#include "model/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

QString GroupText(int number) { return QString::fromStdString(model::Txt(number)); }

enum GroupColumn { kName = 0, kLive, kGf, kLongTerm, kPatterned, kColumnCount };

// Origin of a row, kept in the name cell.
constexpr int kOriginRole = Qt::UserRole + 1;

QCheckBox* CheckIn(const QTableWidget* table, int row, int column)
{
    return qobject_cast<QCheckBox*>(table->cellWidget(row, column));
}

} // namespace

LoadGroupsDialog::LoadGroupsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("LoadGroupsDialog");
    setWindowTitle(GroupText(65902));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, kColumnCount, this);
    table_->setObjectName("tblLoadGroups");
    table_->setHorizontalHeaderLabels(
        {GroupText(65903), GroupText(65904), GroupText(65905), GroupText(65906), GroupText(65907)});
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    table_->setMinimumWidth(560);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(GroupText(65908), this);
    add->setObjectName("btAddLiveGroup");
    auto* remove = new QPushButton(GroupText(65909), this);
    remove->setObjectName("btDeleteGroup");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(add, &QPushButton::clicked, this, [this] { AddLiveGroup(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteGroup(table_->currentRow()); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        std::string error;
        if (Read(error))
            accept();
        else
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
    });
}

void LoadGroupsDialog::AddRow(const model::LoadGroup& group, int origin)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* name = new QTableWidgetItem(QString::fromStdString(group.Name));
    name->setData(kOriginRole, origin);
    table_->setItem(row, kName, name);
    auto* live = new QCheckBox(table_);
    live->setChecked(group.Live);
    live->setEnabled(row > 0); // group 1 holds the self weight: permanent
    table_->setCellWidget(row, kLive, live);
    table_->setItem(row, kGf, new QTableWidgetItem(QString::fromStdString(model::FormatGeneral(group.Gf.ToReal()))));
    table_->setItem(row, kLongTerm,
                    new QTableWidgetItem(QString::fromStdString(model::FormatGeneral(group.LongTerm.ToReal()))));
    auto* patterned = new QCheckBox(table_);
    patterned->setChecked(group.Patterned);
    patterned->setEnabled(group.Live);
    connect(live, &QCheckBox::toggled, patterned, &QCheckBox::setEnabled);
    table_->setCellWidget(row, kPatterned, patterned);
}

void LoadGroupsDialog::Load(const std::vector<model::LoadGroup>& groups)
{
    table_->setRowCount(0);
    for (std::size_t k = 0; k < groups.size(); ++k)
        AddRow(groups[k], static_cast<int>(k + 1));
}

std::optional<EditedLoadGroups> LoadGroupsDialog::Edit(const std::vector<model::LoadGroup>& groups)
{
    Load(groups);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    std::string error;
    return Read(error);
}

void LoadGroupsDialog::AddLiveGroup()
{
    int live = 0;
    for (int row = 0; row < table_->rowCount(); ++row)
        if (CheckIn(table_, row, kLive)->isChecked())
            ++live;
    AddRow(model::NewLiveGroup(live + 1), 0);
}

void LoadGroupsDialog::DeleteGroup(int row)
{
    if (row >= 1 && row < table_->rowCount())
        table_->removeRow(row);
}

std::optional<EditedLoadGroups> LoadGroupsDialog::Read(std::string& error) const
{
    EditedLoadGroups edited;
    for (int row = 0; row < table_->rowCount(); ++row) {
        model::LoadGroup group;
        group.Name = table_->item(row, kName)->text().trimmed().toStdString();
        group.Live = CheckIn(table_, row, kLive)->isChecked();
        group.Patterned = group.Live && CheckIn(table_, row, kPatterned)->isChecked();
        for (const auto& [column, target] : {std::pair{kGf, &group.Gf}, std::pair{kLongTerm, &group.LongTerm}}) {
            const std::string text = table_->item(row, column)->text().trimmed().toStdString();
            try {
                *target = model::TextToFixed(text);
            } catch (const std::exception&) {
                error = model::Format(model::Txt(65910), {text});
                return std::nullopt;
            }
        }
        edited.Groups.push_back(std::move(group));
        edited.Origin.push_back(table_->item(row, kName)->data(kOriginRole).toInt());
    }
    model::TaskDocument probe;
    probe.Groups = edited.Groups;
    if (const std::string fault = model::LoadGroupsFault(probe); !fault.empty()) {
        error = fault;
        return std::nullopt;
    }
    return edited;
}

void FillGroupChoice(QComboBox& choice, QWidget& label, const model::TaskDocument& document, int group)
{
    choice.clear();
    const bool shown = model::HasLoadGroups(document);
    for (const model::LoadGroup& g : model::EffectiveGroups(document))
        choice.addItem(QString::fromStdString(g.Name));
    choice.setCurrentIndex(group - 1);
    choice.setVisible(shown);
    label.setVisible(shown);
}

int ChosenGroup(const QComboBox& choice, int fallback)
{
    return choice.currentIndex() >= 0 ? choice.currentIndex() + 1 : fallback;
}

std::string ApplyEditedGroups(model::TaskDocument& document, const EditedLoadGroups& edited)
{
    // Each old group number to its new one; a deleted group's rows go to group 1.
    std::vector<int> renumbered(model::EffectiveGroups(document).size() + 1, 1);
    for (std::size_t k = 0; k < edited.Origin.size(); ++k)
        if (edited.Origin[k] > 0 && edited.Origin[k] < static_cast<int>(renumbered.size()))
            renumbered[static_cast<std::size_t>(edited.Origin[k])] = static_cast<int>(k + 1);
    document.Groups = edited.Groups;
    for (model::LoadRow& row : document.LoadRows)
        if (row.Group > 0 && row.Group < static_cast<int>(renumbered.size()))
            row.Group = renumbered[static_cast<std::size_t>(row.Group)];
    // Back to no groups when nothing is left beyond the single permanent one.
    if (!model::HasLoadGroups(document))
        document.Groups.clear();
    return model::LoadGroupsFault(document);
}

} // namespace kolvar::ui
