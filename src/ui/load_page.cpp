#include "ui/load_page.h"

#include "model/load_groups.h"
#include "ui/load_groups_dialog.h"

#include "session/task_changes.h"
#include "ui/task_notifier.h"
#include "editing/loads.h"
#include "model/texts.h"
#include "model/error.h"
#include "ui/calculator_edit.h"
#include "ui/edit_fmq_form.h"
#include "ui/look.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kolvar::ui {

namespace {

QGroupBox* Panel(const char* name, const QString& caption)
{
    auto* panel = new QGroupBox(caption);
    panel->setObjectName(name);
    return panel;
}

// The glyph of the add button: an arrow towards the table.
QIcon ArrowRightIcon()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 100, 0), 1));
    painter.setBrush(QColor(40, 160, 40));
    painter.drawPolygon(QPolygonF{{2, 7}, {10, 7}, {10, 2}, {18, 10}, {10, 18}, {10, 13}, {2, 13}});
    return QIcon(pixmap);
}

} // namespace

LoadTableModel::LoadTableModel(const model::TaskDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document),
      captions_{QString("Тип, значение"), QString("Прив.к началу"), QString("Прив.к концу")}
{
    for (int kind = 0; kind < static_cast<int>(icons_.size()); ++kind)
        icons_[static_cast<std::size_t>(kind)] = QIcon(LoadKindPixmap(static_cast<model::LoadKind>(kind), 16));
}

int LoadTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(document_.LoadRows.size());
}

int LoadTableModel::columnCount(const QModelIndex& parent) const
{
    // The group column only where the task has groups: a task without them looks as before.
    return parent.isValid() ? 0 : (model::HasLoadGroups(document_) ? 4 : 3);
}

QVariant LoadTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const model::LoadRow& row = document_.LoadRows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return Q(row.Caption);
        if (index.column() == 3) {
            const std::vector<model::LoadGroup> groups = model::EffectiveGroups(document_);
            return row.Group >= 1 && row.Group <= static_cast<int>(groups.size())
                       ? Q(groups[static_cast<std::size_t>(row.Group - 1)].Name)
                       : QString::number(row.Group);
        }
        const auto item = static_cast<std::size_t>(index.column() - 1);
        return item < row.SubItems.size() ? Q(row.SubItems[item]) : QString();
    }
    if (role == Qt::DecorationRole && index.column() == 0 && row.ImageIndex >= 0 &&
        row.ImageIndex < static_cast<int>(icons_.size()))
        return icons_[static_cast<std::size_t>(row.ImageIndex)];
    return {};
}

QVariant LoadTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 3)
        return Q(model::Txt(65900));
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_[static_cast<std::size_t>(section)];
}

bool LoadTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section > 2)
        return false;
    captions_[static_cast<std::size_t>(section)] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void LoadTableModel::Reload()
{
    beginResetModel();
    endResetModel();
}

LoadPage::LoadPage(PageContext context, QWidget* parent) : QWidget(parent), context_(std::move(context))
{
    setObjectName("tshNagruzka");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(BuildGammaPanel());
    layout->addWidget(BuildNewValuePanel());
    BuildLoadList();
    auto* header = new QLabel("Список расчетных нагрузок");
    header->setObjectName("PanelNagrHeader");
    header->setAlignment(Qt::AlignCenter);
    DarkenBackground(header);
    header->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    layout->addWidget(header);
    layout->addWidget(lvFMQ_, 1);

    editor_ = new TEditFMQForm(context_.Session.Document, context_.Messages, this);
    editor_->OnHelp = [this](const std::string& topic) { OnHelp(topic); };

    Relabel();
    Refresh();
    connect(&context_.Notifier, &TaskNotifier::Changed, this, [this](unsigned bits) {
        const session::ChangeSet what = ChangeSetOf(bits);
        if (what.Has(session::Touched::Units) || what.Has(session::Touched::Task))
            Relabel();
        else if (what.Has(session::Touched::Axis))
            RelabelTexts();
        if (what.Has(session::Touched::Loads) || what.Has(session::Touched::Units) ||
            what.Has(session::Touched::Task))
            Refresh();
    });
}

