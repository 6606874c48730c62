#pragma once

#include "session/change_kinds.h"
#include "ui/page_context.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <span>
#include <string>

class QBoxLayout;
class QPushButton;
class QTreeWidget;

namespace kolvar::editing {
template <class T>
struct Checked;
} // namespace kolvar::editing

namespace kolvar::ui {

class TCalculatorCombo;

// Runs a dialog modally and returns its result code. The main window uses exec(); tests
// pass their own run that fills the fields and presses the buttons, so nothing blocks.
using ModalRun = std::function<int(QDialog&)>;
int ExecModal(QDialog& dialog);

// The help pages beside the program, as the dialogs open them.
std::filesystem::path HelpFolderOf(const session::Session& session);

// A read-only reference tree without a header; long lines scroll sideways.
QTreeWidget* ReferenceTree(QWidget* parent, const char* name);
// The tree again from numbered outline texts, fully expanded.
void FillReferenceTree(QTreeWidget& tree, std::span<const int> numbers);

// What the four parameter dialogs share: the buttons "&Принять", "&Отменить" and the help
// button, Escape closing the dialog even from a calculator field, and the check that keeps
// the dialog open when "&Принять" finds a value it refuses.
class ParameterDialog : public QDialog {
    Q_OBJECT

public:
    QPushButton* OkButton() const { return btOK_; }
    QPushButton* CancelButton() const { return btCancel_; }
    QPushButton* HelpButton() const { return btHelp_; }

    // "&Принять": closes with Accepted only when the values pass their checks.
    void accept() override;

protected:
    ParameterDialog(PageContext context, std::filesystem::path helpFolder, std::string helpTopic,
                    const QString& helpCaption, QWidget* parent);

    // Reads and checks the fields; false keeps the dialog open. The refusal has been shown.
    virtual bool CheckValues() = 0;

    // A calculator field named `name`, "%1.6g", whose entry selects its text.
    TCalculatorCombo* AddField(const char* name, const QString& hint);
    // The label and the field at the left of a row.
    QBoxLayout* FieldRow(const QString& label, TCalculatorCombo* field);
    // The reference-tree dialogs open at their first size and shrink down to 305 × 305.
    void MakeSizeable(int width, int height);
    // The button row, "&Принять" first; `extra` goes between it and "&Отменить".
    QBoxLayout* ButtonRow(QPushButton* extra = nullptr);
    // A refused value: a message box with the error icon and the program's name.
    void Refuse(const std::string& text);
    // An accepted value goes to `value`; a refused one is shown. True when accepted.
    template <class T>
    bool Take(const editing::Checked<T>& checked, T& value)
    {
        if (!checked.Value) {
            Refuse(checked.Error);
            return false;
        }
        value = *checked.Value;
        return true;
    }

    PageContext& Context() { return context_; }

private:
    PageContext context_;
    std::filesystem::path helpFolder_;
    std::string helpTopic_;
    QPushButton* btOK_;
    QPushButton* btCancel_;
    QPushButton* btHelp_;
};

// The one dialog of type Form under `parent` (not null), made on first use and kept, as the
// dialogs are created once: the user section keeps what was typed last.
template <class Form>
Form& DialogOf(PageContext& context, QWidget* parent)
{
    Form* form = parent->findChild<Form*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new Form(context, HelpFolderOf(context.Session), parent);
    return *form;
}

// Hands the edit of one document value to the change point.
void StoreParameter(PageContext& context, session::ChangeKind kind,
                    const std::function<void(model::TaskDocument&)>& store);

// The command of a dialog that edits one value of the document: the dialog opens with the
// value, and "&Принять" hands what it accepted to the change point. True when accepted.
template <class Form, class T>
bool EditParameter(PageContext& context, QWidget* parent, const ModalRun& run,
                   T model::TaskDocument::*member, session::ChangeKind kind)
{
    Form& form = DialogOf<Form>(context, parent);
    form.Open(context.Session.Document.*member);
    if (run(form) != QDialog::Accepted)
        return false;
    const T value = form.Value();
    StoreParameter(context, kind, [member, &value](model::TaskDocument& document) { document.*member = value; });
    return true;
}

} // namespace kolvar::ui
