/*
 * Tests the PDF export with the poppler command-line tools and skips when they are missing.
 * pdfinfo gives the page count, pdftotext -layout gives the text, and pdfimages -list gives the
 * embedded images. The checks cover the heading, the figure titles, the words of the report lines
 * and a numbered footer on each page, and confirm that the figures are not bitmaps. After a
 * selection, the checks and the trail must follow the report.
 */
#include "export_fixture.h"

#include "export/pdf_export.h"
#include "session/selection.h"
#include "export/word_export.h"
#include "model/texts.h"
#include "model/format.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace kolvar::exports {
namespace {

namespace fs = std::filesystem;
using model::Txt;

struct PdfExport : testing::ExportFixture {};

TEST_F(PdfExport, PagesTextAndFooters)
{
    if (!testing::HaveTool("pdftotext") || !testing::HaveTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
    const fs::path file = folder.Path() / "r.pdf";
    std::string error;
    ASSERT_TRUE(WritePdfExport(Source(), file, error)) << error;
    const auto info = testing::CommandOutput("pdfinfo '" + file.string() + "'");
    ASSERT_TRUE(info);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(*info, match, std::regex("Pages:\\s+(\\d+)")));
    const int pages = std::stoi(match[1]);
    // Eight figures of 266 px on A4 pages of about 1000 px: at least three pages with the report.
    EXPECT_GE(pages, 3);
    const auto text = testing::CommandOutput("pdftotext -layout '" + file.string() + "' -");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(Txt(64973) + "/home/engineer/girder.kolvar"), std::string::npos);
    for (const Figure& figure : ExportFigures(session.Document.Units))
        EXPECT_NE(text->find(figure.Title), std::string::npos) << figure.Title;
    EXPECT_NE(text->find(Txt(64974)), std::string::npos);
    // Every report line's words, tab-separated columns each on their own.
    for (const auto& line : session.Report.Lines()) {
        std::stringstream columns(line.Text);
        for (std::string column; std::getline(columns, column, '\t');) {
            // Leading spaces are trimmed. Columns of three characters or fewer are skipped, and
            // only the first 16 characters are searched, since layout output may wrap or re-space
            // longer cells.
            column.erase(0, column.find_first_not_of(' '));
            if (column.size() > 3) {
                EXPECT_NE(text->find(column.substr(0, 16)), std::string::npos) << line.Text;
            }
        }
    }
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(text->find(model::Format(Txt(65603), {page, pages})), std::string::npos) << page;
    // The figures are vector drawings: the only images are the scheme's small support and
    // load pictures and the hatching patterns, none of a figure's size.
    const auto images = testing::CommandOutput("pdfimages -list '" + file.string() + "'");
    ASSERT_TRUE(images);
    std::stringstream rows(*images);
    std::string row;
    // These two reads skip the header and separator lines of the pdfimages -list output.
    std::getline(rows, row);
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::stringstream fields(row);
        int page = 0, number = 0, width = 0, height = 0;
        std::string type;
        // Fields are read in list order: page, number, type, width, height. Every embedded image
        // must be at most 64 px in each direction.
        fields >> page >> number >> type >> width >> height;
        EXPECT_LE(width, 64) << row;
        EXPECT_LE(height, 64) << row;
    }
}

// After a selection the checks and the trail follow the report.
TEST_F(PdfExport, TheChecksAndTheTrailFollowTheReport)
{
    if (!testing::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    session.AllSort[0].Sort.push_back(testing::Profile("24", 27.3, 3460, 289, 163, 5.6));
    session::btNeedProfilClick(session, messages, box);
    ASSERT_TRUE(session.Trail);
    const fs::path file = folder.Path() / "t.pdf";
    std::string error;
    ASSERT_TRUE(WritePdfExport(Source(), file, error)) << error;
    const auto text = testing::CommandOutput("pdftotext -layout '" + file.string() + "' -");
    ASSERT_TRUE(text);
    const std::size_t report = text->find(session.Report.Lines().back().Text);
    const std::size_t checks = text->find(Txt(65816) + ": 24");
    const std::size_t trail = text->find("Ход подбора по сортаменту Двутавры (по возрастанию массы):");
    ASSERT_NE(trail, std::string::npos) << *text;
    EXPECT_LT(report, checks);
    EXPECT_LT(checks, trail);
    // The chosen row, with its " <" marker, is searched for only after the trail heading.
    EXPECT_NE(text->find("проходит - выбран <", trail), std::string::npos) << *text;
}

} // namespace
} // namespace kolvar::exports
