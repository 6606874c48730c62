// The checks of a task with load groups read the envelope: strength the design set's,
// deflection the characteristic set's.
#include "session/results.h"

#include "model/texts.h"

#include "girder.h"
#include "model/format.h"
#include "model/load_groups.h"
#include "session/session.h"
#include "session/task_changes.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kolvar::session {
namespace {

struct GroupedSession {
    explicit GroupedSession(const model::TaskDocument& doc, bool buildsReport = true)
    {
        session.BuildsReport = buildsReport;
        EXPECT_TRUE(StartTask(session, {doc, 0, 1, 1, 0}, messages).Accepted);
    }
    Session session;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

// Two equal spans L = 6 m: permanent g = 4 kN/m (γf 1,05), live p = 10 kN/m patterned
// (γf 1,2, long-term fraction 0,35).
model::TaskDocument TwoSpans(const std::vector<int>& liveSpans)
{
    testing::Girder g(12000, testing::Hg, testing::Hg);
    g.Support(6000).Uniform(0, 12000, -4);
    for (const int span : liveSpans)
        g.Uniform(6000 * (span - 1), 6000 * span, -10);
    g.Doc().Groups = {{"g", false, model::Fixed::FromReal(1.05L), model::Fixed::FromReal(1), false},
                      {"p", true, model::Fixed::FromReal(1.2L), model::Fixed::FromReal(0.35L), true}};
    for (std::size_t r = 1; r < g.Doc().LoadRows.size(); ++r)
        g.Doc().LoadRows[r].Group = 2;
    return g.Doc();
}

TEST(EnvelopeChecks, BendingOnTheDesignEnvelopeDeflectionOnTheCharacteristicOne)
{
    const GroupedSession grouped(TwoSpans({1, 2}));
    const design::Check* bending = grouped.session.Design.Find("bending");
    ASSERT_NE(bending, nullptr);
    // The support moment with both spans loaded governs: (γg·g + γp·p)·L²/8, to MPa over Wx.
    const long double support = (1.05L * 4 + 1.2L * 10) * 36 / 8;
    const long double Wx = testing::TestSection().Wx.ToReal();
    EXPECT_NEAR(bending->Demand, support * 1000 / Wx, 1e-9L);
    EXPECT_EQ(bending->X, 6000);

    // The deflection: the largest over the arrangements of g + 0,35·p run as plain tasks.
    long double largest = 0;
    for (const std::vector<int>& spans : {std::vector<int>{}, {1}, {2}, {1, 2}}) {
        model::TaskDocument plain = TwoSpans(spans);
        plain.Groups.clear();
        for (std::size_t r = 0; r < plain.LoadRows.size(); ++r) {
            plain.LoadRows[r].Group = 1;
            if (r > 0)
                plain.LoadRows[r].Caption = model::FormatGeneral(-3.5L);
        }
        const GroupedSession alone(plain);
        largest = std::max(largest, alone.session.Design.Find("deflection")->Demand);
    }
    const design::Check* deflection = grouped.session.Design.Find("deflection");
    ASSERT_NE(deflection, nullptr);
    EXPECT_EQ(deflection->Demand, largest);
    EXPECT_GT(deflection->Demand, 0);
}

TEST(EnvelopeChecks, DeflectionBySpanIsTheCharacteristicSetsToo)
{
    // Under the limit by span the deflection is still g + 0,35·p over the arrangements, not
    // the design set's 1,05·g + 1,2·p. Closed form of a span of two equal spans with w1 on
    // it and w2 on the other: the support moment is (w1 + w2)·L²/16, and
    // EI·v(x) = w1·x·(L³ − 2L·x² + x³)/24 − M·x·(L² − x²)/(6L).
    model::TaskDocument doc = TwoSpans({1, 2});
    doc.DeflectionRule = model::DeflectionLimitRule::BySpan;
    const GroupedSession grouped(doc);
    const design::Check* deflection = grouped.session.Design.Find("deflection");
    ASSERT_NE(deflection, nullptr);
    ASSERT_EQ(deflection->Status, design::CheckStatus::Evaluated);

    const long double L = 6000, EI = 206000.0L * 1840e4L; // mm, N·mm²
    long double largest = 0;
    for (const long double w1 : {4.0L, 4 + 0.35L * 10})
        for (const long double w2 : {4.0L, 4 + 0.35L * 10}) {
            const long double M = (w1 + w2) * L * L / 16;
            for (int x = 0; x <= 6000; ++x) {
                const long double v = (w1 * x * (L * L * L - 2 * L * x * x + 1.0L * x * x * x) / 24 -
                                       M * x * (L * L - 1.0L * x * x) / (6 * L)) / EI;
                largest = std::max(largest, v);
            }
        }
    // Both spans are 6 m: f/l of the worse one. The envelope is taken at the run's points,
    // which need not hold each arrangement's own peak: a few mm off it, 1e-5 of f.
    EXPECT_NEAR(deflection->Demand, largest / L, 1e-4L * largest / L);
    ASSERT_TRUE(deflection->Span);
    EXPECT_NEAR(deflection->Span->Deflection, largest, 1e-4L * largest);
    EXPECT_LE(deflection->Span->Deflection, largest);
}

} // namespace
} // namespace kolvar::session

namespace kolvar::session {
namespace {

TEST(EnvelopeReport, ListsTheGroupsTheEnvelopeWithItsArrangementAndTheReactionsRange)
{
    // Three equal spans of 6 m under a patterned live load of 10 kN/m alone (γf 1): the
    // largest end-span moment 0,10125·wL² = 36,45 kN·m with spans 1 and 3 loaded, the least
    // support moment −7/60·wL² = −42 kN·m with spans 1 and 2; the inner supports carry
    // 1,2·wL = 72 kN at most and pull −0,1·wL = −6 kN at least.
    testing::Girder g(18000, testing::Hg, testing::Hg);
    g.Support(6000).Support(12000).Uniform(0, 18000, -10);
    g.Doc().Groups = {model::SinglePermanentGroup(),
                      {"Полезная", true, model::Fixed::FromReal(1), model::Fixed::FromReal(0), true}};
    g.Doc().LoadRows[0].Group = 2;
    GroupedSession grouped(g.Doc());
    const std::string text = grouped.session.Report.Text();
    for (const std::string& expected : std::vector<std::string>
         {model::Txt(65890), "1. " + model::Txt(65880) + ": " + model::Txt(65892) + ", γf = 1, ",
          "2. Полезная: " + model::Txt(65893) + ", γf = 1, ", model::Txt(65895),
          "Mmax [2" + model::FormatGeneral(0.7L).substr(1) + "] = 36" + model::FormatGeneral(0.45L).substr(1) +
              " ", "(Полезная: " + model::Txt(65896) + "1, 3)",
          "Mmin [6] = -42 ", "(Полезная: " + model::Txt(65896) + "1, 2)", "R[6000] = 72 / -6" + model::Txt(65899)})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The reaction that can pull is red; the others are not.
    int red = 0;
    for (const state::RecordingPane::Line& line : grouped.session.Report.Lines())
        if (line.Text.rfind("R[", 0) == 0) {
            const bool uplift = line.Text.find(model::Txt(65899)) != std::string::npos;
            EXPECT_EQ(line.Color == state::clRed, uplift) << line.Text;
            red += uplift ? 1 : 0;
        }
    EXPECT_EQ(red, 2); // both inner supports
}

} // namespace
} // namespace kolvar::session
