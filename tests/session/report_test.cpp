// Expected reports are written out by hand from the report's formats and the closed-form
// values of each girder (beam tables), not taken from the program's output.
#include "report_fixture.h"

#include "design/report.h"
#include "session/results.h"
#include "localisation/lcf.h"
#include "model/texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>

namespace kolvar::session {
namespace {

using model::FixingKind;
using testing::Fr;
using testing::Fx;
using testing::Hg;
using testing::Bold;
using testing::BoldBlue;
using testing::BoldRed;
using testing::Girder;
using testing::Line;
using testing::Plain;
using testing::Reported;
using model::Txt;


std::vector<Line> Head()
{
    return {BoldBlue("Расчёт выполнен: 12.12.2026 23:30:00"), BoldBlue(""),
            Bold("Проект:\tСклад"), Bold("Объект:\tКорпус 2"), Bold("Конструкция:\tБалка Б1")};
}

void Append(std::vector<Line>& to, const std::vector<Line>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

// I20, C235, γc 0,8: Ry·γc = 184, Rs·γc = 106,72, 1,15·Ry·γc = 211,6. The fixture's profile
// knows only the five numbers, so Ry is taken by its web; the old rule prints no such lines.
std::vector<Line> SectionBlock(model::RyThickness rule = model::RyThickness::Flange)
{
    std::vector<Line> block = {Bold(""), Bold("Характеристики элемента:"), Plain("Сортамент: Двутавры"),
            Plain("Элемент: 20"), Plain("Масса 1 м.п. = 21,00 kg"),
            Plain("Момент инерции, Jx = 1840,00 cm4"), Plain("Момент сопротивления, Wx = 184,00 cm3"),
            Plain("Статический момент полусечения, Sx = 104,00 cm3"), Plain("Марка стали - C235"),
            Plain("Расчётное сопротивление стали, Ry = 230 МПа"),
            Plain("Расчётное сопротивление стали сдвигу, Rs = 0,58·Ry = 133,40 МПа"),
            Plain("Коэффициент условий работы yc = 0,80"), Plain("Относительный прогиб - 1/250 пролёта"),
            Plain("Модуль упругости, E = 206000 МПа")};
    if (rule == model::RyThickness::Flange)
        Append(block, {Plain("Геометрия сечения: tw = 5,20 mm"), Plain("Нет данных: h, b, tf, A, Iy, It"),
                       Plain("Ry по толщине стенки t = 5,20 мм (толщина полки неизвестна)")});
    return block;
}

const std::vector<Line> kEnd = {Bold(""), Bold("Конец расчёта...")};

void ExpectLines(const state::RecordingPane& pane, const std::vector<Line>& expected)
{
    const auto& lines = pane.Lines();
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        const Line got = i < lines.size() ? lines[i] : Plain("<missing>");
        const Line want = i < expected.size() ? expected[i] : Plain("<none>");
        EXPECT_EQ(got.Text, want.Text) << "line " << i;
        EXPECT_EQ(got.Style, want.Style) << "line " << i << ": " << want.Text;
        EXPECT_EQ(got.Color, want.Color) << "line " << i << ": " << want.Text;
    }
}

// Both rules of the Ry thickness: the old one must give the report of the first versions.
class OutResultByRule : public ::testing::TestWithParam<model::RyThickness> {};
INSTANTIATE_TEST_SUITE_P(Rules, OutResultByRule,
                         ::testing::Values(model::RyThickness::Flange, model::RyThickness::Web));

TEST_P(OutResultByRule, SimpleGirderWithACentralForce)
{
    // P = 10 kN at mid-span of 6 m: R = 5, Mmax = 15, σ = 15000/184 = 81,52,
    // τ = 5·104·100/(1840·5,2) = 5,43, S = √(σ² + 3τ²) = 82,06 at mid-span and √3·τ = 9,41
    // at the ends, v = PL³/48EI = 11,87 mm (1/505), θ₀ = PL²/16EI = 0,3401°.
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(3000, -10));
    s.Document.RyBy = GetParam();
    const Reported run(s);
    std::vector<Line> expected = Head();
    Append(expected,
           {Bold(""), Bold("Исходные данные:"), Plain("Длина балки: 6m"), Bold("Условия закрепления:"),
            Plain("- слева: шарнирная опора"), Plain("- справа: шарнирная опора"), Bold(""),
            Bold("Нагрузки на балку:"), Plain("- сосредоточенные силы F[m], kN (1 шт)"),
            Plain("F[3] = -10"), Bold(""), Bold("Опорные реакции:"), Plain("R[0] = 5 kN"),
            Plain("R[6000] = 5 kN"), Bold(""), Bold("Результаты расчёта балки:"), Bold(""),
            Bold("Точки пересечения эпюр с 0, m"), Plain("Эпюра U: (3)"), Plain("Эпюра Q: (3)"),
            Plain("Эпюра M: (0)"), Bold(""), Bold("Максимумы / минимумы эпюр, привязки в m"),
            Plain("Mmax [3] = 15 kN·m"), Plain("Mmin [0] = 0 kN·m"), Plain("Qmax [0] = 5 kN"),
            Plain("Qmin [3] = -5 kN"), Plain("Umax [6] = 34,01 град-2"),
            Plain("Umin [0] = -34,01 град-2"), Plain("Pmax [0] = 0,00 m-3"),
            Plain("Pmin [3] = -11,87 m-3"), Plain("Nmin [0] = 0,00 МПа"), Plain("Nmax [3] = 81,52 МПа"),
            Plain("Kmin [3] = -5,43 МПа"), Plain("Kmax [0] = 5,43 МПа"), Plain("Smin [0] = 9,41 МПа"),
            Plain("Smax [3] = 82,06 МПа")});
    Append(expected, SectionBlock(GetParam()));
    Append(expected,
           {Bold(""), Bold("Проверка условий прочности и жесткости:"), Plain("Напряжения в балке:"),
            Plain("  нормальное  = Mmax / Wx = 81,52 < Ry·yc = 230·0,80 = 184,00 МПа  - условие "
                  "выполняется (к-т запаса = 2,3)"),
            Plain("  касательное = Qmax·Sx / (Jx·tст) = 5,43 < Rs·yc = 133,40·0,80 = 106,72 МПа  - "
                  "условие выполняется (к-т запаса = 19,6)"),
            Plain("  результирующее = Корень(нормальное^2+3·касательное^2) = 82,06 < 1,15·Ry·yc = "
                  "1,15·230·0,80 = 211,60 МПа  - условие выполняется (к-т запаса = 2,6)"),
            Plain("    (нормальное - в крайнем волокне, касательное - у нейтральной оси: в запас, размеры "
                  "сечения неизвестны)"),
            Plain(""),
            Plain("Максимальный относительный прогиб = 1/505 (x = 3 m) < 1/250  - условие выполняется "
                  "(к-т запаса = 2,0)"),
            // η: 81,52/184 = 0,443; 5,43/106,72 = 0,051; 82,06/211,6 = 0,388; 250/505 = 0,495.
            Bold(""), Bold("Коэффициенты использования:"),
            Plain("  Прочность при изгибе (п. 5.12 (28)): 81,5 / 184,0 МПа, η = 0,44, x = 3 m"),
            Plain("  Прочность при сдвиге (п. 5.12 (29)): 5,4 / 106,7 МПа, η = 0,05, x = 0 m"),
            Plain("  Приведённые напряжения (п. 5.14* (33)): 82,1 / 211,6 МПа, η = 0,39, x = 3 m"),
            Plain("  Прогиб (п. 13.1): 1/505 / 1/250, η = 0,50, x = 3 m"),
            // The fixture's profile has none of the numbers the stability check needs: the
            // verdict keeps its reminder.
            Plain("  Общая устойчивость (п. 5.15 (34)): нет данных: нет размеров сечения: h, b, tf, Iy, It, Wy"),
            Bold("Определяющая проверка: Прогиб, η = 0,50"),
            BoldBlue(""), BoldBlue("Сечение элемента проходит по условиям прочности и жесткости."),
            BoldBlue("Необходимо дополнительно проверить сечение на общую и местную устойчивость!"),
            BoldBlue("(п.п. 5.15 СНиП II-23-81*)")});
    Append(expected, kEnd);
    ExpectLines(run.report, expected);
    EXPECT_TRUE(s.State.IsSectionOk);
    EXPECT_EQ(s.RyStatusText, "Ry = 230 МПа");
    EXPECT_EQ(run.console.Text(), "");
}

TEST(OutResult, FixedLeftCantileverReportsBothEndReactions)
{
    // 4 kN at the tip of a 2,5 m cantilever: R[0] = 4, M[0] = −10; nothing at the free end.
    Session s = testing::ReportSession(Girder(2500, Fx, Fr).Force(2500, -4));
    const Reported run(s);
    const auto& lines = run.report.Lines();
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const Line& l) { return l.Text == "Опорные реакции:"; });
    ASSERT_NE(at, lines.end());
    const std::vector<Line> reactions(at + 1, at + 5);
    EXPECT_EQ(reactions, (std::vector<Line>{Plain("- слева: "), Plain("M[0] = -10 kN·m"),
                                           Plain("R[0] = 4 kN"), Bold("")}));
}

