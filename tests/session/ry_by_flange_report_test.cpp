/*
 * Loads the shipped catalog, finds profile No. 30 in the ГОСТ 8239 catalog and places it on a 6 m
 * girder with a force of -10 at 3000 mm, in grade C345. The same task is run once for each Ry
 * thickness rule, and the report lines are then checked. Under the flange rule, the report must
 * give 315 MPa, the section geometry and the flange thickness, and the status text must match.
 * Under the web rule, it must give 335 MPa and none of those extra lines.
 */
#include "session/results.h"
#include "session/session.h"

#include "design/load_all_sort.h"
#include "design/steel.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "state/messages.h"
#include "state/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolvar::session {
namespace {

using model::RyThickness;

// From the shipped catalog: ГОСТ 8239 No. 30 in C345 is reported with Ry = 315 MPa by its
// flange, with the geometry it was taken from; the old rule gives 335 and the old lines.
TEST(RyByFlange, ReportOfTheShippedNo30InC345)
{
    // Each rule gets a fresh Session and console, so nothing from the flange run can carry into
    // the web run.
    for (const RyThickness rule : {RyThickness::Flange, RyThickness::Web}) {
        Session s;
        state::RecordingPane console;
        state::Messages messages{console, console, [] { return std::string("12:00:00"); }};
        ASSERT_TRUE(design::LoadAllSort(KOLVAR_SHIPPED_SORTAMENT, 1049, s.AllSort, messages));
        const auto catalog = std::find_if(s.AllSort.begin(), s.AllSort.end(),
                                          [](const design::TAllSort& c) { return c.Name.find("8239") != std::string::npos; });
        ASSERT_NE(catalog, s.AllSort.end());
        const auto no30 = std::find_if(catalog->Sort.begin(), catalog->Sort.end(),
                                       [](const model::TS& p) { return p.Name == "30"; });
        ASSERT_NE(no30, catalog->Sort.end());
        s.Document = kolvar::testing::Girder(6000, kolvar::testing::Hg, kolvar::testing::Hg).Force(3000, -10).Doc();
        s.Document.Section = *no30;
        s.Document.Section.SortName = catalog->Name;
        s.Document.RyBy = rule;
        s.Steel.SteelIndex = 6;
        ASSERT_EQ(design::GradeName(s.Steel), "C345");
        {
            // The comma separator holds only for the run, so numbers in the report read like
            // "300,00 mm", as in the expected strings.
            const model::ScopedDecimalSeparator comma(',');
            RunExecuteOutResult(s, messages);
        }
        // The lines are copied as plain text, so `has` matches whole lines exactly rather than
        // substrings.
        std::vector<std::string> lines;
        for (const auto& line : s.Report.Lines())
            lines.push_back(line.Text);
        const auto has = [&](const std::string& text) {
            return std::find(lines.begin(), lines.end(), text) != lines.end();
        };
        if (rule == RyThickness::Flange) {
            EXPECT_TRUE(has("Расчётное сопротивление стали, Ry = 315 МПа"));
            EXPECT_TRUE(has("Геометрия сечения: h = 300,00 mm, b = 135,00 mm, tw = 6,50 mm, tf = 10,20 mm, "
                            "A = 46,50 cm2, Iy = 337,00 cm4, It = 16,74 cm4"));
            EXPECT_TRUE(has("Ry по толщине полки t = 10,20 мм"));
            EXPECT_EQ(s.RyStatusText, "Ry = 315 МПа");
        } else {
            EXPECT_TRUE(has("Расчётное сопротивление стали, Ry = 335 МПа"));
            // The offending line is printed with any failure.
            for (const std::string& line : lines)
                EXPECT_FALSE(line.starts_with("Геометрия") || line.starts_with("Ry по")) << line;
        }
    }
}

} // namespace
} // namespace kolvar::session