QWidget* LoadPage::BuildGammaPanel()
{
    QGroupBox* panel = Panel("CollapsePanel2Buttons", "К-т условий работы, Собственный вес");
    auto* grid = new QGridLayout(panel);
    btgC_ = new QPushButton(panel);
    btgC_->setObjectName("btgC");
    btgC_->setMinimumWidth(70);
    auto* gammaLabel = new QLabel("К-т условий работы", panel);
    gammaLabel->setBuddy(btgC_);
    grid->addWidget(gammaLabel, 0, 0);
    grid->addWidget(btgC_, 0, 1);
    cbWeightSelf_ = new QCheckBox("Учитывать собственный вес балки", panel);
    cbWeightSelf_->setObjectName("cbWeightSelf");
    grid->addWidget(cbWeightSelf_, 1, 0, 1, 2);
    auto* groups = new QPushButton("Группы нагрузок...", panel);
    groups->setObjectName("btLoadGroups");
    grid->addWidget(groups, 2, 0, 1, 2);
    connect(groups, &QPushButton::clicked, this, [this] { OnLoadGroupsClicked(); });
    grid->setColumnStretch(0, 1);
    connect(btgC_, &QPushButton::clicked, this, [this] { OnGammaClicked(); });
    // `clicked` comes from the user only; Refresh sets the box without a run.
    connect(cbWeightSelf_, &QCheckBox::clicked, this, [this](bool checked) {
        (void)Change(session::ChangeKind::WeightSelf, [checked](model::TaskDocument& doc) {
            doc.WeightSelf = checked;
            return std::string();
        });
    });
    return panel;
}

QWidget* LoadPage::BuildNewValuePanel()
{
    QGroupBox* panel = Panel("CollapsePanelNewValue", "Установка расчетных нагрузок");
    auto* grid = new QGridLayout(panel);

    imgNagruzka_ = new QLabel(panel);
    imgNagruzka_->setObjectName("imgNagruzka");
    imgNagruzka_->setFixedSize(32, 32);
    imgNagruzka_->setScaledContents(true);
    grid->addWidget(imgNagruzka_, 0, 0, Qt::AlignCenter);

    auto* typeBox = new QGroupBox("Тип", panel);
    typeBox->setObjectName("rgTypeNagr");
    auto* typeGrid = new QGridLayout(typeBox);
    typeGrid->setContentsMargins(6, 2, 6, 2);
    rgTypeNagr_ = new QButtonGroup(this);
    const char* items[] = {"F", "M", "Q пост", "Q трап"};
    for (int kind = 0; kind < 4; ++kind) {
        auto* button = new QRadioButton(items[kind], typeBox);
        rgTypeNagr_->addButton(button, kind);
        // Two columns filled top to bottom: F and M, then the two distributed kinds.
        typeGrid->addWidget(button, kind % 2, kind / 2);
    }
    rgTypeNagr_->button(0)->setChecked(true);
    connect(rgTypeNagr_, &QButtonGroup::idClicked, this, [this] { Relabel(); });
    grid->addWidget(typeBox, 0, 1);

    fields_ = new LoadFieldGrid(panel);
    grid->addWidget(fields_, 1, 0, 1, 2);

    // The group a new load enters, shown where the task has groups.
    auto* groupRow = new QHBoxLayout;
    labelNewGroup_ = new QLabel("Группа:", panel);
    labelNewGroup_->setObjectName("labelNewLoadGroup");
    cbNewGroup_ = new QComboBox(panel);
    cbNewGroup_->setObjectName("cbNewLoadGroup");
    labelNewGroup_->setBuddy(cbNewGroup_);
    groupRow->addWidget(labelNewGroup_);
    groupRow->addWidget(cbNewGroup_, 1);
    grid->addLayout(groupRow, 2, 0, 1, 2);
    connect(cbNewGroup_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            newGroup_ = index + 1;
    });

    btSetValue_ = new QPushButton(panel);
    btSetValue_->setObjectName("btSetValue");
    btSetValue_->setIcon(ArrowRightIcon());
    btSetValue_->setIconSize({20, 20});
    btSetValue_->setFixedWidth(32);
    btSetValue_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    SetHint(btSetValue_, "Установить|Установить новую нагрузку на балку");
    grid->addWidget(btSetValue_, 0, 2, 3, 1);
    connect(btSetValue_, &QPushButton::clicked, this, [this] { btSetValueNagrClick(); });
    grid->setColumnStretch(1, 1);
    return panel;
}