TEST(OutResult, SupportReactionsAreLabelledInMillimetres)
{
    // Two spans of 2,5 m under 8 kN/m: ends 0,375·q·l = 7,5 kN, middle 1,25·q·l = 25 kN.
    Session s = testing::ReportSession(Girder(5000, Hg, Hg).Support(2500).Uniform(0, 5000, -8));
    const Reported run(s);
    const std::string text = run.report.Text();
    EXPECT_NE(text.find("- на промежуточных опорах, kN\r\nR[2500] = 25\r\n"), std::string::npos);
    EXPECT_NE(text.find("R[0] = 7,5 kN\r\n"), std::string::npos);
    EXPECT_NE(text.find("- координаты промежуточных опор, m (1 шт)\r\n1: 2,5\r\n"), std::string::npos);
    EXPECT_NE(text.find("Q[0:5] = -8 : -8\r\n"), std::string::npos);
}

TEST(OutResult, FailingSectionIsDeclaredInRed)
{
    // 100 kN at mid-span: σ = 815,22 > 184, so the section fails and the reserve is not shown.
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(3000, -100));
    s.State.IsSectionOk = true;
    const Reported run(s);
    const std::string text = run.report.Text();
    EXPECT_NE(text.find("  нормальное  = Mmax / Wx = 815,22 > Ry·yc = 230·0,80 = 184,00 МПа  - условие "
                        "НЕ выполняется.\r\n"),
              std::string::npos);
    const auto& lines = run.report.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3],
              BoldRed("Сечение элемента НЕ УДОВЛЕТВОРЯЕТ условиям прочности или жесткости!"));
    EXPECT_FALSE(s.State.IsSectionOk);
}

