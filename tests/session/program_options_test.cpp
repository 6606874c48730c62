#include "storage/program_options.h"
#include "session/option_commands.h"

#include "girder.h"
#include "model/texts.h"
#include "model/error.h"
#include "separators.h"
#include "settings_fixture.h"
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kolvar::storage {
namespace {

using model::Txt;
using model::LoadRow;
using state::TextStyle;
using testing::ConsoleLine;
using testing::Sep;

constexpr int F = 0, M = 1, Q = 2, QTR = 3;

// Every kind of load, a support and a hinge, in kN and m.
testing::Girder AllKinds()
{
    testing::Girder g(6000, testing::Fx, testing::Hg);
    g.Support(2500).Hinge(4200);
    g.Force(1000, 12.5).Moment(2000, 4).Uniform(0, 6000, 10).Trapezoid(3000, 6000, 2, 3.5);
    return g;
}

session::Session SessionOf(const model::TaskDocument& document)
{
    session::Session s = testing::StartingSession();
    s.Document = document;
    return s;
}

using testing::Captions;
std::vector<std::string> WithSep(std::vector<std::string> texts)
{
    for (std::string& t : texts)
        t = Sep(t);
    return texts;
}

class UnitChange : public testing::UnderBothSeparators {};

TEST_P(UnitChange, MetresToMillimetres)
{
    model::TaskDocument doc = AllKinds().Doc();
    ChangeLengthUnit(doc, "mm");

    EXPECT_EQ(doc.Units.LengthUnit, model::LengthUnitNamed("mm"));
    EXPECT_EQ(doc.Supports.Items(), std::vector<std::string>{"2500"});
    EXPECT_EQ(doc.Hinges.Items(), std::vector<std::string>{"4200"});
    // A force stays, a moment in kN·mm grows, loads per mm shrink.
    EXPECT_EQ(doc.LoadRows, (std::vector<LoadRow>{{F, Sep("12,5"), {"1000", "-"}},
                                                  {M, "4000", {"2000", "-"}},
                                                  {Q, Sep("0,01"), {"0", "6000"}},
                                                  {QTR, Sep("0,002 : 0,0035"), {"3000", "6000"}}}));
}

TEST_P(UnitChange, KilonewtonsToNewtonsMultipliesEveryCaption)
{
    model::TaskDocument doc = AllKinds().Doc();
    ChangeForceUnit(doc, "N");

    EXPECT_EQ(doc.Units.ForceUnit, model::ForceUnitNamed("N"));
    EXPECT_EQ(Captions(doc), (std::vector<std::string>{"12500", "4000", "10000", "2000 : 3500"}));
    EXPECT_EQ(doc.Supports, AllKinds().Doc().Supports);
    EXPECT_EQ(doc.LoadRows[0].SubItems, AllKinds().Doc().LoadRows[0].SubItems);
}

TEST_P(UnitChange, TrapezoidCaptionsFollowBothUnits)
{
    model::TaskDocument doc = testing::Girder(6000, testing::Hg, testing::Hg)
                                  .Trapezoid(0, 6000, 1.5, -2.25)
                                  .Doc();
    ChangeLengthUnit(doc, "cm");
    EXPECT_EQ(doc.LoadRows[0].Caption, Sep("0,015 : -0,0225"));
    ChangeForceUnit(doc, "t");
    EXPECT_EQ(doc.LoadRows[0].Caption, Sep("0,001529574319467 : -0,0022943614792005"));
}

// A text that is no number stops the change before anything is rewritten.
TEST_P(UnitChange, AnUnreadableTextLeavesTheDocumentUntouched)
{
    using D = model::TaskDocument&;
    const struct {
        const char* name;
        std::function<void(D)> spoil;
        bool lengthFails; // a force caption plays no part in a length change
        bool forceFails;  // coordinates play no part in a force change
    } cases[] = {
        {"support", [](D d) { d.Supports.Add("x"); }, true, false},
        {"hinge", [](D d) { d.Hinges.Add("1..5"); }, true, false},
        {"end of a distributed load", [](D d) { d.LoadRows[2].SubItems[1] = "?"; }, true, false},
        {"force caption", [](D d) { d.LoadRows[0].Caption = "12 kN"; }, false, true},
        {"moment caption", [](D d) { d.LoadRows[1].Caption = ""; }, true, true},
        {"trapezoid without colon", [](D d) { d.LoadRows[3].Caption = "5"; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::TaskDocument doc = AllKinds().Doc();
        c.spoil(doc);
        const model::TaskDocument before = doc;
        if (c.lengthFails) {
            EXPECT_THROW(ChangeLengthUnit(doc, "mm"), Error);
            EXPECT_EQ(doc, before);
        }
        if (c.forceFails) {
            EXPECT_THROW(ChangeForceUnit(doc, "N"), Error);
            EXPECT_EQ(doc, before);
        }
    }
}

KOLVAR_UNDER_BOTH_SEPARATORS(UnitChange);

struct UnitPair {
    const char* force;
    const char* length;
};

void PrintTo(const UnitPair& p, std::ostream* os)
{
    *os << p.force << " " << p.length;
}

class UnitChangeKeepsTheGirder : public ::testing::TestWithParam<UnitPair> {};

// The texts change, the girder does not: the analysis gives the same answers, and the way
// back restores every coordinate (captions pass through 15 digits, coordinates through mm).
TEST_P(UnitChangeKeepsTheGirder, SameAnalysisAndCoordinatesBack)
{
    const model::ScopedDecimalSeparator comma(',');
    const model::TaskDocument original = AllKinds().Doc();
    model::TaskDocument doc = original;
    ChangeForceUnit(doc, GetParam().force);
    ChangeLengthUnit(doc, GetParam().length);

    const testing::Analysed before(original);
    const testing::Analysed after(doc);
    ASSERT_TRUE(before.result.Calculated);
    ASSERT_TRUE(after.result.Calculated);
    const auto near = [](long double a, long double b) {
        return std::fabs(a - b) <= 1e-9L * std::max<long double>(1, std::fabs(a));
    };
    for (std::size_t end = 0; end < 2; ++end) {
        const analysis::TEndReaction& was = before.result.EndReactions[end];
        const analysis::TEndReaction& is = after.result.EndReactions[end];
        EXPECT_TRUE(near(is.Q, was.Q) && near(is.M, was.M)) << "end " << end;
    }
    for (const auto kind : {analysis::DiagramKind::P, analysis::DiagramKind::M}) {
        EXPECT_EQ(after.result.MaxOf(kind).X, before.result.MaxOf(kind).X);
        EXPECT_TRUE(near(after.result.MaxOf(kind).Value, before.result.MaxOf(kind).Value));
    }

    ChangeLengthUnit(doc, "m");
    ChangeForceUnit(doc, "kN");
    EXPECT_EQ(doc.Supports, original.Supports);
    EXPECT_EQ(doc.Hinges, original.Hinges);
    for (std::size_t i = 0; i < doc.LoadRows.size(); ++i)
        EXPECT_EQ(doc.LoadRows[i].SubItems, original.LoadRows[i].SubItems) << i;
    EXPECT_EQ(doc.Units, original.Units);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitChangeKeepsTheGirder,
    ::testing::Values(UnitPair{"N", "mm"}, UnitPair{"kg", "cm"}, UnitPair{"t", "dm"},
                      UnitPair{"pound", "inch"}, UnitPair{"kN", "feet"}, UnitPair{"pound", "yard"}),
    [](const auto& info) { return std::string(info.param.force) + "_" + info.param.length; });

struct GridRow {
    const char* key;
    const char* value;
    std::vector<std::string> pickList;
    bool typed;
    int maxLength;
};

TEST(OptionsGrid, RowsKeysValuesAndLists)
{
    const GridRow expected[] = {
        {"Точность отображения", "00", {"0", "00", "000", "0000"}, false, 0},
        {"Шаг по длине, мм", "100", {}, true, 4},
        {"Ширина JPG при сохранении, px", "800", {}, true, 4},
        {"Компрессия JPG, %", "80", {"50", "60", "70", "80", "90", "100"}, false, 0},
        {"Цветные JPG", "true", {"true", "false"}, false, 0},
        {"Размерность силы", "kN", {"N", "kg", "kN", "t", "pound"}, false, 0},
        {"Размерность длины", "m", {"mm", "cm", "dm", "m", "inch", "feet", "yard"}, false, 0},
        {"Волокна эпюры М", "++ (build)", {"++ (build)", "-- (mech)"}, false, 0},
        {"Ry по толщине", "flange", {"flange", "web"}, false, 0},
        {"Подбор в порядке файла", "false", {"true", "false"}, false, 0},
        {"Ход подбора в отчёте", "false", {"true", "false"}, false, 0},
        {"Нормы для новых задач", "snip", {"snip", "sp16"}, false, 0},
    };
    const session::Session starting = testing::StartingSession();
    const std::vector<OptionRow> rows = FillOptionsGrid(starting.Document, starting.Options);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], (OptionRow{expected[i].key, expected[i].value, expected[i].pickList,
                                      expected[i].typed, expected[i].maxLength}))
            << "row " << i + 1;
}

TEST(OptionsGrid, ValuesFollowTheSession)
{
    session::Session s = testing::StartingSession();
    s.Options.FibreSign = 1;
    s.Document.Units = {model::ForceUnitNamed("pound"), model::LengthUnitNamed("yard"), "%1.4f"};
    s.Document.RyBy = model::RyThickness::Web;
    s.Options.ReportTrail = true;
    s.Options.DefaultCode = model::DesignCode::Sp16;
    std::vector<std::string> values;
    for (const OptionRow& row : FillOptionsGrid(s.Document, s.Options))
        values.push_back(row.Value);
    EXPECT_EQ(values, (std::vector<std::string>{"0000", "100", "800", "80", "true", "pound", "yard",
                                                "-- (mech)", "web", "false", "true", "sp16"}));
}

TEST(OptionsGrid, TheRyThicknessRowIsPartOfTheTask)
{
    session::Session s = testing::StartingSession();
    EXPECT_TRUE(IsTaskOption(9));
    ApplyOption(s.Document, s.Options, 9, "web");
    EXPECT_EQ(s.Document.RyBy, model::RyThickness::Web);
    ApplyOption(s.Document, s.Options, 9, "flange");
    EXPECT_EQ(s.Document.RyBy, model::RyThickness::Flange);
    const model::TaskDocument before = s.Document;
    EXPECT_THROW(ApplyOption(s.Document, s.Options, 9, "стенки"), Error);
    EXPECT_EQ(s.Document, before);
}

// The code of new tasks is a setting: the task in force keeps its own code.
TEST(OptionsGrid, TheCodeOfNewTasksIsASetting)
{
    session::Session s = testing::StartingSession();
    EXPECT_FALSE(IsTaskOption(12));
    ApplyOption(s.Document, s.Options, 12, "sp16");
    EXPECT_EQ(s.Options.DefaultCode, model::DesignCode::Sp16);
    EXPECT_EQ(s.Document.Code, model::DesignCode::Snip);
    const state::ProgramOptions before = s.Options;
    EXPECT_THROW(ApplyOption(s.Document, s.Options, 12, "SP16"), Error);
    EXPECT_EQ(s.Options, before);
}

// Zeros as the digit in the fourth character says; no digit there, no zeros.
TEST(OptionsGrid, PrecisionText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%1.2f", "00"}, {"%1.0f", ""}, {"%1.3f", "000"}, {"%8.1f", "0"},
        {"%s", ""},      {"%1.", ""},   {"%1.xf", ""},    {"%1.6e", "000000"},
    };
    for (const auto& [fmt, text] : cases) {
        session::Session s = testing::StartingSession();
        s.Document.Units.fmt = fmt;
        EXPECT_EQ(FillOptionsGrid(s.Document, s.Options)[0].Value, text) << fmt;
    }
}

using Probe = std::function<std::string(const session::Session&)>;

struct ValidateCase {
    const char* name;
    int row;
    const char* value;
    std::string console; // the first console line; "Ошибка! …" for a rejected value
    Probe probe = nullptr;
    const char* applied = ""; // what the probe shows after an accepted value
};

void PrintTo(const ValidateCase& c, std::ostream* os)
{
    *os << c.name;
}

const Probe Fmt = [](const session::Session& s) { return s.Document.Units.fmt; };
const Probe Step = [](const session::Session& s) { return std::to_string(s.Options.StepZShow); };
const Probe Width = [](const session::Session& s) { return std::to_string(s.Options.BMPWidth); };
const Probe Quality = [](const session::Session& s) { return std::to_string(s.Options.JPGCompQ); };
const Probe Colour = [](const session::Session& s) { return s.Options.IsEpColor; };
const Probe Fibres = [](const session::Session& s) { return std::to_string(s.Options.FibreSign); };
const Probe FileOrder = [](const session::Session& s) { return std::string(s.Options.SelectionInFileOrder ? "1" : "0"); };
const Probe Trail = [](const session::Session& s) { return std::string(s.Options.ReportTrail ? "1" : "0"); };
// The unit name with the first text it rewrote.
const Probe Force = [](const session::Session& s) {
    return s.Document.Units.ForceUnit.Name + " " + s.Document.LoadRows[0].Caption;
};
const Probe Length = [](const session::Session& s) {
    return s.Document.Units.LengthUnit.Name + " " + s.Document.Supports[0];
};

class OptionsValidate : public ::testing::TestWithParam<ValidateCase> {
protected:
    const model::ScopedDecimalSeparator comma_{','};
    session::Session session_ = SessionOf(AllKinds().Doc());
    testing::Panes panes_;
};

TEST_P(OptionsValidate, AppliesOrTellsAndKeepsTheOldValue)
{
    const ValidateCase& c = GetParam();
    const session::Session before = session_;
    const bool rejected = c.console.starts_with(Txt(65147));

    EXPECT_EQ(kolvar::session::vleOptionsValidate(session_, c.row, c.value, panes_.messages), !rejected);
    ASSERT_FALSE(panes_.console.Lines().empty());
    if (rejected) {
        EXPECT_EQ(panes_.console.Lines(),
                  std::vector{ConsoleLine(c.console, TextStyle::Bold, state::clRed)});
        EXPECT_EQ(session_.Options, before.Options);
        EXPECT_EQ(session_.Document, before.Document);
        EXPECT_TRUE(session_.Report.Lines().empty());
    } else {
        EXPECT_EQ(panes_.console.Lines().front(), ConsoleLine(c.console));
        EXPECT_EQ(c.probe(session_), c.applied);
        EXPECT_FALSE(session_.Report.Lines().empty()) << "the report is rebuilt";
        EXPECT_TRUE(session_.Result.Calculated);
    }
}

std::string Range(const char* text)
{
    return Txt(65147) + Txt(65148) + text;
}

std::string Applied(const std::string& keyAndValue)
{
    return "Параметр установлен: " + keyAndValue;
}

std::string OptionNotAWholeNumber(const std::string& text)
{
    return Txt(65147) + "\"" + text + "\" не является правильным целым числом";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsValidate,
    ::testing::Values(
        ValidateCase{"ThreeDecimals", 1, "000", Applied("Точность отображения = 000"), Fmt, "%1.3f"},
        ValidateCase{"PrecisionNotANumber", 1, "0x", OptionNotAWholeNumber("0x")},
        ValidateCase{"StepZero", 2, "0", Range("1 < x < 1000!")},
        ValidateCase{"StepOverRange", 2, "1001", Range("1 < x < 1000!")},
        ValidateCase{"StepLargest", 2, "1000", Applied("Шаг по длине, мм = 1000"), Step, "1000"},
        ValidateCase{"StepSmallest", 2, "1", Applied("Шаг по длине, мм = 1"), Step, "1"},
        ValidateCase{"StepNotANumber", 2, "1,5", OptionNotAWholeNumber("1,5")},
        ValidateCase{"WidthSmallest", 3, "300", Applied("Ширина JPG при сохранении, px = 300"),
                     Width, "300"},
        ValidateCase{"WidthBelowRange", 3, "299", Range("300 < x < 10000!")},
        ValidateCase{"Compression", 4, "90", Applied("Компрессия JPG, % = 90"), Quality, "90"},
        ValidateCase{"Colour", 5, "false", Applied("Цветные JPG = false"), Colour, "false"},
        ValidateCase{"ForceUnit", 6, "N", Applied("Размерность силы = N"), Force, "N 12500"},
        ValidateCase{"LengthUnit", 7, "mm", Applied("Размерность длины = mm"), Length, "mm 2500"},
        ValidateCase{"Fibres", 8, "-- (mech)", Applied("Волокна эпюры М = -- (mech)"), Fibres, "1"},
        ValidateCase{"FileOrder", 10, "true", Applied("Подбор в порядке файла = true"), FileOrder, "1"},
        ValidateCase{"ReportTrail", 11, "true", Applied("Ход подбора в отчёте = true"), Trail, "1"},
        ValidateCase{"ReportTrailNotAWord", 11, "да", Range("true / false")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsValidateUnits, AnUnreadableTextKeepsTheUnit)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session session = SessionOf(AllKinds().Doc());
    session.Document.Supports.Add("x");
    const model::TaskDocument before = session.Document;
    testing::Panes panes;

    EXPECT_FALSE(kolvar::session::vleOptionsValidate(session, 7, "mm", panes.messages));
    EXPECT_EQ(session.Document, before);
    EXPECT_EQ(panes.console.Lines(),
              std::vector{ConsoleLine(Txt(65147) + "\"x\" не является правильным числом",
                                      TextStyle::Bold, state::clRed)});
}

TEST(OptionsValidateUnits, ThreeDecimalsShowInLoadTexts)
{
    const model::ScopedDecimalSeparator comma(',');
    session::Session session = testing::StartingSession();
    testing::Panes panes;
    ASSERT_TRUE(kolvar::session::vleOptionsValidate(session, 1, "000", panes.messages));
    EXPECT_EQ(model::ForceToStr(1.23456L, session.Document.Units), "1,235");
}

// A task in N and mm with options away from their defaults.
class OptionsReset : public ::testing::Test {
protected:
    OptionsReset()
    {
        ChangeForceUnit(session_.Document, "N");
        ChangeLengthUnit(session_.Document, "mm");
        session_.Document.Units.fmt = "%1.4f";
        session_.Document.FSgn = -1;
        session_.Document.gC = model::Fixed::FromReal(0.9L);
        session_.Document.Progib = 400;
        session_.Document.E = 200000;
        session_.Options = {50, 1200, 90, "false", 1, false, {10, 20, 900, 700}};
        session_.State.Lang = 1033;
        session_.State.IsShowHint = "false";
        session_.State.LastData = "/data/";
    }

    const model::ScopedDecimalSeparator comma_{','};
    session::Session session_ = SessionOf(AllKinds().Doc());
    state::ScriptedMessageBox box_;
    testing::Panes panes_;
};

TEST_F(OptionsReset, AsksFirstAndNoChangesNothing)
{
    const session::Session before = session_;
    box_.Answer(state::IDNO);
    kolvar::session::btDefaultOptionsClick(session_, box_, panes_.messages);

    ASSERT_EQ(box_.Asked().size(), 1u);
    EXPECT_EQ(box_.Asked()[0].Text, Txt(65099));
    EXPECT_EQ(box_.Asked()[0].Caption, "Kolvar");
    EXPECT_EQ(box_.Asked()[0].Flags, 292);
    EXPECT_EQ(session_.Document, before.Document);
    EXPECT_EQ(session_.Options, before.Options);
    EXPECT_TRUE(panes_.console.Lines().empty());
    EXPECT_TRUE(session_.Report.Lines().empty());
}

TEST_F(OptionsReset, YesRewritesTheTaskIntoKilonewtonsAndMetres)
{
    const session::Session before = session_;
    box_.Answer(state::IDYES);
    kolvar::session::btDefaultOptionsClick(session_, box_, panes_.messages);

    model::TaskDocument expected = AllKinds().Doc();
    expected.FSgn = -1;
    expected.gC = before.Document.gC;
    expected.Progib = 400;
    expected.E = 200000;
    EXPECT_EQ(session_.Document, expected); // same texts as typed in kN and m, fmt "%1.2f"

    state::ProgramOptions options;
    options.Bounds = before.Options.Bounds;
    EXPECT_EQ(session_.Options, options);
    EXPECT_EQ(session_.State.Lang, 1033);
    EXPECT_EQ(session_.State.IsShowHint, "false");
    EXPECT_EQ(session_.State.LastData, "/data/");
    EXPECT_EQ(panes_.console.Lines().front(), ConsoleLine(Txt(65098), TextStyle::Bold));
    EXPECT_TRUE(session_.Result.Calculated);
}

// The reset cannot refuse: a text that is no number stays as it is, all others are
// rewritten.
TEST_F(OptionsReset, KeepsAnUnreadableTextAndRewritesTheRest)
{
    session_.Document.Supports.Add("x");
    session_.Document.LoadRows[1].Caption = "?";
    SetDefaultOptions(session_.Document, session_.Options);

    EXPECT_EQ(session_.Document.Supports.Items(), WithSep({"2,5", "x"}));
    EXPECT_EQ(Captions(session_.Document), WithSep({"12,5", "?", "10", "2 : 3,5"}));
    EXPECT_EQ(session_.Document.Units.LengthUnit, model::LengthUnitNamed("m"));
}

} // namespace
} // namespace kolvar::storage