void LoadPage::BuildLoadList()
{
    rows_ = new LoadTableModel(context_.Session.Document, this);
    lvFMQ_ = new QTableView(this);
    lvFMQ_->setObjectName("lvFMQ");
    lvFMQ_->setModel(rows_);
    lvFMQ_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFMQ_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFMQ_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFMQ_->setShowGrid(true);
    lvFMQ_->setWordWrap(false);
    lvFMQ_->setIconSize({16, 16});
    lvFMQ_->verticalHeader()->hide();
    lvFMQ_->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = lvFMQ_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // The first two as wide as their captions; the last takes the rest.
    header->setStretchLastSection(true);
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < 2; ++column)
        header->resizeSection(
            column, metrics.horizontalAdvance(rows_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 16);
    SetHint(lvFMQ_, "Таблица нагрузок|Для изменения - двойной клик на нагрузке или правая кнопка мыши");
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { lvFMQColumnClick(column); });
    connect(lvFMQ_, &QAbstractItemView::doubleClicked, this, [this] { lvFMQDblClick(); });

    pMenuNagruzka_ = new QMenu(lvFMQ_);
    pMenuNagruzka_->setObjectName("pMenuNagruzka");
    const auto item = [this](const char* name, const char* caption, QKeyCombination key, void (LoadPage::*command)()) {
        QAction* action = pMenuNagruzka_->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        // The keys work while the table has the focus, as the menu's own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        lvFMQ_->addAction(action);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    pMenuNagruzka_->setDefaultAction(
        item("pMenuNagruzkaDelete", "&Удалить", Qt::CTRL | Qt::Key_D, &LoadPage::pMenuNagruzkaDeleteClick));
    item("pMenuNagruzkaEdit", "&Редактировать", Qt::CTRL | Qt::Key_E, &LoadPage::lvFMQDblClick);
    item("pMenuNagruzkaClearAll", "&Очистить таблицу нагрузок", Qt::CTRL | Qt::Key_A,
         &LoadPage::pMenuNagruzkaClearAllClick);
    lvFMQ_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFMQ_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pMenuNagruzka_->popup(lvFMQ_->viewport()->mapToGlobal(at));
    });
}

void LoadPage::SetGammaCaption(const QString& caption)
{
    btgC_->setText(caption);
}

void LoadPage::Relabel()
{
    for (TCalculatorCombo* field : {fields_->ValueN(), fields_->ValueK(), fields_->Begin(), fields_->End()})
        field->setText("0");
    imgNagruzka_->setPixmap(LoadKindPixmap(Kind(), 32));
    fields_->Relabel(Kind(), context_.Session.Document.Units, context_.Session.Document.FSgn);
}

void LoadPage::RelabelTexts()
{
    fields_->Relabel(Kind(), context_.Session.Document.Units, context_.Session.Document.FSgn);
}

void LoadPage::Refresh()
{
    rows_->Reload();
    cbWeightSelf_->setChecked(context_.Session.Document.WeightSelf);
    // The group last chosen, while the task still has it.
    const model::TaskDocument& doc = context_.Session.Document;
    if (!model::HasLoadGroups(doc) || newGroup_ > static_cast<int>(model::EffectiveGroups(doc).size()))
        newGroup_ = 1;
    const QSignalBlocker quiet(cbNewGroup_);
    FillGroupChoice(*cbNewGroup_, *labelNewGroup_, doc, newGroup_);
}

session::ChangeOutcome LoadPage::Change(session::ChangeKind kind,
                                      const std::function<std::string(model::TaskDocument&)>& rule)
{
    return session::ApplyChange(context_.Session,
                               {kind, [&rule](session::TaskState& state) { return rule(state.Document); }},
                               context_.Messages);
}

void LoadPage::OnLoadGroupsClicked()
{
    LoadGroupsDialog dialog(this);
    const std::optional<EditedLoadGroups> edited = dialog.Edit(model::EffectiveGroups(context_.Session.Document));
    if (!edited)
        return;
    // New loads stay in the group chosen for them, wherever the dialog moved it.
    const int chosen = newGroup_;
    const session::ChangeOutcome outcome = Change(session::ChangeKind::LoadGroups, [&](model::TaskDocument& doc) {
        const auto origin = std::find(edited->Origin.begin(), edited->Origin.end(), chosen);
        newGroup_ = origin == edited->Origin.end() ? 1 : static_cast<int>(origin - edited->Origin.begin()) + 1;
        return ApplyEditedGroups(doc, *edited);
    });
    if (!outcome.Accepted) {
        newGroup_ = chosen;
        context_.Messages.ConSError(outcome.Error);
    } else {
        PassUndoToWindow();
    }
}

