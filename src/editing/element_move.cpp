/*
 * Moves a load row's start, or a support or hinge, to a coordinate in mm and writes it back as
 * text in the document's units.
 */
#include "editing/element_move.h"

#include "editing/geometry.h"
#include "model/error.h"

#include <algorithm>

namespace kolvar::editing {

std::string MoveElementTo(model::TaskDocument& doc, MovedElement what, std::size_t index, int x)
{
    if (what == MovedElement::Load) {
        if (index >= doc.LoadRows.size() || doc.LoadRows[index].SubItems.empty())
            throw Error("no such load");
        // max(L, 0) keeps the clamp's upper bound from falling below its lower one; only the start
        // in SubItems[0] moves.
        const std::string text = model::MMToStr(std::clamp(x, 0, std::max(doc.L, 0)), doc.Units);
        doc.LoadRows[index].SubItems[0] = text;
        return {};
    }
    const CoordList list = what == MovedElement::Support ? CoordList::Supports : CoordList::Hinges;
    model::SortedTextList& items = ItemsOf(doc, list);
    if (index >= items.Items().size())
        throw Error("no such item");
    const std::string text = model::MMToStr(x, doc.Units);
    // Without this early return, CheckNewCoord would find the element's own text in the list and
    // refuse it as a duplicate.
    if (items[index] == text)
        return {};
    std::string refusal = CheckNewCoord(doc, x, list);
    if (refusal.empty())
        (void)items.Replace(index, text);
    return refusal;
}

} // namespace kolvar::editing
