/*
 * Tests the HTML export: WriteHtmlExport writes a page and a sibling "<page>.files" folder of JPEG
 * pictures, and returns an outcome. HtmlExport wraps the call, clearing error before each call,
 * and reads the page back, while FileNames lists a folder. The tests cover picture sizes and
 * colour, the order and escaping of page pieces, the checks and trail tables after a selection,
 * the column alignment of ExportTable, the three failure outcomes, and the JPEG encoder's quality
 * clamp.
 */
#include "export_fixture.h"

#include "export/html_page.h"
#include "session/selection.h"
#include "export/jpeg.h"
#include "graphics/scheme_drawing.h"
#include "model/texts.h"
#include "model/file_io.h"

#include <gtest/gtest.h>

#include <set>

KOLVAR_QT_GUI_APPLICATION_FOR_TESTS;

namespace kolvar::exports {
namespace {

namespace fs = std::filesystem;
using model::Txt;
using testing::ExportFixture;

struct HtmlExport : ExportFixture {
    HtmlOutcome Write(const fs::path& page)
    {
        // Clearing first keeps an earlier call's error text from showing up in a later check.
        error.clear();
        return WriteHtmlExport(Source(), page, messages, box, error);
    }
    // A page that cannot be read comes back as an empty string.
    std::string Page(const fs::path& page) const { return model::ReadFileBytes(page).value_or(""); }
    std::string error;
};

std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(HtmlExport, WritesThePageAndEightPicturesOfTheirSizes)
{
    session.Options.BMPWidth = 600;
    const fs::path page = folder.Path() / "report.htm";
    ASSERT_EQ(Write(page), HtmlOutcome::Written) << error;
    // Exactly the page and its picture folder are created; the folder name is the page's stem plus
    // ".files".
    EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string>{"report.htm", "report.files"}));
    EXPECT_EQ(FileNames(folder.Path() / "report.files"),
              (std::set<std::string>{"kolvar.jpg", "progib.jpg", "ugol.jpg", "m.jpg", "q.jpg", "n.jpg", "k.jpg",
                                     "s.jpg"}));
    // The seven diagrams are 600 by 200. The scheme's height comes from SchemeHeight instead.
    for (const std::string name : {"progib.jpg", "ugol.jpg", "m.jpg", "q.jpg", "n.jpg", "k.jpg", "s.jpg"}) {
        const QImage picture(QString::fromStdString((folder.Path() / "report.files" / name).string()), "JPG");
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(600, 200)) << name;
    }
    const QImage scheme(QString::fromStdString((folder.Path() / "report.files/kolvar.jpg").string()), "JPG");
    EXPECT_EQ(scheme.size(), QSize(600, graphics::SchemeHeight(session.Result)));
    // A successful export writes nothing to the console.
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(HtmlExport, PicturesAreInColourOnlyWhenTheSettingSaysTrue)
{
    const struct {
        const char* setting;
        bool color;
    } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        session.Options.IsEpColor = c.setting;
        // Each case writes its own page, so pictures from different cases never overwrite each
        // other. The empty setting gives "c.htm".
        const fs::path page = folder.Path() / (std::string("c") + c.setting + ".htm");
        ASSERT_EQ(Write(page), HtmlOutcome::Written);
        // The moment diagram has coloured hatching; a grey file holds one channel.
        const QImage m(QString::fromStdString((PictureFolder(page) / "m.jpg").string()), "JPG");
        ASSERT_FALSE(m.isNull());
        // A grey picture is stored as 8-bit grayscale, and every pixel decodes grey.
        EXPECT_EQ(m.format() == QImage::Format_Grayscale8, !c.color) << c.setting;
        EXPECT_EQ(m.allGray(), !c.color) << c.setting;
    }
}

