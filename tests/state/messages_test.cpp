#include "state/message_box.h"
#include "state/messages.h"
#include "state/program_state.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <regex>

namespace kolvar::state {
namespace {

using Line = RecordingPane::Line;

class MessagesTest : public ::testing::Test {
protected:
    RecordingPane console;
    RecordingPane report;
    Messages messages{console, report, [] { return std::string("12:34:56"); }};
};

TEST_F(MessagesTest, ConsoleLinesCarryTheTimePrefixReportLinesDoNot)
{
    messages.ConS("Файл открыт");
    messages.Res("Исходные данные:", TextStyle::Bold);
    EXPECT_EQ(console.Lines(), (std::vector<Line>{{"[12:34:56] - Файл открыт", TextStyle::Normal, clWindowText}}));
    EXPECT_EQ(report.Lines(), (std::vector<Line>{{"Исходные данные:", TextStyle::Bold, clWindowText}}));
}

TEST_F(MessagesTest, StyleAndColourBelongToOneCallOnly)
{
    messages.ConS("bad", TextStyle::Bold, clRed);
    messages.ConS("plain");
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].Style, TextStyle::Bold);
    EXPECT_EQ(console.Lines()[0].Color, clRed);
    EXPECT_EQ(console.Lines()[1].Style, TextStyle::Normal);
    EXPECT_EQ(console.Lines()[1].Color, clWindowText);
}

TEST_F(MessagesTest, MultiLineTextKeepsStyleOnEveryLine)
{
    messages.Res("Ошибка! \r\nСлишком большой прогиб! ", TextStyle::Bold, clRed);
    EXPECT_EQ(report.Lines(), (std::vector<Line>{{"Ошибка! ", TextStyle::Bold, clRed},
                                                 {"Слишком большой прогиб! ", TextStyle::Bold, clRed}}));
    EXPECT_EQ(report.Text(), "Ошибка! \r\nСлишком большой прогиб! ");
}

TEST_F(MessagesTest, CommandErrorLine)
{
    messages.ConSError("Длина балки больше 10000,001 m...");
    EXPECT_EQ(console.Lines(),
              (std::vector<Line>{{"[12:34:56] - Ошибка! Длина балки больше 10000,001 m...", TextStyle::Bold, clRed}}));
}

TEST(MessagesClock, LocalTimeInTheGivenPattern)
{
    const std::string time = Messages::LocalTimeClock("%H:%M:%S")();
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d\d:\d\d:\d\d)"))) << time;
}

TEST(MsgBoxFlags, EveryCombinationInUse)
{
    struct Case {
        int flags;
        std::vector<int> buttons;
        MsgBoxIcon icon;
        int defaultButton;
        bool systemModal;
    };
    const std::vector<Case> cases = {
        {48, {IDOK}, MsgBoxIcon::Warning, IDOK, false},
        {4112, {IDOK}, MsgBoxIcon::Error, IDOK, true},
        {36, {IDYES, IDNO}, MsgBoxIcon::Question, IDYES, false},
        {292, {IDYES, IDNO}, MsgBoxIcon::Question, IDNO, false},
        {308, {IDYES, IDNO}, MsgBoxIcon::Warning, IDNO, false},
        {305, {IDOK, IDCANCEL}, MsgBoxIcon::Warning, IDCANCEL, false},
        {307, {IDYES, IDNO, IDCANCEL}, MsgBoxIcon::Warning, IDNO, false},
        {563, {IDYES, IDNO, IDCANCEL}, MsgBoxIcon::Warning, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        const MsgBoxLayout layout = DecodeMsgBoxFlags(c.flags);
        EXPECT_EQ(layout.Buttons, c.buttons) << c.flags;
        EXPECT_EQ(layout.Icon, c.icon) << c.flags;
        EXPECT_EQ(layout.DefaultButton, c.defaultButton) << c.flags;
        EXPECT_EQ(layout.SystemModal, c.systemModal) << c.flags;
    }
}

TEST(ScriptedMessageBox, AnswersFromScriptThenPressesTheDefault)
{
    ScriptedMessageBox box;
    box.Answer(IDYES);
    EXPECT_EQ(box.MsgBox("Очистить список?", "Kolvar", 292), IDYES);
    EXPECT_EQ(box.MsgBox("Очистить список?", "Kolvar", 292), IDNO);
    ASSERT_EQ(box.Asked().size(), 2u);
    EXPECT_EQ(box.Asked()[1].Flags, 292);
    EXPECT_EQ(box.Asked()[1].Caption, "Kolvar");
}

TEST(ProgramState, InitialValues)
{
    const ProgramState s = ProgramState::Initial("/opt/kolvar/");
    EXPECT_EQ(s.LastData, "/opt/kolvar/");
    EXPECT_EQ(s.LastResult, "/opt/kolvar/");
    EXPECT_EQ(s.DataFileName, "none");
    EXPECT_EQ(s.IsShowHint, "true");
    EXPECT_FALSE(s.IsDataChanged);
    EXPECT_FALSE(s.IsSectionOk);
    EXPECT_TRUE(s.IsFirstLangApply);
    EXPECT_EQ(s.ProjectName, "Мой проект");
    EXPECT_EQ(s.ObjectName, "Мой объект");
    EXPECT_EQ(s.StructureName, "Моя конструкция");
    EXPECT_EQ(EffectiveLanguage(s.Lang), 1049);
    EXPECT_EQ(EffectiveLanguage(1033), 1033);
}

} // namespace
} // namespace kolvar::state
