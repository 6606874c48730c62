/*
 * Checks SortedTextList and TaskDocument's load rows. SortedTextList orders texts that read as
 * numbers by value, with either decimal mark, and puts other texts after them, compared without
 * regard to letter case. The load-row operations take positions and throw std::out_of_range on a
 * bad index. Also checks the document's default span, units, format and fixings.
 */
#include "model/decimal_separator.h"
#include "model/sorted_text_list.h"
#include "model/task_document.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kolvar::model {
namespace {

using Items = std::vector<std::string>;

// Coordinates are listed by their numbers ("6" above "12"), whichever decimal mark a text
// carries and in whichever order they come.
TEST(SortedTextList, KeepsTheNumericOrderOfTheCoordinates)
{
    // "1E3" falls between 999 and 1001 because it is read as 1000. Equal values are ordered by
    // their text. Texts that are not numbers come after every number.
    const struct {
        const char* name;
        Items added;
        Items listed;
    } cases[] = {
        {"whole numbers", {"12", "6", "18", "9"}, {"6", "9", "12", "18"}},
        {"either decimal mark", {"2", "10", "1,5", "1.25", "3"}, {"1.25", "1,5", "2", "3", "10"}},
        {"fractions below one", {"0,75", "0,5", "0,125"}, {"0,125", "0,5", "0,75"}},
        {"an exponent", {"1E3", "999", "1001"}, {"999", "1E3", "1001"}},
        {"equal numbers by text", {"2.0", "2", "2,0"}, {"2", "2,0", "2.0"}},
        {"texts that are no number last", {"b", "7", "A", "-3"}, {"-3", "7", "A", "b"}},
    };
    // Every case runs under both separators, so the order must not depend on the current decimal
    // mark.
    for (const char separator : {',', '.'}) {
        const ScopedDecimalSeparator scoped(separator);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with '" + separator + "'");
            SortedTextList list;
            for (const std::string& t : c.added)
                list.Add(t);
            EXPECT_EQ(list.Items(), c.listed);
        }
    }
    SortedTextList list;
    for (const char* t : {"12", "6", "10"})
        list.Add(t);
    // IndexOf gives the position in sorted order (6, 10, 12 puts "10" at 1), and -1 for an absent
    // text.
    EXPECT_EQ(list.IndexOf("10"), 1);
    EXPECT_EQ(list.IndexOf("4"), -1);
}

TEST(SortedTextList, IgnoresLetterCaseLatinAndCyrillic)
{
    SortedTextList list;
    for (const char* t : {"b", "A", "a", "б", "А", "Ё"})
        list.Add(t);
    EXPECT_EQ(list.Items(), (Items{"A", "a", "b", "А", "б", "Ё"}));
    EXPECT_EQ(CompareTextIgnoreCase("ПРОЛЁТ", "пролёт"), 0);
    // Here "abc" is a prefix of "ABCD" when case is ignored, so it sorts first.
    EXPECT_LT(CompareTextIgnoreCase("abc", "ABCD"), 0);
}

TEST(SortedTextList, AddReturnsPositionAndReplaceResorts)
{
    SortedTextList list;
    // Add returns the position where the text landed. "1" goes in front of "3", and "2" goes
    // between them.
    EXPECT_EQ(list.Add("3"), 0u);
    EXPECT_EQ(list.Add("1"), 0u);
    EXPECT_EQ(list.Add("2"), 1u);
    // Replace removes "1" and re-sorts, so "4" ends at position 2.
    EXPECT_EQ(list.Replace(0, "4"), 2u);
    EXPECT_EQ(list.Items(), (Items{"2", "3", "4"}));
    list.Remove(1);
    EXPECT_EQ(list.Items(), (Items{"2", "4"}));
    // After the removal only two items remain, so index 2 throws.
    EXPECT_THROW(list.Remove(2), std::out_of_range);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

// Builds a LoadRow from its kind as an image index, a caption and the sub-items.
LoadRow Row(LoadKind kind, const char* caption, Items subItems)
{
    return {static_cast<int>(kind), caption, std::move(subItems)};
}

TEST(TaskDocument, LoadRowOperations)
{
    TaskDocument doc;
    doc.AppendLoadRow(Row(LoadKind::F, "10", {"1", "-"}));
    doc.AppendLoadRow(Row(LoadKind::M, "5", {"2", "-"}));
    doc.AppendLoadRow(Row(LoadKind::Q, "3", {"0", "6"}));
    doc.AppendLoadRow(Row(LoadKind::QTR, "1 : 2", {"1", "4"}));
    doc.ReplaceLoadRow(1, Row(LoadKind::M, "-5", {"2,5", "-"}));
    EXPECT_EQ(doc.LoadRows[1].Caption, "-5");

    // The duplicate index 3 removes that row only once. Rows 0 and 3 go, leaving the edited M row
    // and the Q row.
    doc.RemoveLoadRows({3, 0, 3});
    ASSERT_EQ(doc.LoadRows.size(), 2u);
    EXPECT_EQ(doc.LoadRows[0].Caption, "-5");
    EXPECT_EQ(doc.LoadRows[1].ImageIndex, static_cast<int>(LoadKind::Q));

    // Index 5 is bad, so the whole call throws and row 0 stays as well.
    EXPECT_THROW(doc.RemoveLoadRows({0, 5}), std::out_of_range);
    EXPECT_EQ(doc.LoadRows.size(), 2u) << "a bad index removes nothing";
    // Index 2 equals the row count, so it is out of range.
    EXPECT_THROW(doc.ReplaceLoadRow(2, {}), std::out_of_range);
    doc.RemoveLoadRow(0);
    doc.ClearLoadRows();
    EXPECT_TRUE(doc.LoadRows.empty());
}

TEST(TaskDocument, DefaultsAndFixings)
{
    TaskDocument doc;
    EXPECT_EQ(doc.L, 6000);
    EXPECT_EQ(doc.LeftFixing(), FixingKind::Hinged);
    EXPECT_EQ(doc.RightFixing(), FixingKind::Hinged);
    EXPECT_EQ(doc.Units.LengthUnit.Name, "m");
    EXPECT_EQ(doc.Units.ForceUnit.Name, "kN");
    EXPECT_EQ(doc.Units.fmt, "%1.2f");
    doc.LeftFixingIndex = 0;
    doc.RightFixingIndex = 2;
    EXPECT_EQ(doc.LeftFixing(), FixingKind::Fixed);
    EXPECT_EQ(doc.RightFixing(), FixingKind::Free);
}

} // namespace
} // namespace kolvar::model