TEST_F(HtmlExport, PagePiecesComeInOrder)
{
    // The space in the page name stays as it is in the title but is percent-encoded as %20 in the
    // img src paths.
    const fs::path page = folder.Path() / "my report.htm";
    ASSERT_EQ(Write(page), HtmlOutcome::Written);
    const std::string html = Page(page);
    const std::vector<std::string> pieces = {
        "charset=utf-8",
        "<title>" + Txt(64967) + "my report.htm</title>",
        "<p>Kolvar 0.1.0<br>",
        Txt(64968) + "800px, " + Txt(64969) + "80%",
        "<h1>/home/engineer/girder.kolvar</h1>",
        "<h2>" + Txt(65150) + "</h2><img src=\"my%20report.files/kolvar.jpg\"",
        "<h2>" + Txt(65151) + " [m-3]</h2><img src=\"my%20report.files/progib.jpg\"",
        "<h2>" + Txt(65120) + "</h2><img src=\"my%20report.files/ugol.jpg\"",
        "<h2>" + Txt(65121) + " [kN·m]</h2><img src=\"my%20report.files/m.jpg\"",
        "<h2>" + Txt(65122) + " [kN]</h2><img src=\"my%20report.files/q.jpg\"",
        "<h2>" + Txt(65123) + " [" + Txt(65134) + "]</h2><img src=\"my%20report.files/n.jpg\"",
        "<h2>" + Txt(65124) + " [" + Txt(65134) + "]</h2><img src=\"my%20report.files/k.jpg\"",
        "<h2>" + Txt(65125) + " [" + Txt(65134) + "]</h2><img src=\"my%20report.files/s.jpg\"",
        "<h2>" + Txt(64970) + "</h2></div>",
        "<pre>",
        HtmlEscape(session.Report.Lines().front().Text),
        HtmlEscape(session.Report.Lines().back().Text),
        "</pre>",
        "<h3>" + Txt(65816) + ": 20</h3>",
        "</table></body></html>",
    };
    ASSERT_GT(session.Report.Lines().size(), 10u);
    std::size_t at = 0;
    // Each search resumes after the previous match, so the pieces must appear in this order as
    // well as be present.
    for (const std::string& piece : pieces) {
        const std::size_t found = html.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece;
        at = found + piece.size();
    }
}

TEST_F(HtmlExport, EveryTextIsEscaped)
{
    // The file name and a bold red report line both contain markup characters. The page must show
    // them escaped, with the line wrapped in a #ff0000 span around b.
    session.State.DataFileName = "/tmp/a<b>&\"c\".kolvar";
    session.Report.AddLine("x < y && z > \"w\"", state::TextStyle::Bold, state::clRed);
    const fs::path page = folder.Path() / "e.htm";
    ASSERT_EQ(Write(page), HtmlOutcome::Written);
    const std::string html = Page(page);
    EXPECT_NE(html.find("<h1>/tmp/a&lt;b&gt;&amp;&quot;c&quot;.kolvar</h1>"), std::string::npos);
    EXPECT_NE(html.find("<span style=\"color:#ff0000\"><b>x &lt; y &amp;&amp; z &gt; &quot;w&quot;</b></span>"),
              std::string::npos);
    EXPECT_EQ(html.find("a<b>"), std::string::npos);
    EXPECT_EQ(html.find("x < y"), std::string::npos);
}

// After a selection the page carries the checks and the trail as tables after the report, the
// governing check and the chosen profile in bold; a hostile profile name stays text.
TEST_F(HtmlExport, TheChecksAndTheTrailAreTablesAfterTheReport)
{
    // A comma decimal separator for the scope of the test makes the table numbers print as "9,46".
    const model::ScopedDecimalSeparator comma(',');
    // The first profile is renamed to a markup-like name. A lighter "10" profile is inserted
    // before it and a heavier "24" appended, so the trail lists 10 and the renamed one as failing,
    // then 24 as chosen.
    session.AllSort[0].Sort[0].Name = "<b>&20";
    session.AllSort[0].Sort.insert(session.AllSort[0].Sort.begin(), testing::Profile("10", 9.46, 198, 39.7, 23, 4.5));
    session.AllSort[0].Sort.push_back(testing::Profile("24", 27.3, 3460, 289, 163, 5.6));
    session::btNeedProfilClick(session, messages, box);
    ASSERT_TRUE(session.Trail);
    const fs::path page = folder.Path() / "t.htm";
    ASSERT_EQ(Write(page), HtmlOutcome::Written);
    const std::string html = Page(page);
    // Only the text after the report's closing pre is searched, so report lines cannot satisfy
    // these pieces.
    const std::string tables = html.substr(html.find("</pre>"));
    const std::vector<std::string> pieces = {
        "<h3>" + Txt(65816) + ": 24</h3>",
        "<th>" + Txt(65809) + "</th>",
        "<td>" + Txt(65780) + "</td><td>5.12 (28)</td>",
        "<h3>Ход подбора по сортаменту Двутавры (по возрастанию массы):</h3>",
        "<th>η: Прогиб</th>",
        "<tr><td>10</td><td>9,46</td>",
        "не проходит</td></tr>",
        "<tr><td>&lt;b&gt;&amp;20</td><td>21,00</td>",
        "не проходит</td></tr>",
        "<tr style=\"font-weight:bold\"><td>24</td><td>27,30</td>",
        "проходит - выбран</td></tr>",
        "</table></body></html>",
    };
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = tables.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece << "\n" << tables;
        at = found + piece.size();
    }
    EXPECT_EQ(html.find("<b>&20"), std::string::npos);
}

