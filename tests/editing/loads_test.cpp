/*
 * Tests the load-editing layer against a default girder of length L. CheckLoad returns a
 * validation message, and the tests fix which message wins when several apply. NewLoadRow and
 * EditedLoadRow turn typed values into table rows, either rounded to the document format or with
 * every typed digit kept. EditorTexts reads a row back into fields, and FieldLabels names the
 * fields for each kind. Further tests feed the rows to the analysis, check the load-count limit,
 * and show DeleteLoads, ClearAllLoads and SortLoadRows reshaping the row list in place.
 */
#include "editing/loads.h"

#include "girder.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/units.h"
#include "separators.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kolvar::editing {
namespace {

using model::LoadKind;
using model::LoadRow;
using testing::Girder;
using testing::Hg;
using testing::Sep;

// These texts are compared verbatim with CheckLoad's returned string and with Error::what(), so
// they must match character for character.
constexpr const char* kZero = "Нагрузка не должна быть = 0";
constexpr const char* kTooLarge = "Недопустимое значение нагрузки";
constexpr const char* kNegative = "Привязка не должна быть < 0";
constexpr const char* kPastEnd = "Привязка не может быть > L";
constexpr const char* kEndNotAfterStart = "Конечная привязка не может быть <= начальной";

constexpr int L = 6000;

// One CheckLoad call with its expected message, which is empty when the load is accepted.
struct CheckCase {
    const char* name;
    LoadKind kind;
    int x1, x2;
    long double a, b;
    const char* message;
};

class CheckLoadTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckLoadTest, Message)
{
    const CheckCase& c = GetParam();
    // CheckLoad reports a refusal by returning its message rather than throwing.
    EXPECT_EQ(CheckLoad(c.kind, c.x1, c.x2, c.a, c.b, L), c.message);
}

