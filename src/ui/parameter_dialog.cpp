#include "ui/parameter_dialog.h"

#include "session/task_changes.h"
#include "editing/parameters.h"
#include "state/message_box.h"
#include "ui/calculator_edit.h"
#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace kolvar::ui {

namespace {

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoDefault(false);
    return button;
}

} // namespace

int ExecModal(QDialog& dialog) { return dialog.exec(); }

std::filesystem::path HelpFolderOf(const session::Session& session)
{
    return std::filesystem::path(session.State.AppDir) / "help";
}

QTreeWidget* ReferenceTree(QWidget* parent, const char* name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    return tree;
}

void FillReferenceTree(QTreeWidget& tree, std::span<const int> numbers)
{
    tree.clear();
    // parents[d] is the last node of depth d; a line deeper than one level below it hangs
    // under the deepest node there is.
    std::vector<QTreeWidgetItem*> parents;
    for (const editing::OutlineNode& node : editing::ReadOutline(numbers)) {
        const auto depth = std::min(static_cast<std::size_t>(node.Depth), parents.size());
        const QStringList text{QString::fromStdString(node.Text)};
        auto* item = depth == 0 ? new QTreeWidgetItem(&tree, text) : new QTreeWidgetItem(parents[depth - 1], text);
        parents.resize(depth);
        parents.push_back(item);
    }
    tree.expandAll();
}

void StoreParameter(PageContext& context, session::ChangeKind kind,
                    const std::function<void(model::TaskDocument&)>& store)
{
    (void)session::ApplyChange(context.Session,
                              {kind,
                               [&store](session::TaskState& state) {
                                   store(state.Document);
                                   return std::string();
                               }},
                              context.Messages);
}

ParameterDialog::ParameterDialog(PageContext context, std::filesystem::path helpFolder,
                                 std::string helpTopic, const QString& helpCaption, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), helpFolder_(std::move(helpFolder)),
      helpTopic_(std::move(helpTopic)),
      btOK_(DialogButton(this, "btOK", "&Принять", "Принять значения и закрыть окно")),
      btCancel_(DialogButton(this, "btCancel", "&Отменить", "Вернуться без изменения значений")),
      btHelp_(DialogButton(this, "btHelp", helpCaption, "Вызов справки по текущему окну"))
{
    setModal(true);
    btOK_->setDefault(true);
    connect(btOK_, &QPushButton::clicked, this, &ParameterDialog::accept);
    connect(btCancel_, &QPushButton::clicked, this, &ParameterDialog::reject);
    connect(btHelp_, &QPushButton::clicked, this,
            [this] { HelpWindow::ShowTopic(this, helpFolder_, helpTopic_); });
}

void ParameterDialog::accept()
{
    if (CheckValues())
        QDialog::accept();
}

TCalculatorCombo* ParameterDialog::AddField(const char* name, const QString& hint)
{
    auto* field = new TCalculatorCombo(this);
    field->setObjectName(name);
    field->SetTextFormat("%1.6g");
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    field->setToolTip(hint);
    field->setStatusTip(hint);
    connect(field, &TCalculatorEdit::Entered, field, &QLineEdit::selectAll);
    CloseDialogOnEscape(*this, *field);
    return field;
}

QBoxLayout* ParameterDialog::FieldRow(const QString& label, TCalculatorCombo* field)
{
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(field);
    row->addStretch();
    return row;
}

void ParameterDialog::MakeSizeable(int width, int height)
{
    setSizeGripEnabled(true);
    resize(width, height);
    setMinimumSize(305, 305);
}

QBoxLayout* ParameterDialog::ButtonRow(QPushButton* extra)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btOK_);
    if (extra)
        row->addWidget(extra);
    row->addWidget(btCancel_);
    row->addWidget(btHelp_);
    return row;
}

void ParameterDialog::Refuse(const std::string& text)
{
    context_.MessageBox.MsgBox(text, context_.Session.State.AppName, state::mb::OK | state::mb::ICONERROR);
}

} // namespace kolvar::ui