// Columns line up by characters, Cyrillic ones too; the marked row ends in " <".
TEST(AlignedLines, PadsEveryColumnToItsWidestCell)
{
    // Row 0 is marked, so it ends in " <". Column widths count characters, not bytes. The widest
    // first-column cell, "Двутавр 20", has 10 characters, so the column is 12 wide: "18" plus 10
    // spaces, and "Профиль" plus 5 spaces. The second column is "0,71" plus two spaces, 6 wide.
    // The last column is not padded.
    ExportTable table{"Заголовок", {"Профиль", "η", "итог"}, {}, {}, {{"18", "0,71", "да"}, {"Двутавр 20", "1", "нет"}}, 0};
    EXPECT_EQ(AlignedLines(table), (std::vector<std::string>{"Заголовок", "Профиль     η     итог",
                                                             "18          0,71  да <", "Двутавр 20  1     нет"}));
    // Short titles with their legend: the columns narrow to the cells.
    table.ShortHeader = {"П", "η1", "и"};
    table.Legend = "η1 - коэффициент";
    table.Marked.reset();
    EXPECT_EQ(AlignedLines(table), (std::vector<std::string>{"Заголовок", "η1 - коэффициент", "П           η1    и",
                                                             "18          0,71  да", "Двутавр 20  1     нет"}));
}

TEST_F(HtmlExport, AFolderThatCannotBeMadeWritesNothing)
{
    // A plain file sits where the picture folder must be created, so creating the folder fails.
    // One message box is shown, and nothing is added beside the file.
    const fs::path blocker = folder.Write("plain-file", "x");
    const fs::path page = blocker / "report.htm";
    EXPECT_EQ(Write(page), HtmlOutcome::FolderFailed);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, Txt(64964) + "\r\n" + Txt(64965) + "\r\n" + (blocker / "report.files").string() + ")");
    EXPECT_EQ(box.Asked()[0].Flags, 48);
    EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string>{"plain-file"}));
}

TEST_F(HtmlExport, APictureThatCannotBeWrittenIsNamedAndThePageStillWritten)
{
    const fs::path page = folder.Path() / "r.htm";
    // A directory at m.jpg's path makes that one picture fail. The page is still Written, and the
    // console gets a bold red line naming the path plus an advice line.
    fs::create_directories(folder.Path() / "r.files" / "m.jpg"); // a folder where the picture goes
    ASSERT_EQ(Write(page), HtmlOutcome::Written);
    ASSERT_EQ(console.Lines().size(), 2u); // the message and its advice line
    EXPECT_EQ(console.Lines()[0].Color, state::clRed);
    EXPECT_EQ(console.Lines()[0].Style, state::TextStyle::Bold);
    EXPECT_NE(console.Lines()[0].Text.find(Txt(65147) + Txt(64960) + "\"" + (folder.Path() / "r.files/m.jpg").string() + "\"!"),
              std::string::npos);
    EXPECT_NE(console.Lines()[1].Text.find(Txt(64961)), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(page));
}

TEST_F(HtmlExport, APageThatCannotBeWrittenLeavesTheOldOneUntouched)
{
    // A write-protected page is not replaced (the saving rule checks the mode bits, so this
    // holds for root too).
    const std::string name = "protected.htm";
    // The page is made read-only. The outcome must be PageFailed, with an error naming the file,
    // the old content kept, and nothing left apart from the page and its picture folder.
    const fs::path page = folder.Write(name, "old page");
    fs::permissions(page, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Write(page), HtmlOutcome::PageFailed);
    EXPECT_NE(error.find(name), std::string::npos);
    EXPECT_EQ(Page(page), "old page");
    std::set<std::string> leftovers = FileNames(folder.Path());
    leftovers.erase(name);
    leftovers.erase(PictureFolder(page).filename().string());
    EXPECT_TRUE(leftovers.empty());
}

TEST(SaveJpeg, QualityChangesTheSizeAndClampsToItsRange)
{
    // The pixel pattern is deterministic, so the encoded sizes can be compared. Quality 10 must
    // give fewer bytes than 95. Quality 0 must encode the same as 1 and 500 the same as 100, which
    // shows the clamp. The decoded red value stays within 24 of the original, and a null image
    // reports an error.
    QImage image(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    const EncodedJpeg low = EncodeJpeg(image, {10, true});
    const EncodedJpeg high = EncodeJpeg(image, {95, true});
    ASSERT_TRUE(low.Error.empty());
    ASSERT_TRUE(high.Error.empty());
    EXPECT_LT(low.Bytes.size(), high.Bytes.size());
    EXPECT_EQ(EncodeJpeg(image, {0, true}).Bytes, EncodeJpeg(image, {1, true}).Bytes);
    EXPECT_EQ(EncodeJpeg(image, {500, true}).Bytes, EncodeJpeg(image, {100, true}).Bytes);
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(high.Bytes.data()),
                                            static_cast<int>(high.Bytes.size()), "JPG");
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_NEAR(qRed(decoded.pixel(100, 50)), qRed(image.pixel(100, 50)), 24);
    EXPECT_FALSE(EncodeJpeg(QImage(), {80, true}).Error.empty());
}

} // namespace
} // namespace kolvar::exports
