// The checks of a task with load groups read the envelope: strength the design set's,
// deflection the characteristic set's.
#include "session/results.h"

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
    explicit GroupedSession(const model::TaskDocument& doc)
    {
        session.BuildsReport = false;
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

} // namespace
} // namespace kolvar::session