void LoadPage::btSetValueNagrClick()
{
    // Read before the change: reading completes an open calculator operation in the field.
    const editing::LoadInput input = fields_->Input(Kind());
    const int group = newGroup_;
    const session::ChangeOutcome outcome = Change(session::ChangeKind::AddLoad, [&](model::TaskDocument& doc) {
        model::LoadRow row = editing::NewLoadRow(doc, input);
        if (model::HasLoadGroups(doc) && group <= static_cast<int>(model::EffectiveGroups(doc).size()))
            row.Group = group;
        doc.AppendLoadRow(std::move(row));
        return std::string();
    });
    if (!outcome.Accepted) {
        context_.Messages.ConSError(outcome.Error);
        return;
    }
    PassUndoToWindow();
    fields_->ValueN()->setFocus();
}

void LoadPage::PassUndoToWindow()
{
    for (TCalculatorCombo* field : {fields_->ValueN(), fields_->ValueK(), fields_->Begin(), fields_->End()})
        field->PassUndoToWindow();
}

void LoadPage::lvFMQDblClick()
{
    const std::vector<std::size_t> selected = SelectedRows();
    if (selected.empty())
        return;
    const std::size_t row = selected.front();
    if (std::optional<model::LoadRow> edited = editor_->Edit(context_.Session.Document.LoadRows[row])) {
        // A group chosen in the editor is the one new loads enter next.
        if (edited->Group != context_.Session.Document.LoadRows[row].Group)
            newGroup_ = edited->Group;
        if (Change(session::ChangeKind::EditLoad, [&](model::TaskDocument& doc) {
                doc.ReplaceLoadRow(row, std::move(*edited));
                return std::string();
            }).Accepted)
            PassUndoToWindow();
        SelectRow(row);
    }
}

void LoadPage::pMenuNagruzkaDeleteClick()
{
    std::vector<std::size_t> selected = SelectedRows();
    if (selected.empty())
        return;
    std::optional<std::size_t> next;
    const session::ChangeOutcome outcome = Change(session::ChangeKind::DeleteLoads, [&](model::TaskDocument& doc) {
        next = editing::DeleteLoads(doc, selected);
        return std::string();
    });
    if (outcome.Accepted && next)
        SelectRow(*next);
}

void LoadPage::pMenuNagruzkaClearAllClick()
{
    if (context_.Session.Document.LoadRows.empty())
        return;
    const int answer = context_.MessageBox.MsgBox(
        model::Txt(65041), context_.Session.State.AppName,
        state::mb::YESNO | state::mb::ICONQUESTION | state::mb::DEFBUTTON2);
    if (answer != state::IDYES)
        return;
    (void)Change(session::ChangeKind::ClearLoads, [](model::TaskDocument& doc) {
        editing::ClearAllLoads(doc);
        return std::string();
    });
}

void LoadPage::lvFMQColumnClick(int column)
{
    // The selection stays on the same loads.
    const std::vector<std::size_t> selected = SelectedRows();
    std::vector<std::size_t> order;
    const session::ChangeOutcome outcome = Change(session::ChangeKind::SortLoads, [&](model::TaskDocument& doc) {
        order = editing::SortLoadRows(doc, column);
        return std::string();
    });
    if (!outcome.Changed)
        return;
    QItemSelection selection;
    for (std::size_t newRow = 0; newRow < order.size(); ++newRow)
        if (std::find(selected.begin(), selected.end(), order[newRow]) != selected.end())
            selection.select(rows_->index(static_cast<int>(newRow), 0),
                             rows_->index(static_cast<int>(newRow), rows_->columnCount() - 1));
    lvFMQ_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

model::LoadKind LoadPage::Kind() const
{
    return static_cast<model::LoadKind>(std::max(rgTypeNagr_->checkedId(), 0));
}

std::vector<std::size_t> LoadPage::SelectedRows() const
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : lvFMQ_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LoadPage::SelectRow(std::size_t row)
{
    lvFMQ_->selectionModel()->setCurrentIndex(rows_->index(static_cast<int>(row), 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

} // namespace kolvar::ui