// The precedence shown: a zero value beats a bad coordinate, past-end beats a negative start, and
// a reversed or empty span beats a negative one. 1e-9 still counts as zero but 2e-9 does not. Only
// large positive values are refused, and -2e10 passes. A trapezoid needs just one nonzero end.
// Point loads ignore x2 even at -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLoadTest,
    ::testing::Values(
        CheckCase{"ForceInside", LoadKind::F, 3000, 0, -10, 0, ""},
        CheckCase{"ZeroForce", LoadKind::F, 3000, 0, 0, 0, kZero},
        CheckCase{"ZeroWithinTolerance", LoadKind::M, 3000, 0, 1e-9L, 0, kZero},
        CheckCase{"JustAboveTolerance", LoadKind::M, 3000, 0, 2e-9L, 0, ""},
        CheckCase{"ZeroBeatsBadCoordinate", LoadKind::F, -1, 0, 0, 0, kZero},
        CheckCase{"TriangleFromZero", LoadKind::QTR, 0, 6000, 0, 5, ""},
        CheckCase{"TriangleToZero", LoadKind::QTR, 0, 6000, 5, 0, ""},
        CheckCase{"TrapezoidBothZero", LoadKind::QTR, 0, 6000, 0, 0, kZero},
        CheckCase{"ValueTooLarge", LoadKind::F, 3000, 0, 2e10L, 0, kTooLarge},
        CheckCase{"SecondValueTooLarge", LoadKind::QTR, 0, 6000, 1, 2e10L, kTooLarge},
        CheckCase{"LargeNegativeAccepted", LoadKind::F, 3000, 0, -2e10L, 0, ""},
        CheckCase{"ForceAtStart", LoadKind::F, 0, 0, 1, 0, ""},
        CheckCase{"ForceAtEnd", LoadKind::F, L, 0, 1, 0, ""},
        CheckCase{"ForcePastEnd", LoadKind::F, L + 1, 0, 1, 0, kPastEnd},
        CheckCase{"ForceBeforeStart", LoadKind::F, -1, 0, 1, 0, kNegative},
        CheckCase{"PointLoadIgnoresEnd", LoadKind::M, 1000, -7, 1, 0, ""},
        CheckCase{"UniformWholeSpan", LoadKind::Q, 0, L, 1, 0, ""},
        CheckCase{"BothEndsOutsideReportsOnlyPastEnd", LoadKind::Q, -1, L + 1, 1, 0, kPastEnd},
        CheckCase{"UniformEndBeforeStart", LoadKind::Q, 3000, 2000, 1, 0, kEndNotAfterStart},
        CheckCase{"UniformOfNoLength", LoadKind::QTR, 3000, 3000, 1, 2, kEndNotAfterStart},
        CheckCase{"NegativeAndReversedReportsReversed", LoadKind::Q, -1, -5, 1, 0, kEndNotAfterStart},
        CheckCase{"NegativeInOrder", LoadKind::Q, -5, -1, 1, 0, kNegative}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A typed load on the default 6 m girder in kN and m.
LoadInput Typed(LoadKind kind, long double valueN, long double begin, long double end = 0,
                long double valueK = 0)
{
    // Typed takes the second value last, but the aggregate holds it second, before the
    // coordinates.
    return {kind, valueN, valueK, begin, end};
}

// The fixture runs under both decimal separators, so every expected text passes through Sep.
class LoadRowTexts : public testing::UnderBothSeparators {
protected:
    model::TaskDocument doc = Girder(L, Hg, Hg).Doc();
};

TEST_P(LoadRowTexts, AddedRowsKeepTheFormatsDecimals)
{
    struct Case {
        const char* name;
        LoadInput input;
        LoadRow row; // texts with "," for the separator in force
    };
    // The first row field is the kind index (F 0, M 1, Q 2, QTR 3). The default format gives 1.234
    // → "1,23", 0.004 → "0" and -12.5 → "-12,5". Coordinates round to whole millimetres, so
    // 1.23456 m shows "1,235". A point load's end shows "-", and trapezoid values are joined by "
    // : ".
    const Case cases[] = {
        {"ForceRoundedToTwoDecimals", Typed(LoadKind::F, 1.234L, 2), {0, "1,23", {"2", "-"}}},
        {"TinyForceShowsZero", Typed(LoadKind::F, 0.004L, 2), {0, "0", {"2", "-"}}},
        {"NegativeForce", Typed(LoadKind::F, -12.5L, 0.5L), {0, "-12,5", {"0,5", "-"}}},
        {"CoordinateToWholeMillimetres", Typed(LoadKind::M, 3, 1.23456L), {1, "3", {"1,235", "-"}}},
        {"Uniform", Typed(LoadKind::Q, 2, 0, 6), {2, "2", {"0", "6"}}},
        {"Trapezoid", Typed(LoadKind::QTR, 0, 1, 4.5L, 5.125L), {3, "0 : 5,13", {"1", "4,5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRow expected = c.row;
        // Both the caption and the sub-items are rewritten, so the comparison holds whichever
        // separator is in force.
        expected.Caption = Sep(expected.Caption);
        for (std::string& item : expected.SubItems)
            item = Sep(item);
        EXPECT_EQ(NewLoadRow(doc, c.input), expected);
    }
}

TEST_P(LoadRowTexts, AddedRowsFollowUnitsAndFormat)
{
    // With kg, cm and "%1.3f", the value 1.2344 shows "1,234". The start 10.04 cm, which is 100.4
    // mm, rounds to whole millimetres and shows "10".
    doc.Units.ForceUnit = model::ForceUnitNamed("kg");
    doc.Units.LengthUnit = model::LengthUnitNamed("cm");
    doc.Units.fmt = "%1.3f";
    const LoadRow row = NewLoadRow(doc, Typed(LoadKind::Q, 1.2344L, 10.04L, 600));
    EXPECT_EQ(row.Caption, Sep("1,234"));
    EXPECT_EQ(row.SubItems, (std::vector<std::string>{Sep("10"), "600"}));
}

TEST_P(LoadRowTexts, EditedRowsKeepEveryTypedDigit)
{
    // Edited rows skip the format rounding, so 1.234 and 1.23456 keep all their digits. A point
    // load's end shows "--" here, where an added row shows "-".
    EXPECT_EQ(EditedLoadRow(doc, Typed(LoadKind::F, 1.234L, 1.23456L)),
              (LoadRow{0, Sep("1,234"), {Sep("1,23456"), "--"}}));
    EXPECT_EQ(EditedLoadRow(doc, Typed(LoadKind::M, -7, 6)), (LoadRow{1, "-7", {"6", "--"}}));
    EXPECT_EQ(EditedLoadRow(doc, Typed(LoadKind::QTR, 1.5L, 0.5L, 3, 2.25L)),
              (LoadRow{3, Sep("1,5 : 2,25"), {Sep("0,5"), "3"}}));
}

TEST_P(LoadRowTexts, EditorStartsFromTheRowsTexts)
{
    // The trapezoid caption is split at " : " into the two values. For other kinds ValueK comes
    // back as "0", and End passes "-" through unchanged.
    const LoadFieldTexts trapezoid = EditorTexts({3, Sep("2,5 : 7"), {Sep("0,5"), "4"}});
    EXPECT_EQ(trapezoid.ValueN, Sep("2,5"));
    EXPECT_EQ(trapezoid.ValueK, "7");
    EXPECT_EQ(trapezoid.Begin, Sep("0,5"));
    EXPECT_EQ(trapezoid.End, "4");
    const LoadFieldTexts force = EditorTexts({0, Sep("1,23"), {"2", "-"}});
    EXPECT_EQ(force.ValueN, Sep("1,23"));
    EXPECT_EQ(force.ValueK, "0");
    EXPECT_EQ(force.End, "-");
}

KOLVAR_UNDER_BOTH_SEPARATORS(LoadRowTexts);

TEST(LoadRows, RefusalsAreThrownWithTheirMessage)
{
    const model::TaskDocument doc = Girder(L, Hg, Hg).Doc();
    // The lambda returns the thrown Error's message, or an empty string when the row was made.
    const auto refusal = [&](const LoadInput& input, bool edited) {
        try {
            edited ? EditedLoadRow(doc, input) : NewLoadRow(doc, input);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The added and the edited path must refuse the same inputs with the same messages.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "added");
        EXPECT_EQ(refusal(Typed(LoadKind::F, 0, 1), edited), kZero);
        EXPECT_EQ(refusal(Typed(LoadKind::F, 1, 6.001L), edited), kPastEnd);
        EXPECT_EQ(refusal(Typed(LoadKind::Q, 1, 3, 2), edited), kEndNotAfterStart);
        EXPECT_EQ(refusal(Typed(LoadKind::F, 1, 6), edited), "");
        // The second value counts only for a trapezoid, where its field is open.
        EXPECT_EQ(refusal(Typed(LoadKind::Q, 0, 1, 2, 5), edited), kZero);
        // Beyond the millimetre range the conversion refuses, not the check.
        EXPECT_NE(refusal(Typed(LoadKind::F, 1, 1e9L), edited), "");
    }
}

TEST(LoadRows, NoLoadIsAddedBeyondTheLimit)
{
    model::TaskDocument doc = Girder(6000, Hg, Hg).Doc();
    // The loop appends kMaxLoads - 1 rows directly, so the NewLoadRow call below fills the last
    // slot and the next call must throw.
    for (int i = 1; i < model::kMaxLoads; ++i)
        doc.AppendLoadRow({0, "-1", {"3", "-"}});
    doc.AppendLoadRow(NewLoadRow(doc, Typed(LoadKind::Q, -2, 1, 2)));
    ASSERT_EQ(doc.LoadRows.size(), static_cast<std::size_t>(model::kMaxLoads));
    try {
        (void)NewLoadRow(doc, Typed(LoadKind::F, -1, 3));
        FAIL() << "a load past the limit was made";
    } catch (const Error& error) {
        // The limit message is Txt(65401) formatted with kMaxLoads.
        EXPECT_EQ(error.what(), model::Format(model::Txt(65401), {model::kMaxLoads}));
    }
    // Editing an existing row stays possible.
    EXPECT_NO_THROW((void)EditedLoadRow(doc, Typed(LoadKind::F, -1, 3)));
}

TEST(LoadRows, AnalysisReadsTheAddedLoad)
{
    model::TaskDocument doc = Girder(L, Hg, Hg).Doc();
    // 12 kN down at 2 m of a 6 m simple span: the left end carries 12·4/6 = 8 kN.
    doc.AppendLoadRow(NewLoadRow(doc, Typed(LoadKind::F, -12, 2)));
    // Reactions are read only after Calculated is confirmed. The right end carries 12·2/6 = 4 kN.
    const testing::Analysed run(doc);
    ASSERT_TRUE(run.result.Calculated);
    EXPECT_NEAR(static_cast<double>(run.result.EndReactions[0].Q), 8, 1e-9);
    EXPECT_NEAR(static_cast<double>(run.result.EndReactions[1].Q), 4, 1e-9);
}

TEST(LoadRows, AnalysisReadsAnAddedValueWithTheFormatsDecimalsOnly)
{
    model::TaskDocument doc = Girder(L, Hg, Hg).Doc();
    // The added row stores "1,23", so each end of the midspan load carries 0.615. The edited
    // replacement of the same row keeps 1.234, so each end carries 0.617.
    doc.AppendLoadRow(NewLoadRow(doc, Typed(LoadKind::F, -1.234L, 3)));
    const testing::Analysed added(doc);
    EXPECT_NEAR(static_cast<double>(added.result.EndReactions[0].Q), 1.23 / 2, 1e-12);
    doc.ReplaceLoadRow(0, EditedLoadRow(doc, Typed(LoadKind::F, -1.234L, 3)));
    const testing::Analysed edited(doc);
    EXPECT_NEAR(static_cast<double>(edited.result.EndReactions[0].Q), 1.234 / 2, 1e-12);
}

TEST(LoadFieldLabels, ByKind)
{
    model::DisplayUnits units;
    units.ForceUnit = model::ForceUnitNamed("N");
    // With N and mm, the moment takes N·mm and both distributed kinds take N/mm. The first flag is
    // set only for QTR, and the second for Q and QTR.
    units.LengthUnit = model::LengthUnitNamed("mm");
    struct Case {
        LoadKind kind;
        LoadFieldLabels labels;
    };
    const Case cases[] = {
        {LoadKind::F, {"Значение, N", "--", "Привязка, mm", "--", false, false}},
        {LoadKind::M, {"Значение, N·mm", "--", "Привязка, mm", "--", false, false}},
        {LoadKind::Q, {"Значение, N/mm", "--", "Прив.к нач., mm", "Прив.к кон., mm", false, true}},
        {LoadKind::QTR,
         {"Нач.знач., N/mm", "Кон.знач., N/mm", "Прив.к нач., mm", "Прив.к кон., mm", true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(FieldLabels(c.kind, units), c.labels);
    }
}

// Rows named by their caption, for short expectations.
model::TaskDocument Rows(std::initializer_list<LoadRow> rows)
{
    // A document with no girder is enough, because these tests read only the rows.
    model::TaskDocument doc;
    for (const LoadRow& row : rows)
        doc.AppendLoadRow(row);
    return doc;
}

using testing::Captions;
// The start texts "1", "10", "2", "1e5" and "1E6" sort differently as text and as numbers. The end
// texts include two "-" so that sort stability shows.
const LoadRow A{0, "a", {"1", "-"}};
const LoadRow B{2, "b", {"10", "2"}};
const LoadRow C{1, "c", {"2", "--"}};
const LoadRow D{3, "d", {"1e5", "3"}};
const LoadRow E{0, "e", {"1E6", "-"}};

TEST(DeleteLoads, SelectsTheRowAtTheFirstSelectedIndex)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> selected;
        std::vector<std::string> left;
        std::optional<std::size_t> next;
    };
    // The result is the smallest selected index, clamped to the new last row; {1, 2} leaves one
    // row and yields 0. It is nullopt when no row remains or nothing was selected.
    const Case cases[] = {
        {"Middle", {1}, {"a", "c"}, 1},
        {"LastOfThreeSelectsNewLast", {2}, {"a", "b"}, 1},
        {"SeveralInAnyOrder", {2, 0}, {"b"}, 0},
        {"SeveralUpToTheEnd", {1, 2}, {"a"}, 0},
        {"All", {0, 1, 2}, {}, std::nullopt},
        {"NothingSelected", {}, {"a", "b", "c"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::TaskDocument doc = Rows({A, B, C});
        EXPECT_EQ(DeleteLoads(doc, c.selected), c.next);
        EXPECT_EQ(Captions(doc), c.left);
    }
}

TEST(DeleteLoads, BadIndexLeavesTheRows)
{
    model::TaskDocument doc = Rows({A, B, C});
    // Index 0 is valid, yet no row is removed: every index is checked before anything is deleted.
    EXPECT_THROW(DeleteLoads(doc, {0, 3}), std::out_of_range);
    EXPECT_EQ(Captions(doc), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ClearAllLoads, DropsRowsAndSelfWeight)
{
    model::TaskDocument doc = Rows({A, B});
    doc.WeightSelf = true;
    // Clearing also turns WeightSelf off, not just the rows.
    ClearAllLoads(doc);
    EXPECT_TRUE(doc.LoadRows.empty());
    EXPECT_FALSE(doc.WeightSelf);
}

TEST(SortLoadRows, ByColumn)
{
    struct Case {
        const char* name;
        int column;
        std::vector<std::string> order;
        std::vector<std::size_t> from;
    };
    // SortLoadRows returns, for each new position, the row's old index.
    const Case cases[] = {
        // Kinds as numbers; the two forces keep their order.
        {"KindAsNumber", 0, {"a", "e", "c", "b", "d"}, {0, 4, 2, 1, 3}},
        // Text, not numbers: "10" before "2"; "1e5" before "1E6" regardless of case.
        {"StartAsText", 1, {"a", "b", "d", "e", "c"}, {0, 1, 3, 4, 2}},
        {"EndAsText", 2, {"a", "e", "c", "b", "d"}, {0, 4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::TaskDocument doc = Rows({A, B, C, D, E});
        // Equal keys keep their order: a before e for kind 0, and "-" for a before "-" for e.
        EXPECT_EQ(SortLoadRows(doc, c.column), c.from);
        EXPECT_EQ(Captions(doc), c.order);
    }
}

} // namespace
} // namespace kolvar::editing
