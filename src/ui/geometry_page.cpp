#include "ui/geometry_page.h"

#include "ui/look.h"

#include "session/task_changes.h"
#include "graphics/artwork.h"
#include "ui/task_notifier.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "ui/calculator_edit.h"

#include <QAbstractListModel>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kolvar::ui {

// The document's support or hinge texts as a list model; it keeps no copy, so every change
// of the document's list goes through Change() (or Refresh() after a change elsewhere).
class CoordinateListModel final : public QAbstractListModel {
public:
    CoordinateListModel(session::Session& session, editing::CoordList list, QObject* parent)
        : QAbstractListModel(parent), session_(session), list_(list)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(Items().Count());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return QString::fromStdString(Items()[static_cast<std::size_t>(index.row())]);
    }

    void Change(const std::function<void()>& change)
    {
        beginResetModel();
        // The model is whole again even when the change throws.
        struct End {
            CoordinateListModel& model;
            ~End() { model.endResetModel(); }
        } end{*this};
        change();
    }
    void Refresh() { Change([] {}); }
    // Same rows, new texts (a unit change rewrote them).
    void TextsChanged()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
    }

private:
    const model::SortedTextList& Items() const { return editing::ItemsOf(session_.Document, list_); }

    session::Session& session_;
    editing::CoordList list_;
};

namespace {

using editing::CoordList;
using model::Txt;

constexpr int kItemHeight = 16;

// The girder's end with its fixing, 16 × 16: a wall, a pin on a triangle, or nothing;
// drawn at two image pixels per pixel, so it stays sharp on a screen that doubles them.
QPixmap FixingPixmap(model::FixingKind kind)
{
    const graphics::Art art = kind == model::FixingKind::Fixed    ? graphics::Art::OporaHard
                              : kind == model::FixingKind::Hinged ? graphics::Art::OporaSharnir
                                                                  : graphics::Art::OporaNone;
    return QPixmap::fromImage(graphics::RenderArt(art, 2));
}

QComboBox* FixingCombo(const char* name, const QString& hint)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setIconSize({kItemHeight, kItemHeight});
    SetHint(combo, hint);
    return combo;
}

void FillFixingCombo(QComboBox* combo, const std::vector<std::string>& items, int index)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        combo->addItem(FixingPixmap(model::FixingFromIndex(static_cast<int>(i))), Q(items[i]));
    combo->setCurrentIndex(index);
}

// A list box of three columns: items run down a column, then on to the next one.
class ColumnListView final : public QListView {
public:
    ColumnListView()
    {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setContextMenuPolicy(Qt::CustomContextMenu);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        setGridSize({std::max(1, viewport()->width() / 3), kItemHeight});
        QListView::resizeEvent(event);
    }
};

struct ListTexts {
    const char* prefix;    // object names: labelOpora, calccmbOpora, btSetOpora, lbOpora, pMenuOpora…
    const char* caption;   // the panel
    const char* fieldHint;
    const char* buttonHint;
    const char* listHint;
};

ListTexts TextsOf(CoordList list)
{
    if (list == CoordList::Supports)
        return {"Opora", "Промежуточные опоры",
                "Привязка новой опоры|Привязка в текущих единицах измерения от начала балки до новой опоры",
                "Установить новую опору|Установить новую промежуточную опору на балку",
                "Опоры|Список координат установленных промежуточных опор"};
    return {"Sharnir", "Промежуточные шарниры",
            "Привязка нового шарнира|Привязка в текущих единицах измерения от начала балки до нового шарнира",
            "Установить новый шарнир|Установить новый промежуточный шарнир на балку",
            "Шарниры|Список координат установленных промежуточных шарниров"};
}

QString Name(const char* kind, CoordList list)
{
    return QString(kind) + TextsOf(list).prefix;
}

} // namespace

GeometryPage::GeometryPage(PageContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context))
{
    setObjectName("tshOpora");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLengthPanel());
    layout->addWidget(BuildCoordinatePanel(CoordList::Supports), 1);
    layout->addWidget(BuildCoordinatePanel(CoordList::Hinges), 1);
    Refresh();
    connect(&context_.Notifier, &TaskNotifier::Changed, this, [this](unsigned bits) {
        const session::ChangeSet what = ChangeSetOf(bits);
        if (what.Has(session::Touched::Geometry) || what.Has(session::Touched::Units) ||
            what.Has(session::Touched::Task))
            Refresh();
    });
}

