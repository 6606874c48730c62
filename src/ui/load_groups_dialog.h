#pragma once

#include "model/task_document.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QTableWidget;

namespace kolvar::ui {

// The groups of a task as the user edits them: each row's group before the edit (0 for a new
// one), so that the loads of a deleted group can go to group 1 and the rest follow theirs.
struct EditedLoadGroups {
    std::vector<model::LoadGroup> Groups;
    std::vector<int> Origin; // per group: its number before the edit, 0 for a new group
};

// The load groups in a small table: name, live, γf, long-term fraction, span by span. Group 1
// stays permanent and cannot be deleted.
class LoadGroupsDialog final : public QDialog {
public:
    explicit LoadGroupsDialog(QWidget* parent = nullptr);

    // Shows `groups`; the edited groups when the user confirms.
    std::optional<EditedLoadGroups> Edit(const std::vector<model::LoadGroup>& groups);

    // Fills the table with `groups` (each row's origin its number).
    void Load(const std::vector<model::LoadGroup>& groups);
    // The edit as the table holds it, or the text of the first field that does not read.
    std::optional<EditedLoadGroups> Read(std::string& error) const;
    void AddLiveGroup();
    void DeleteGroup(int row);
    QTableWidget* Table() const { return table_; }

private:
    void AddRow(const model::LoadGroup& group, int origin);

    QTableWidget* table_ = nullptr;
};

// The group choice of a load: the groups of `document`, `group` selected; hidden (with its
// `label`) for a task without groups.
void FillGroupChoice(QComboBox& choice, QWidget& label, const model::TaskDocument& document, int group);
// The chosen group number, `fallback` when nothing is chosen.
int ChosenGroup(const QComboBox& choice, int fallback);

// The rule of the change that installs `edited`: the groups, and every load row's group
// renumbered (rows of a deleted group go to group 1). Empty, or why the groups cannot be used.
std::string ApplyEditedGroups(model::TaskDocument& document, const EditedLoadGroups& edited);

} // namespace kolvar::ui
