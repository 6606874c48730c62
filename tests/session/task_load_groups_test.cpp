#include "storage/task_file.h"

#include "girder.h"
#include "task_file_program.h"
#include "model/codepage.h"
#include "model/load_groups.h"
#include "session/change_kinds.h"
#include "session/session.h"
#include "session/task_changes.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvar::storage {
namespace {

using testing::kTaskVersionLine;
using testing::TaskProgram;

model::TaskDocument GroupedTask()
{
    testing::Girder g(12000, testing::Hg, testing::Hg);
    g.Support(6000).Uniform(0, 12000, -3).Uniform(0, 12000, -8).Force(3000, -10);
    g.Doc().Groups = {{"Постоянная", false, model::kSteelSelfWeightGf, model::Fixed::FromReal(1), false},
                      {"Полезная, зал", true, model::kLiveGfFrom2kPa, model::Fixed::FromReal(0.35L), true},
                      {"Оборудование", true, model::Fixed::FromReal(1.1L), model::Fixed::FromReal(1), false}};
    g.Doc().LoadRows[1].Group = 2;
    g.Doc().LoadRows[2].Group = 3;
    return g.Doc();
}

TEST(TaskLoadGroups, GroupsAndTheRowsGroupsRoundTrip)
{
    const model::TaskDocument task = GroupedTask();
    const std::string bytes = WriteTaskFile(task, TaskProgram());
    const std::string text = model::Cp1251ToUtf8(bytes);
    EXPECT_NE(text.find("Group1=Постоянная;permanent;1.05;1;0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Group2=Полезная, зал;live;1.2;0.35;1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Group3=Оборудование;live;1.1;1;0\r\nLoadGroups=1,2,3\r\n"), std::string::npos) << text;
    const TaskFileParse parse = ParseTaskFile(bytes, kTaskVersionLine, model::TaskDocument{});
    ASSERT_EQ(parse.Result, TaskFileParse::Outcome::Read) << parse.Error;
    EXPECT_EQ(parse.Document.Groups, task.Groups);
    EXPECT_EQ(parse.Document.LoadRows, task.LoadRows);
    EXPECT_EQ(WriteTaskFile(parse.Document, TaskProgram()), bytes);
}

TEST(TaskLoadGroups, ATaskWithoutGroupsWritesNoGroupLines)
{
    model::TaskDocument task = GroupedTask();
    task.Groups.clear();
    for (model::LoadRow& row : task.LoadRows)
        row.Group = 1;
    const std::string plain = WriteTaskFile(task, TaskProgram());
    EXPECT_EQ(plain.find("Group"), std::string::npos);
    // The single permanent group with γf = 1 spelt out is the same task.
    task.Groups = {model::SinglePermanentGroup()};
    EXPECT_EQ(WriteTaskFile(task, TaskProgram()), plain);
    const TaskFileParse parse = ParseTaskFile(plain, kTaskVersionLine, model::TaskDocument{});
    ASSERT_EQ(parse.Result, TaskFileParse::Outcome::Read);
    EXPECT_TRUE(parse.Document.Groups.empty());
}

TEST(TaskLoadGroups, DamagedGroupLinesAreRefused)
{
    const std::string good = model::Cp1251ToUtf8(WriteTaskFile(GroupedTask(), TaskProgram()));
    const struct {
        std::string from, to;
    } cases[] = {
        {"Group1=Постоянная;permanent", "Group1=Постоянная;live"},  // group 1 must be permanent
        {";1.2;0.35;1", ";0;0.35;1"},                              // γf not positive
        {";1.2;0.35;1", ";1.2;1.5;1"},                             // fraction above 1
        {";1.2;0.35;1", ";1.2;0.35;2"},                            // patterned neither 0 nor 1
        {"Group3=", "Group4="},                                    // a gap in the numbering
        {"LoadGroups=1,2,3", "LoadGroups=1,2"},                    // a row without its group
        {"LoadGroups=1,2,3", "LoadGroups=1,2,4"},                  // a group that does not exist
        {"LoadGroups=1,2,3", "LoadGroups=1,x,3"},
        {";permanent;1.05;1;0", ";permanent;1.05;1"},              // a field missing
    };
    for (const auto& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        const TaskFileParse parse = ParseTaskFile(model::Utf8ToCp1251(text), kTaskVersionLine, model::TaskDocument{});
        EXPECT_EQ(parse.Result, TaskFileParse::Outcome::Unreadable) << c.to;
        EXPECT_FALSE(parse.Error.empty());
    }
}

TEST(TaskLoadGroups, GroupChangesGoThroughTheChangePointAndUndo)
{
    session::Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    model::TaskDocument plain = GroupedTask();
    plain.Groups.clear();
    for (model::LoadRow& row : plain.LoadRows)
        row.Group = 1;
    ASSERT_TRUE(session::StartTask(session, {plain, 0, 1, 1, 0}, messages).Accepted);
    EXPECT_FALSE(session.Result.Envelope);

    const session::ChangeOutcome outcome = session::ApplyChange(
        session,
        {session::ChangeKind::LoadGroups,
         [](session::TaskState& state) {
             state.Document.Groups = {model::SinglePermanentGroup(), model::NewLiveGroup(1)};
             state.Document.LoadRows[1].Group = 2;
             return std::string();
         }},
        messages);
    ASSERT_TRUE(outcome.Changed);
    EXPECT_TRUE(session.State.IsDataChanged);
    EXPECT_TRUE(session.Result.Envelope);
    EXPECT_EQ(session.Document.Groups.size(), 2u);

    // A change the groups cannot take is refused and changes nothing.
    const session::ChangeOutcome refused = session::ApplyChange(
        session,
        {session::ChangeKind::LoadGroupOfRows,
         [](session::TaskState& state) {
             state.Document.LoadRows[0].Group = 5;
             return model::LoadGroupsFault(state.Document);
         }},
        messages);
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(session.Document.LoadRows[0].Group, 1);

    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_TRUE(session.Document.Groups.empty());
    EXPECT_EQ(session.Document.LoadRows[1].Group, 1);
    EXPECT_FALSE(session.Result.Envelope);
    ASSERT_TRUE(session::Redo(session, messages));
    EXPECT_EQ(session.Document.LoadRows[1].Group, 2);
}

} // namespace
} // namespace kolvar::storage