GeometryPage::~GeometryPage() = default;

QWidget* GeometryPage::BuildLengthPanel()
{
    auto* panel = new QGroupBox("Длина балки, условия закрепления");
    panel->setObjectName("CollapsePanelLR");
    auto* grid = new QGridLayout(panel);
    calccmbL_ = new TCalculatorCombo;
    calccmbL_->setObjectName("calccmbL");
    SetHint(calccmbL_, "Длина балки|Изменение общей длины балки");
    connect(calccmbL_, &TCalculatorEdit::Entered, calccmbL_, &QLineEdit::selectAll);
    btChangeL_ = new QPushButton("Изменить");
    btChangeL_->setObjectName("btChangeL");
    btChangeL_->setDefault(true);
    SetHint(btChangeL_, "Длина балки|Изменение длины балки");
    connect(btChangeL_, &QPushButton::clicked, this, [this] { ChangeLength(); });
    // The page's default button: Enter in the length field, after the field's own "=".
    connect(calccmbL_, &QLineEdit::returnPressed, btChangeL_, &QPushButton::click);

    cbOporaLeft_ = FixingCombo("cbOporaLeft", "Закрепление слева");
    cbOporaRight_ = FixingCombo("cbOporaRight", "Закрепление справа");
    connect(cbOporaLeft_, &QComboBox::currentIndexChanged, this, [this](int i) { FixingChanged(true, i); });
    connect(cbOporaRight_, &QComboBox::currentIndexChanged, this, [this](int i) { FixingChanged(false, i); });

    auto* left = new QLabel("Слева");
    left->setBuddy(cbOporaLeft_);
    auto* right = new QLabel("Справа");
    right->setBuddy(cbOporaRight_);
    auto* length = new QLabel("L");
    length->setBuddy(calccmbL_);
    grid->addWidget(length, 0, 0);
    grid->addWidget(calccmbL_, 0, 1);
    grid->addWidget(btChangeL_, 0, 2);
    grid->addWidget(left, 1, 0);
    grid->addWidget(cbOporaLeft_, 1, 1, 1, 2);
    grid->addWidget(right, 2, 0);
    grid->addWidget(cbOporaRight_, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* GeometryPage::BuildCoordinatePanel(CoordList list)
{
    const ListTexts texts = TextsOf(list);
    CoordinatePanel& p = PanelOf(list);
    auto* panel = new QGroupBox(texts.caption);
    panel->setObjectName(Name("CollapsePanel", list));
    auto* grid = new QGridLayout(panel);

    p.Label = new QLabel;
    p.Label->setObjectName(Name("label", list));
    p.Label->setWordWrap(true); // long unit names on a narrow page
    p.Field = new TCalculatorCombo;
    p.Field->setObjectName(Name("calccmb", list));
    p.Field->setText("0");
    SetHint(p.Field, texts.fieldHint);
    connect(p.Field, &TCalculatorEdit::Entered, p.Field, &QLineEdit::selectAll);
    p.Set = new QPushButton("Установить");
    p.Set->setObjectName(Name("btSet", list));
    SetHint(p.Set, texts.buttonHint);
    connect(p.Set, &QPushButton::clicked, this, [this, list] { SetNewItem(list); });

    p.Model = new CoordinateListModel(context_.Session, list, this);
    auto* view = new ColumnListView;
    p.List = view;
    view->setObjectName(Name("lb", list));
    view->setModel(p.Model);
    SetHint(view, texts.listHint);
    connect(view, &QListView::doubleClicked, this, [this, list] { EditItem(list); });

    auto* menu = new QMenu(view);
    menu->setObjectName(Name("pMenu", list));
    const auto item = [&](const char* suffix, const QString& caption, const QKeySequence& keys,
                          void (GeometryPage::*command)(CoordList)) {
        auto* action = new QAction(caption, view);
        action->setObjectName(Name("pMenu", list) + suffix);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, list, command] { (this->*command)(list); });
        menu->addAction(action);
        view->addAction(action); // the keys work while the list has the focus
        return action;
    };
    menu->setDefaultAction(item("Delete", "&Удалить", QKeySequence("Ctrl+D"), &GeometryPage::DeleteItem));
    item("Edit", "&Редактировать", QKeySequence("Ctrl+E"), &GeometryPage::EditItem);
    item("ClearAll", "&Очистить таблицу", QKeySequence("Ctrl+A"), &GeometryPage::ClearItems);
    connect(view, &QWidget::customContextMenuRequested, menu,
            [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });

    grid->addWidget(p.Label, 0, 0, 1, 2);
    grid->addWidget(p.Field, 1, 0);
    grid->addWidget(p.Set, 1, 1);
    grid->addWidget(view, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    return panel;
}

GeometryPage::CoordinatePanel& GeometryPage::PanelOf(CoordList list)
{
    return list == CoordList::Supports ? opora_ : sharnir_;
}

void GeometryPage::Relabel()
{
    const model::TaskDocument& doc = context_.Session.Document;
    const std::string& unit = doc.Units.LengthUnit.Name;
    calccmbL_->setText(Q(model::MMToStr(doc.L, doc.Units)));
    opora_.Label->setText(Q(model::Format(Txt(65116) + Txt(65117) + ", %s", {unit})));
    sharnir_.Label->setText(Q(model::Format(Txt(65116) + Txt(65118) + ", %s", {unit})));
    opora_.Model->TextsChanged();
    sharnir_.Model->TextsChanged();
}

void GeometryPage::Refresh()
{
    const session::Session& session = context_.Session;
    FillFixingCombo(cbOporaLeft_, session.FixingItems, session.Document.LeftFixingIndex);
    FillFixingCombo(cbOporaRight_, session.FixingItems, session.Document.RightFixingIndex);
    opora_.Model->Refresh();
    sharnir_.Model->Refresh();
    Relabel();
}

void GeometryPage::FixingChanged(bool left, int index)
{
    if (index < 0)
        return;
    (void)session::ApplyChange(context_.Session,
                              {left ? session::ChangeKind::LeftFixing : session::ChangeKind::RightFixing,
                               [left, index](session::TaskState& state) {
                                   (left ? state.Document.LeftFixingIndex : state.Document.RightFixingIndex) = index;
                                   return std::string();
                               }},
                              context_.Messages);
}

void GeometryPage::ChangeLength()
{
    const model::TaskDocument& doc = context_.Session.Document;
    editing::LengthChange change;
    int a = 0;
    try {
        a = editing::LengthValueToMM(calccmbL_->TakeValue(), doc.Units);
        change = editing::PlanLengthChange(doc, a);
    } catch (const Error& error) {
        change.Error = error.what();
    }
    if (!change.Error.empty()) {
        context_.Messages.ConSError(change.Error);
        return;
    }
    if (!change.Question.empty() &&
        context_.MessageBox.MsgBox(change.Question, context_.Session.State.AppName, 305) != state::IDOK)
        return;
    const session::ChangeOutcome outcome = session::ApplyChange(
        context_.Session,
        {session::ChangeKind::Length,
         [a](session::TaskState& state) {
             editing::ApplyLengthChange(state.Document, a);
             return std::string();
         }},
        context_.Messages);
    if (!outcome.Accepted)
        context_.Messages.ConSError(outcome.Error);
    else
        calccmbL_->PassUndoToWindow();
}

namespace {

session::ChangeKind KindOf(CoordList list, session::ChangeKind support, session::ChangeKind hinge)
{
    return list == CoordList::Supports ? support : hinge;
}

} // namespace

void GeometryPage::SetNewItem(CoordList list)
{
    CoordinatePanel& p = PanelOf(list);
    const model::TaskDocument& doc = context_.Session.Document;
    p.Field->selectAll();
    try {
        const int x = editing::LengthValueToMM(p.Field->TakeValue(), doc.Units);
        std::size_t index = 0;
        const session::ChangeOutcome outcome = session::ApplyChange(
            context_.Session,
            {KindOf(list, session::ChangeKind::AddSupport, session::ChangeKind::AddHinge),
             [&](session::TaskState& state) {
                 const editing::ItemEdit edit = editing::AddSupportOrHinge(state.Document, list, x);
                 index = edit.Index;
                 return edit.Error;
             }},
            context_.Messages);
        if (!outcome.Accepted) {
            context_.Messages.ConSError(outcome.Error);
        } else {
            p.List->setCurrentIndex(p.Model->index(static_cast<int>(index)));
            p.Field->PassUndoToWindow();
        }
    } catch (const Error& error) {
        context_.Messages.ConSError(error.what());
    }
    p.Field->setFocus();
}

int GeometryPage::SelectedRow(CoordList list)
{
    const QModelIndexList selected = PanelOf(list).List->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void GeometryPage::EditItem(CoordList list)
{
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    const model::TaskDocument& doc = context_.Session.Document;
    const std::string old = editing::ItemsOf(doc, list)[static_cast<std::size_t>(row)];
    const std::optional<std::string> typed =
        InputBox(Txt(65052), Txt(65053) + doc.Units.LengthUnit.Name, old);
    if (!typed)
        return;
    CoordinatePanel& p = PanelOf(list);
    std::optional<std::string> notANumber;
    std::size_t index = static_cast<std::size_t>(row);
    const session::ChangeOutcome outcome = session::ApplyChange(
        context_.Session,
        {KindOf(list, session::ChangeKind::EditSupport, session::ChangeKind::EditHinge),
         [&](session::TaskState& state) {
             try {
                 const editing::ItemEdit edit =
                     editing::EditSupportOrHinge(state.Document, list, static_cast<std::size_t>(row), *typed);
                 index = edit.Index;
                 return edit.Error;
             } catch (const Error& error) {
                 notANumber = error.what();
                 return *notANumber;
             }
         }},
        context_.Messages);
    if (notANumber) {
        // A text that is no number is no refusal of the command: the program's error box.
        context_.MessageBox.MsgBox(*notANumber, context_.Session.State.AppName,
                                   state::mb::OK | state::mb::ICONERROR);
        return;
    }
    p.List->setCurrentIndex(p.Model->index(static_cast<int>(index)));
    if (!outcome.Accepted)
        context_.Messages.ConSError(outcome.Error);
}

void GeometryPage::DeleteItem(CoordList list)
{
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    (void)session::ApplyChange(context_.Session,
                              {KindOf(list, session::ChangeKind::DeleteSupport, session::ChangeKind::DeleteHinge),
                               [list, row](session::TaskState& state) {
                                   editing::ItemsOf(state.Document, list).Remove(static_cast<std::size_t>(row));
                                   return std::string();
                               }},
                              context_.Messages);
}

void GeometryPage::ClearItems(CoordList list)
{
    if (editing::ItemsOf(context_.Session.Document, list).Empty())
        return;
    const int question = list == CoordList::Supports ? 65042 : 65043;
    if (context_.MessageBox.MsgBox(Txt(question), context_.Session.State.AppName, 292) != state::IDYES)
        return;
    (void)session::ApplyChange(context_.Session,
                              {KindOf(list, session::ChangeKind::ClearSupports, session::ChangeKind::ClearHinges),
                               [list](session::TaskState& state) {
                                   editing::ItemsOf(state.Document, list).Clear();
                                   return std::string();
                               }},
                              context_.Messages);
}

void GeometryPage::NewExecute(const std::function<bool()>& askToSave)
{
    session::Session& session = context_.Session;
    const model::TaskDocument& doc = session.Document;
    const std::string unit = doc.Units.LengthUnit.Name;
    const std::optional<std::string> typed =
        InputBox(Txt(65086), model::Format(Txt(65087), {unit}), model::MMToStr(doc.L, doc.Units));
    if (!typed)
        return;
    model::TaskDocument fresh = doc;
    const std::string error = editing::StartNewTask(fresh, *typed);
    fresh.Code = session.Options.DefaultCode;
    if (!error.empty()) {
        context_.Messages.ConSError(error);
        return;
    }
    if (!askToSave())
        return;
    context_.Messages.ConS(model::Format(Txt(65056), {model::MMToStr(fresh.L, fresh.Units), unit}),
                           state::TextStyle::Bold);
    session.State.DataFileName = "none";
    (void)session::ApplyChange(session,
                              {session::ChangeKind::NewTask,
                               [&fresh](session::TaskState& state) {
                                   state.Document = std::move(fresh);
                                   return std::string();
                               }},
                              context_.Messages);
}

std::optional<std::string> GeometryPage::InputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial)
{
    QInputDialog box(this);
    box.setObjectName("InputBox");
    box.setWindowTitle(Q(caption));
    box.setLabelText(Q(prompt).replace("\r\n", "\n"));
    box.setTextValue(Q(initial));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue().toStdString();
}

} // namespace kolvar::ui
