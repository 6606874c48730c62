/*
 * Tests MoveElementTo, which moves the indexed support, hinge or load start of a task document to
 * a new coordinate and returns an error text, empty when the move is accepted. Supports and hinges
 * are checked only against their own list and kept sorted. A load start is clamped onto the
 * girder, and an index past the list throws Error.
 */
#include "editing/element_move.h"

#include "girder.h"
#include "model/texts.h"
#include "model/error.h"

#include <gtest/gtest.h>

namespace kolvar::editing {
namespace {

using model::Txt;
using testing::Girder;

// 6 m girder, supports at 2 and 4 m, a hinge at 3 m, a force at 1 m.
Girder Sample()
{
    return std::move(Girder(6000, testing::Hg, testing::Hg).Support(2000).Support(4000).Hinge(3000).Force(1000, 5));
}

// Formats millimetres in the default display units, the form the lists hold, so expected items can
// be written as numbers.
std::string Mm(int x) { return model::MMToStr(x, model::DisplayUnits{}); }

TEST(ElementMove, SupportsAndHingesAreCheckedAgainstTheirOwnList)
{
    struct Case {
        MovedElement what;
        std::size_t index;
        int x;
        std::string error;                // empty: accepted
        std::vector<std::string> supports; // after
        std::vector<std::string> hinges;
    };
    // Moving support 0 from 2000 to 5000 puts it after the one at 4000. A refused move leaves both
    // lists as they were, and "?" accepts any non-empty error.
    const Case cases[] = {
        {MovedElement::Support, 0, 5000, "", {Mm(4000), Mm(5000)}, {Mm(3000)}},
        {MovedElement::Support, 0, 2500, "", {Mm(2500), Mm(4000)}, {Mm(3000)}},
        {MovedElement::Support, 0, 4000, Txt(65047), {Mm(2000), Mm(4000)}, {Mm(3000)}},
        {MovedElement::Support, 1, 0, Txt(65044) + Txt(65045), {Mm(2000), Mm(4000)}, {Mm(3000)}},
        {MovedElement::Support, 1, 6000, "?", {Mm(2000), Mm(4000)}, {Mm(3000)}},
        // A hinge may stand on a support.
        {MovedElement::Hinge, 0, 2000, "", {Mm(2000), Mm(4000)}, {Mm(2000)}},
        {MovedElement::Support, 0, 3000, "", {Mm(3000), Mm(4000)}, {Mm(3000)}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh sample, so moves never add up.
        Girder g = Sample();
        model::TaskDocument& doc = g.Doc();
        const std::string error = MoveElementTo(doc, c.what, c.index, c.x);
        if (c.error == "?")
            EXPECT_FALSE(error.empty()) << c.x;
        else
            EXPECT_EQ(error, c.error) << c.x;
        EXPECT_EQ(doc.Supports.Items(), c.supports) << c.x;
        EXPECT_EQ(doc.Hinges.Items(), c.hinges) << c.x;
    }
}

TEST(ElementMove, AMoveToThePresentCoordinateChangesNothing)
{
    Girder g = Sample();
    const model::TaskDocument before = g.Doc();
    EXPECT_EQ(MoveElementTo(g.Doc(), MovedElement::Support, 1, 4000), "");
    EXPECT_EQ(MoveElementTo(g.Doc(), MovedElement::Hinge, 0, 3000), "");
    EXPECT_EQ(MoveElementTo(g.Doc(), MovedElement::Load, 0, 1000), "");
    EXPECT_TRUE(g.Doc() == before);
}

TEST(ElementMove, ALoadStartIsHeldOnTheGirder)
{
    // 9000 lies past L = 6000 and -300 lies before 0, so both are brought to the nearest end,
    // while the value caption stays 5.
    for (const auto& [x, expected] : {std::pair{2500, 2500}, std::pair{9000, 6000}, std::pair{-300, 0}}) {
        Girder g = Sample();
        EXPECT_EQ(MoveElementTo(g.Doc(), MovedElement::Load, 0, x), "");
        EXPECT_EQ(g.Doc().LoadRows[0].SubItems[0], Mm(expected));
        EXPECT_EQ(g.Doc().LoadRows[0].Caption, "5");
    }
}

TEST(ElementMove, AnElementThatIsNotThereIsAnError)
{
    Girder g = Sample();
    EXPECT_THROW((void)MoveElementTo(g.Doc(), MovedElement::Support, 2, 1000), Error);
    EXPECT_THROW((void)MoveElementTo(g.Doc(), MovedElement::Load, 1, 1000), Error);
}

} // namespace
} // namespace kolvar::editing