TEST(OutResult, WithoutASolutionOnlyTheReasonIsReported)
{
    Session s = testing::ReportSession(Girder(6000, Fr, Fr).Support(3000).Force(1000, -1));
    s.State.IsSectionOk = true;
    const Reported run(s);
    std::vector<Line> expected = Head();
    Append(expected, {BoldRed(""), BoldRed("Статический расчёт балки не выполнен."),
                      BoldRed("Возможно, не хватает опор!")});
    Append(expected, kEnd);
    ExpectLines(run.report, expected);
    EXPECT_TRUE(s.State.IsSectionOk); // unchanged
}

TEST(OutResult, AResultAtTheLimitOfPrecisionSaysHowFarOffItMayBe)
{
    // Twenty spans of 1 mm at each end of 10 km: reactions of a million times the load, whose
    // last digits the arithmetic cannot hold.
    Girder girder(10000000, Hg, Fx);
    for (int i = 1; i <= 20; ++i)
        girder.Support(i).Support(10000000 - i);
    Session s = testing::ReportSession(girder.Force(5000000, -10).Uniform(0, 10000000, -1));
    const Reported run(s);
    const analysis::SolutionAccuracy& accuracy = s.Result.Accuracy;
    ASSERT_FALSE(accuracy.Reliable());
    const auto& lines = run.report.Lines();
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const Line& l) {
        return l.Text.rfind("Внимание! Результат на пределе точности вычислений.", 0) == 0;
    });
    ASSERT_NE(warning, lines.end());
    const model::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(*warning, BoldRed(model::Format(model::Txt(65710), {accuracy.Deflection, accuracy.Force})))
        << warning->Text;
    EXPECT_NE(warning->Text.find(" мм, реакции до "), std::string::npos);

    // A girder the arithmetic holds has no such line.
    Session plain = testing::ReportSession(Girder(6000, Hg, Hg).Support(2000).Uniform(0, 6000, -3));
    const Reported plainRun(plain);
    EXPECT_TRUE(plain.Result.Accuracy.Reliable());
    EXPECT_EQ(plainRun.report.Text().find("Внимание!"), std::string::npos);
}

