#pragma once

#include "session/change_kinds.h"
#include "model/task_document.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kolvar::session {

// Everything of the session that a change of the task edits and undo restores: the task
// document and the choices of the material page that are not in it.
struct TaskState {
    model::TaskDocument Document;
    int SortamentIndex = 0; // item of the catalog list
    int SortamentRow = 1;   // row of the catalog grid, 1 for the first profile
    int SteelIndex = 1;     // item of the grade list
    long double UserRy = 0; // the user-value field of Ry, MPa
    bool operator==(const TaskState&) const = default;
};

// The undo and redo stacks, without a depth limit. Every state the task passes through gets
// an id, so the unsaved-changes flag is simply "the current id is not the saved one": undoing
// back to the state last saved or opened makes the task unchanged again.
class ChangeHistory {
public:
    struct Entry {
        ChangeKind Kind{};
        TaskState State;
        std::uint64_t Id = 0;
    };

    // A change was accepted: `before` is the state it replaced. The redo stack is dropped.
    void Record(ChangeKind kind, TaskState before);
    // The state to go back to; `current` moves onto the redo stack. None when empty.
    std::optional<Entry> TakeUndo(TaskState current);
    std::optional<Entry> TakeRedo(TaskState current);
    // A new history (new task, opened file) whose first state counts as saved.
    void Clear();
    void MarkSaved() { savedId_ = currentId_; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::optional<ChangeKind> UndoKind() const;
    std::optional<ChangeKind> RedoKind() const;
    std::size_t UndoDepth() const { return undo_.size(); }
    bool AtSavedState() const { return currentId_ == savedId_; }

private:
    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
    std::uint64_t nextId_ = 1;
    std::uint64_t currentId_ = 0;
    std::uint64_t savedId_ = 0;
};

} // namespace kolvar::session
