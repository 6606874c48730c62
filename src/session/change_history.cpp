/*
 * Keeps undo and redo as stacks of whole task states, each tagged with the id of the state it
 * holds. Moving either way pushes the current state onto the opposite stack under the current id
 * and adopts the id of the entry taken.
 */
#include "session/change_history.h"

namespace kolvar::session {

void ChangeHistory::Record(ChangeKind kind, TaskState before)
{
    // The replaced state keeps its id and the new one gets a fresh id, so even a change that
    // reproduces the saved state counts as unsaved.
    undo_.push_back({kind, std::move(before), currentId_});
    redo_.clear();
    currentId_ = nextId_++;
}

std::optional<ChangeHistory::Entry> ChangeHistory::TakeUndo(TaskState current)
{
    if (undo_.empty())
        return std::nullopt;
    Entry entry = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({entry.Kind, std::move(current), currentId_});
    currentId_ = entry.Id;
    return entry;
}

std::optional<ChangeHistory::Entry> ChangeHistory::TakeRedo(TaskState current)
{
    if (redo_.empty())
        return std::nullopt;
    Entry entry = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({entry.Kind, std::move(current), currentId_});
    currentId_ = entry.Id;
    return entry;
}

void ChangeHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    // The fresh id is marked saved at once, so a new history starts unchanged.
    currentId_ = nextId_++;
    savedId_ = currentId_;
}

std::optional<ChangeKind> ChangeHistory::UndoKind() const
{
    if (undo_.empty())
        return std::nullopt;
    return undo_.back().Kind;
}

std::optional<ChangeKind> ChangeHistory::RedoKind() const
{
    if (redo_.empty())
        return std::nullopt;
    return redo_.back().Kind;
}

} // namespace kolvar::session