TEST(OutResult, ShortModeGoesFromTheTitlesToTheSection)
{
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(3000, -10));
    s.Options.ShortReport = true;
    const Reported run(s);
    const auto& lines = run.report.Lines();
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(std::vector<Line>(lines.begin(), lines.begin() + 7),
              [] {
                  std::vector<Line> v = Head();
                  Append(v, {Bold(""), Bold("Характеристики элемента:")});
                  return v;
              }());
    EXPECT_EQ(lines.back(), Bold("Конец расчёта..."));
}

TEST(OutResult, GradeNotRolledAtTheWebLeavesTheSectionOut)
{
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(3000, -10));
    s.Document.Section.Tst = model::Fixed::FromReal(12);
    s.Steel.SteelIndex = 7; // C345K, rolled only up to 10 mm
    s.State.IsSectionOk = true;
    s.Options.ShortReport = true;
    const Reported run(s);
    std::vector<Line> expected = Head();
    Append(expected, {BoldRed(""), BoldRed("Из стали \"C345K\" элемент \"20\""),
                      BoldRed("сортамента \"Двутавры\" не катают!"), BoldRed("Измените марку стали.")});
    Append(expected, kEnd);
    ExpectLines(run.report, expected);
    EXPECT_EQ(s.RyStatusText, "Ry = -1 МПа");
    EXPECT_TRUE(s.State.IsSectionOk);
}

TEST(OutResult, WithoutCatalogsTheSectionBlockIsLeftOut)
{
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(3000, -10));
    s.AllSort.clear();
    s.Options.ShortReport = true;
    const Reported run(s);
    std::vector<Line> expected = Head();
    Append(expected, kEnd);
    ExpectLines(run.report, expected);
}

TEST(OutResult, AGirderThatDoesNotDeflectPassesOnTheRatio)
{
    // All load over the supports: no moment, no deflection, no stress; the ratio 1000000
    // enters the verdict and no deflection line is printed.
    Session s = testing::ReportSession(Girder(6000, Hg, Hg).Force(0, -10).Force(6000, -10));
    s.Document.Progib = 1000000;
    s.State.IsSectionOk = false;
    const Reported run(s);
    EXPECT_EQ(run.report.Text().find("Максимальный относительный прогиб"), std::string::npos);
    EXPECT_EQ(design::DeflectionRatio(s.Result), 1000000);
    EXPECT_TRUE(s.State.IsSectionOk);
}

// Every number of a report line carries the program's decimal mark, with the built-in texts
// and with the shipped English ones: a mark written into a format or a translation ("0.58",
// "1,15") would print the other one.
struct DecimalMarkCase {
    const char* name;
    char separator;
    int language; // 0: built-in texts
};

