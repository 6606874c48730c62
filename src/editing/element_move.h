#pragma once

#include "model/task_document.h"

#include <cstddef>
#include <string>

// Moving a support, hinge, point force or point moment to a new coordinate (a drag on the
// scheme or an arrow key): the rule of one MoveElement change.
namespace kolvar::editing {

enum class MovedElement { Support, Hinge, Load };

// Moves item `index` of the supports or hinges, or load row `index`, to x mm. A support or
// hinge is checked like a new one (CheckNewCoord against its own list) and the list stays
// sorted; a load's start is held to 0 … L. Returns the refusal, or an empty text; a move to
// the element's present coordinate leaves the document as it is.
std::string MoveElementTo(model::TaskDocument& doc, MovedElement what, std::size_t index, int x);

} // namespace kolvar::editing
