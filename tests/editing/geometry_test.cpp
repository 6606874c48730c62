/*
 * Tests the geometry edits of a task document. These cover checking a new support or hinge
 * coordinate, adding and editing them from typed or millimetre values, the count limit they share,
 * changing the girder length and starting a new task. Length changes come in two steps:
 * PlanLengthChange only counts what would fall off and builds the question without touching the
 * document, and ApplyLengthChange then cuts it. Refused edits leave the document equal to before,
 * which the tests check against an untouched copy.
 */
#include "editing/geometry.h"

#include "girder.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/number_text.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kolvar::editing {
namespace {

using model::LoadKind;
using model::LoadRow;
using testing::Fr;
using testing::Fx;
using testing::Girder;
using testing::Hg;
using testing::Sep;
using Items = std::vector<std::string>;

// These are the expected refusal texts; kAtEnd carries L formatted in the task's units.
constexpr const char* kNotPositive = "Координата не может быть <= 0";
constexpr const char* kAtEnd = "Координата не может быть >= L 6 m";
constexpr const char* kExists = "Элемент существует!";

// L = 6 m, a support at 2 m and a hinge at 3 m.
model::TaskDocument TwoSpans()
{
    return Girder(6000, Hg, Hg).Support(2000).Hinge(3000).Doc();
}

struct CoordCase {
    const char* name;
    int x;
    CoordList list;
    const char* error;
};

class GeometryCheckNewCoord : public ::testing::TestWithParam<CoordCase> {};

TEST_P(GeometryCheckNewCoord, Error)
{
    const CoordCase& c = GetParam();
    // Accepted coordinates satisfy 0 < x < L. A duplicate counts only within the same list, so a
    // hinge may share a support's place and the reverse.
    EXPECT_EQ(CheckNewCoord(TwoSpans(), c.x, c.list), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryCheckNewCoord,
    ::testing::Values(CoordCase{"Inside", 4500, CoordList::Supports, ""},
                      CoordCase{"JustBeforeTheEnd", 5999, CoordList::Hinges, ""},
                      CoordCase{"AtTheStart", 0, CoordList::Supports, kNotPositive},
                      CoordCase{"LeftOfTheStart", -1, CoordList::Hinges, kNotPositive},
                      CoordCase{"AtTheEnd", 6000, CoordList::Supports, kAtEnd},
                      CoordCase{"PastTheEnd", 9000, CoordList::Hinges, kAtEnd},
                      CoordCase{"SecondSupportAtASupport", 2000, CoordList::Supports, kExists},
                      CoordCase{"SecondHingeAtAHinge", 3000, CoordList::Hinges, kExists},
                      CoordCase{"HingeAtASupport", 2000, CoordList::Hinges, ""},
                      CoordCase{"SupportAtAHinge", 3000, CoordList::Supports, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed texts pass through four decimals and whole millimetres before the check.
struct TypedCase {
    const char* name;
    const char* typed; // with a decimal comma; run under both separators
    const char* error;
    Items supports;    // afterwards, in the separator in force
};

class GeometryTypedSupport : public testing::UnderBothSeparators {};

TEST_P(GeometryTypedSupport, AddedOrRefused)
{
    // Worked through the rounding: 5,9999 m is 5999.9 mm and becomes 6000, the end, and 0,0004 m
    // is 0.4 mm and becomes 0. 1,23456 m keeps four decimals as 1,2346, that is 1234.6 mm, and
    // lands on 1235, sorted before the support at 2.
    const TypedCase cases[] = {
        {"RoundsUpToTheEnd", "5,9999", kAtEnd, {"2"}},
        {"AtTheEnd", "6", kAtEnd, {"2"}},
        {"RoundsDownToZero", "0,0004", kNotPositive, {"2"}},
        {"ExistingWithDecimals", "2,0", kExists, {"2"}},
        {"LastMillimetre", "5,999", "", {"2", Sep("5,999")}},
        {"FractionsOfAMillimetreDropped", "1,23456", "", {Sep("1,235"), "2"}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        model::TaskDocument doc = TwoSpans();
        // Sep turns the decimal comma into the separator in force before LengthTextToMM reads the
        // text in the document's units.
        const ItemEdit edit = AddSupportOrHinge(doc, CoordList::Supports, LengthTextToMM(Sep(c.typed), doc.Units));
        EXPECT_EQ(edit.Error, c.error);
        EXPECT_EQ(edit.Changed, edit.Error.empty());
        EXPECT_EQ(doc.Supports.Items(), c.supports);
        EXPECT_EQ(doc.Hinges.Items(), Items{"3"});
    }
}

KOLVAR_UNDER_BOTH_SEPARATORS(GeometryTypedSupport);

TEST(GeometryLimits, SupportsAndHingesTogetherStopAtTheLimit)
{
    // One short of the limit: 998 supports and a hinge; one more may come, then no more.
    Girder girder(2000000, Hg, Hg);
    // Adds kMaxSupportsAndHinges - 2 supports at 1 m steps; the 2000 m girder leaves room for all
    // of them.
    for (int i = 1; i < model::kMaxSupportsAndHinges - 1; ++i)
        girder.Support(i * 1000);
    girder.Hinge(1500);
    model::TaskDocument doc = girder.Doc();
    const ItemEdit last = AddSupportOrHinge(doc, CoordList::Hinges, 2500);
    EXPECT_TRUE(last.Changed) << last.Error;
    EXPECT_EQ(doc.Supports.Count() + doc.Hinges.Count(), static_cast<std::size_t>(model::kMaxSupportsAndHinges));

    const model::TaskDocument full = doc;
    for (const CoordList list : {CoordList::Supports, CoordList::Hinges}) {
        // 1999500 is inside the girder and free in both lists, so the refusal comes from the
        // shared count alone.
        const ItemEdit refused = AddSupportOrHinge(doc, list, 1999500);
        EXPECT_FALSE(refused.Changed);
        EXPECT_EQ(refused.Error, model::Format(model::Txt(65400), {model::kMaxSupportsAndHinges}));
        EXPECT_EQ(doc, full);
    }
}

TEST(GeometryEdit, SameTextChangesNothing)
{
    model::TaskDocument doc = TwoSpans();
    // The typed text equals the item's present text, so nothing is changed and no error is given.
    const ItemEdit edit = EditSupportOrHinge(doc, CoordList::Supports, 0, "2");
    EXPECT_FALSE(edit.Changed);
    EXPECT_EQ(edit.Error, "");
    EXPECT_EQ(doc, TwoSpans());
}

TEST(GeometryEdit, RefusalsLeaveTheListAlone)
{
    // 2.0 names the support's own 2000 mm, yet unlike the text "2" above it is refused as an
    // existing element.
    const struct {
        const char* typed;
        const char* error;
    } cases[] = {{"2.0", kExists}, {"6", kAtEnd}, {"-1", kNotPositive}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        model::TaskDocument doc = TwoSpans();
        const ItemEdit edit = EditSupportOrHinge(doc, CoordList::Supports, 0, c.typed);
        EXPECT_EQ(edit.Error, c.error);
        EXPECT_FALSE(edit.Changed);
        EXPECT_EQ(doc, TwoSpans());
    }
}

TEST(GeometryEdit, MovedItemTakesItsSortedPlace)
{
    model::TaskDocument doc = Girder(6000, Hg, Hg).Hinge(1000).Hinge(2000).Support(1000).Doc();
    // Hinge 0 at 1000 moves to 4500, past the one at 2000, so it ends up at index 1 and Index
    // reports that place; the support at 1000 is untouched.
    const ItemEdit edit = EditSupportOrHinge(doc, CoordList::Hinges, 0, "4.5");
    EXPECT_TRUE(edit.Changed);
    EXPECT_EQ(edit.Index, 1u);
    EXPECT_EQ(doc.Hinges.Items(), (Items{"2", model::MMToStr(4500, doc.Units)}));
    EXPECT_EQ(doc.Supports.Items(), Items{"1"});
}

TEST(GeometryEdit, TextThatIsNoNumberThrowsWithNothingChanged)
{
    model::TaskDocument doc = TwoSpans();
    // Unparsable text throws rather than returning an error text, and the document is left as it
    // was.
    EXPECT_THROW((void)EditSupportOrHinge(doc, CoordList::Hinges, 0, "abc"), Error);
    EXPECT_EQ(doc, TwoSpans());
}

// 6 m shortened to 4 m: what stays, what is shortened, what falls off.
Girder ToBeShortened()
{
    // At the new length of 4000, the support at 4000 falls off because a support must lie below L,
    // while the force at 4000 stays. The hinge at 5000 goes and the one at 3999 stays.
    return Girder(6000, Fx, Hg)
        .Support(2000)
        .Support(4000)
        .Hinge(3999)
        .Hinge(5000)
        .Uniform(3000, 5000, -2)     // shortened to end at 4 m
        .Uniform(4000, 6000, -1)     // starts at the new end: removed
        .Force(4000, -10)            // a point load at the new end stays
        .Force(5000, -10)            // removed
        .Moment(4500, 3)             // removed
        .Trapezoid(0, 6000, -1, -3)  // shortened, values kept
        .Uniform(1000, 2000, -4);    // untouched
}

TEST(GeometryLengthChange, ShorteningCountsAndAsks)
{
    const model::TaskDocument doc = ToBeShortened().Doc();
    const LengthChange change = PlanLengthChange(doc, 4000);
    EXPECT_EQ(change.Error, "");
    // Three loads (the uniform load from 4 m, the force at 5 m and the moment), one support and
    // one hinge are counted. The question uses these counts and both lengths in the task's units.
    EXPECT_EQ(change.Cut.Loads, 3);
    EXPECT_EQ(change.Cut.Supports, 1);
    EXPECT_EQ(change.Cut.Hinges, 1);
    EXPECT_EQ(change.Question,
              "Будет произведено изменение длины балки\r\nс 6 m до 4 m\r\nпутём усечения её правой "
              "части.\r\n\r\n3 нагрузок, 1 промежуточных опор\r\nи 1 шарниров\r\nне попадает на "
              "новую балку!\r\n\r\nУдалить эти нагрузки, опоры и шарниры?");
    EXPECT_EQ(doc, ToBeShortened().Doc());
}

TEST(GeometryLengthChange, ShorteningCutsTheRightPart)
{
    model::TaskDocument doc = ToBeShortened().Doc();
    ApplyLengthChange(doc, 4000);
    EXPECT_EQ(doc.L, 4000);
    EXPECT_EQ(doc.Supports.Items(), Items{"2"});
    EXPECT_EQ(doc.Hinges.Items(), Items{model::MMToStr(3999, doc.Units)});
    // Removed rows are dropped and the rest keep their order. The shortened uniform and trapezoid
    // loads now end at 4, while their captions keep the values.
    const std::vector<LoadRow> rows = {
        {2, "-2", {"3", "4"}},
        {0, "-10", {"4", "-"}},
        {3, "-1 : -3", {"0", "4"}},
        {2, "-4", {"1", "2"}},
    };
    EXPECT_EQ(doc.LoadRows, rows);
}

TEST(GeometryLengthChange, LongerOrCuttingNothingAsksNothing)
{
    const model::TaskDocument doc = ToBeShortened().Doc();
    // 6000 is the present length and 9000 is longer, so nothing falls off and no question is
    // asked; applying the longer length changes L alone.
    for (const int a : {6000, 9000}) {
        const LengthChange change = PlanLengthChange(doc, a);
        EXPECT_EQ(change.Error, "");
        EXPECT_EQ(change.Cut.Total(), 0);
        EXPECT_EQ(change.Question, "");
    }
    model::TaskDocument longer = doc;
    ApplyLengthChange(longer, 9000);
    model::TaskDocument expected = doc;
    expected.L = 9000;
    EXPECT_EQ(longer, expected);
}

// The limits' message is built from the numbered texts, so it follows the interface
// language; the limit is a length text of the display unit.
class GeometryCheckLength : public testing::UnderBothSeparators {
protected:
    // Returns display units with the named length unit and every other setting at its default.
    static model::DisplayUnits Units(const char* length)
    {
        model::DisplayUnits units;
        units.LengthUnit = model::LengthUnitNamed(length);
        return units;
    }
};

TEST_P(GeometryCheckLength, LimitsInTheUnitOfTheTask)
{
    const model::DisplayUnits m = Units("m");
    // The shortest length is 3 mm and the longest 10000001 mm. 0,0025 m also comes out below 3 mm,
    // and each message shows the limit in the unit asked for.
    EXPECT_EQ(CheckLength(2, m), Sep("Длина балки не может быть меньше 0,003 m..."));
    EXPECT_EQ(CheckLength(LengthTextToMM(Sep("0,0025"), m), m), Sep("Длина балки не может быть меньше 0,003 m..."));
    EXPECT_EQ(CheckLength(3, m), "");
    EXPECT_EQ(CheckLength(10000001, m), "");
    EXPECT_EQ(CheckLength(LengthTextToMM(Sep("10000,002"), m), m), Sep("Длина балки больше 10000,001 m..."));
    EXPECT_EQ(CheckLength(1, Units("mm")), "Длина балки не может быть меньше 3 mm...");
}

TEST_P(GeometryCheckLength, MessageComesFromTheNumberedTexts)
{
    const std::map<int, std::string> english{
        {65211, "Girder length "}, {65212, "cannot be less than "}, {65213, "cannot be greater than "}};
    model::SetTextLookup([&](int number) -> std::optional<std::string> {
        const auto it = english.find(number);
        return it == english.end() ? std::nullopt : std::optional(it->second);
    });
    const model::DisplayUnits m = Units("m");
    const std::string tooShort = CheckLength(2, m);
    const std::string tooLong = CheckLength(10000002, m);
    // The lookup is cleared right after the two calls, before any expectation, so later tests get
    // the built-in texts again.
    model::ClearTextLookup();
    EXPECT_EQ(tooShort, Sep("Girder length cannot be less than 0,003 m..."));
    EXPECT_EQ(tooLong, Sep("Girder length cannot be greater than 10000,001 m..."));
}

KOLVAR_UNDER_BOTH_SEPARATORS(GeometryCheckLength);

TEST(GeometryLengthChange, RefusedLengths)
{
    const model::TaskDocument doc = ToBeShortened().Doc();
    // This test is not run under both separators, so the comma is fixed here for the expected
    // texts.
    model::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(PlanLengthChange(doc, 2).Error, "Длина балки не может быть меньше 0,003 m...");
    EXPECT_EQ(PlanLengthChange(doc, 10000002).Error, "Длина балки больше 10000,001 m...");
    EXPECT_EQ(PlanLengthChange(doc, 10000001).Error, "");
}

TEST(GeometryLengthChange, UnreadableCoordinateIsAnErrorNotACut)
{
    model::TaskDocument doc = ToBeShortened().Doc();
    // Row 1 is the uniform load from 4000 to 6000. With its start unreadable, planning returns the
    // not-a-number message instead of counting a cut, and applying throws with the document
    // unchanged.
    doc.LoadRows[1].SubItems[0] = "x";
    const LengthChange change = PlanLengthChange(doc, 4000);
    EXPECT_EQ(change.Error, model::NotANumberMessage("x"));
    EXPECT_EQ(change.Question, "");
    const model::TaskDocument before = doc;
    EXPECT_THROW(ApplyLengthChange(doc, 4000), Error);
    EXPECT_EQ(doc, before);
}

TEST(GeometryNewTask, ResetsTheGeometryAndLoadsOnly)
{
    model::TaskDocument doc = ToBeShortened().SelfWeight().Doc();
    doc.RightFixingIndex = static_cast<int>(Fr);
    doc.E = 200000;
    // Only geometry and loads are reset. The length 12500 comes from the text, both ends return to
    // Hg, and the lists and self weight are cleared, while E and the section stay.
    EXPECT_EQ(StartNewTask(doc, "12.5"), "");
    EXPECT_EQ(doc.L, 12500);
    EXPECT_EQ(doc.LeftFixing(), Hg);
    EXPECT_EQ(doc.RightFixing(), Hg);
    EXPECT_TRUE(doc.LoadRows.empty());
    EXPECT_TRUE(doc.Supports.Empty());
    EXPECT_TRUE(doc.Hinges.Empty());
    EXPECT_FALSE(doc.WeightSelf);
    EXPECT_EQ(doc.E, 200000);
    EXPECT_EQ(doc.Section, testing::TestSection());
}

TEST(GeometryNewTask, RefusedLengthChangesNothing)
{
    // Each refused text, whether unreadable or out of range, returns its message and leaves the
    // document equal to before.
    model::ScopedDecimalSeparator comma(',');
    const model::TaskDocument before = ToBeShortened().Doc();
    const struct {
        const char* typed;
        std::string error;
    } cases[] = {{"abc", model::NotANumberMessage("abc")},
                 {"0,0025", "Длина балки не может быть меньше 0,003 m..."},
                 {"10000,002", "Длина балки больше 10000,001 m..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        model::TaskDocument doc = before;
        EXPECT_EQ(StartNewTask(doc, c.typed), c.error);
        EXPECT_EQ(doc, before);
    }
}

} // namespace
} // namespace kolvar::editing