class ReportDecimalMarks : public ::testing::TestWithParam<DecimalMarkCase> {
protected:
    void SetUp() override
    {
        if (GetParam().language != 0) {
            ASSERT_EQ(localisation::LoadLanguageFile(KOLVAR_LANGUAGE_FILE, GetParam().language), 1);
        }
    }
    void TearDown() override { localisation::UnloadLanguageFile(); }
};

// The decimal numbers of a line written with `mark`; a clause of the design code ("п.п. 5.15",
// "clause 5.15") is a reference, not a number.
std::vector<std::string> NumbersWithMark(const std::string& line, char mark)
{
    const std::regex number(std::string("\\d+[") + mark + "]\\d+");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it) {
        const std::string before = line.substr(0, static_cast<std::size_t>(it->position()));
        const bool clause = before.ends_with("п. ") || before.ends_with("clause ") || before.ends_with("cl. ");
        const bool insideNumber = !before.empty() && (std::isdigit(static_cast<unsigned char>(before.back())) ||
                                                      before.back() == '.' || before.back() == ',');
        if (!clause && !insideNumber)
            found.push_back(it->str());
    }
    return found;
}

TEST_P(ReportDecimalMarks, EveryNumberUsesTheProgramsMark)
{
    const char mark = GetParam().separator;
    const char other = mark == ',' ? '.' : ',';
    const model::ScopedDecimalSeparator separator(mark);
    // Passing and failing sections; all kinds of load, a fixed end, supports and a hinge, so
    // every line of the report appears.
    for (const long double force : {-10.0L, -100.0L}) {
        Session s = testing::ReportSession(Girder(9000, Fx, Hg)
                                               .Support(3000)
                                               .Support(6000)
                                               .Hinge(4500)
                                               .Force(1500, force)
                                               .Moment(7500, 2.5L)
                                               .Uniform(0, 3000, -1.25L)
                                               .Trapezoid(6000, 9000, -0.5L, -1.5L));
        s.DateTimeNow = [] { return std::string("2026-12-12 23:30:00"); };
        state::RecordingPane console, unused;
        state::Messages messages{console, unused, [] { return std::string("12:00:00"); }};
        session::RunExecuteOutResult(s, messages);
        const std::string text = s.Report.Text();
        ASSERT_NE(text.find(Txt(65021)), std::string::npos) << "the section block is printed";
        ASSERT_NE(text.find(Txt(65001)), std::string::npos) << "the checks are printed";
        std::size_t numbers = 0;
        for (const Line& line : s.Report.Lines()) {
            EXPECT_EQ(NumbersWithMark(line.Text, other), std::vector<std::string>{}) << line.Text;
            numbers += NumbersWithMark(line.Text, mark).size();
        }
        EXPECT_GT(numbers, 30u) << "the scan saw the report's numbers";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportDecimalMarks,
                         ::testing::Values(DecimalMarkCase{"BuiltinComma", ',', 0},
                                           DecimalMarkCase{"BuiltinPoint", '.', 0},
                                           DecimalMarkCase{"EnglishComma", ',', 1033},
                                           DecimalMarkCase{"EnglishPoint", '.', 1033}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportTexts, CompareSignAndConditionText)
{
    const model::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(design::CompareSign(1, 2), "<");
    EXPECT_EQ(design::CompareSign(2, 2), "<");
    EXPECT_EQ(design::CompareSign(3, 2), ">");
    EXPECT_EQ(design::ConditionText(0, 5), "");
    EXPECT_EQ(design::ConditionText(2, 3), " - условие выполняется (к-т запаса = 1,5)");
    // Equality reads as not fulfilled here.
    EXPECT_EQ(design::ConditionText(2, 2), " - условие НЕ выполняется.");
    EXPECT_EQ(design::ConditionText(3, 2), " - условие НЕ выполняется.");
}

} // namespace
} // namespace kolvar::session
