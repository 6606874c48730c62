/*
 * Tests the Word export by writing the fixture's analysed girder to r.docx, unzipping it with
 * libzip and reading the parts back. Unzip turns the archive into a map from entry name to
 * content. ReadRuns walks word/document.xml with a streaming reader and records each run's text,
 * bold flag, size and font, along with each paragraph's text, so tests can check order and
 * formatting. Some tests first run a profile selection so the checks and the trail appear; others
 * check escaping, hostile names, and reading by external tools when those are installed.
 */
#include "export_fixture.h"

#include "export/docx_document.h"
#include "export/word_export.h"
#include "export/check_tables.h"
#include "session/selection.h"
#include "graphics/scheme_drawing.h"
#include "model/texts.h"
#include "model/file_io.h"
#include "model/utf8.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <map>
#include <memory>

#include <zip.h>

namespace kolvar::exports {
namespace {

namespace fs = std::filesystem;
using model::Txt;

// Every entry of a zip archive, read back with libzip.
std::map<std::string, std::string> Unzip(const std::string& bytes)
{
    // Any failure to open the buffer or the archive gives an empty map, so a broken export shows
    // up as missing entries in the callers' checks. The buffer source is created with freep 0, so
    // libzip does not free the bytes, and the string must outlive the archive.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return {};
    // ZIP_CHECKCONS adds consistency checks, so a malformed zip is rejected here. If the open
    // fails, the source still belongs to this function and is freed; after a successful open the
    // archive owns it and zip_close releases it.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        return {};
    }
    std::map<std::string, std::string> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The buffer is sized to the entry's uncompressed size. An entry is stored only when
        // zip_fread returns exactly that many bytes, so a short read drops the entry instead of
        // keeping truncated content.
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file)
            continue;
        if (zip_fread(file, content.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
            entries[stat.name] = content;
        zip_fclose(file);
    }
    zip_close(archive);
    return entries;
}

// One run of the document: its text and formatting.
struct TypedRun {
    std::string Text;
    bool Bold = false;
    int HalfPoints = 0;
    std::string Font;
    bool Picture = false;
};

// The runs in document order, and every paragraph's text; false when the XML is not well formed.
bool ReadRuns(const std::string& xml, std::vector<TypedRun>& runs, std::vector<std::string>& paragraphs)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    TypedRun run;
    // inRun is set at a run's start element and cleared at its end, so b, sz, rFonts, tab, drawing
    // and t elements outside a run are ignored. For example, paragraph-level properties do not
    // count as run formatting.
    bool inRun = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // name() is the local name, so w:p and w:r match u"p" and u"r" without their prefix.
        const auto name = reader.name();
        if (reader.isStartElement()) {
            if (name == u"p")
                paragraphs.emplace_back();
            else if (name == u"r") {
                // Each run starts from default values, so bold, size or font never carries over
                // from the previous run.
                run = {};
                inRun = true;
            } else if (inRun && name == u"b")
                run.Bold = true;
            else if (inRun && name == u"sz")
                run.HalfPoints = reader.attributes().value("w:val").toInt();
            else if (inRun && name == u"rFonts")
                run.Font = reader.attributes().value("w:ascii").toString().toStdString();
            else if (inRun && name == u"tab") {
                // A tab element adds '\t' to both the run and the paragraph. So "second" followed
                // by a w:tab and then "tab" reads back as "second\ttab". This step relies on a
                // paragraph having already been started.
                run.Text += '\t';
                paragraphs.back() += '\t';
            } else if (inRun && name == u"drawing")
                run.Picture = true;
            else if (inRun && name == u"t") {
                // readElementText consumes everything up to the end of w:t, so the loop never sees
                // that end element.
                const std::string text = reader.readElementText().toStdString();
                run.Text += text;
                paragraphs.back() += text;
            }
        } else if (reader.isEndElement() && name == u"r") {
            // A run is recorded only when it closes, so runs holds the runs in document order.
            runs.push_back(run);
            inRun = false;
        }
    }
    return !reader.hasError();
}

bool WellFormed(const std::string& xml)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

struct WordExport : testing::ExportFixture {
    // The write is checked with EXPECT rather than ASSERT so the test still reports its error
    // text. If the file cannot be read, value_or("") passes empty bytes and Unzip returns an empty
    // map.
    std::map<std::string, std::string> Export()
    {
        const fs::path file = folder.Path() / "r.docx";
        std::string error;
        EXPECT_TRUE(WriteWordExport(Source(), file, messages, error)) << error;
        return Unzip(model::ReadFileBytes(file).value_or(""));
    }
};

TEST_F(WordExport, PartsAreWellFormedAndThePicturesDecode)
{
    // Every picture is expected to be 600 px wide after this setting.
    session.Options.BMPWidth = 600;
    const auto entries = Export();
    // These four parts must all exist before any other part is looked at.
    ASSERT_TRUE(entries.count("[Content_Types].xml"));
    ASSERT_TRUE(entries.count("_rels/.rels"));
    ASSERT_TRUE(entries.count("word/document.xml"));
    ASSERT_TRUE(entries.count("word/_rels/document.xml.rels"));
    int pictures = 0;
    for (const auto& [name, bytes] : entries) {
        // Each .xml or .rels part must parse, and each entry under word/media/ must decode as a
        // JPEG.
        if (name.ends_with(".xml") || name.ends_with(".rels")) {
            EXPECT_TRUE(WellFormed(bytes)) << name;
        } else if (name.starts_with("word/media/")) {
            ++pictures;
            const QImage image = QImage::fromData(QByteArray::fromStdString(bytes), "JPG");
            ASSERT_FALSE(image.isNull()) << name;
            EXPECT_EQ(image.width(), 600);
            // The scheme picture's height comes from SchemeHeight for this result; each of the
            // other pictures is 200 px high.
            EXPECT_EQ(image.height(), name == "word/media/image1.jpeg" ? graphics::SchemeHeight(session.Result) : 200);
        }
    }
    EXPECT_EQ(pictures, 8);
    // Every picture the document shows is one its relations name.
    const std::string& rels = entries.at("word/_rels/document.xml.rels");
    // Ids rIdPicture1 to rIdPicture8 must be declared in the relations and also referenced by
    // r:embed in the document, so every embedded picture resolves to a relation.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_NE(rels.find("Id=\"rIdPicture" + std::to_string(i) + "\""), std::string::npos);
        EXPECT_NE(entries.at("word/document.xml").find("r:embed=\"rIdPicture" + std::to_string(i) + "\""),
                  std::string::npos);
    }
}

TEST_F(WordExport, TextsAndRunsFollowTheTypingOrder)
{
    const auto entries = Export();
    std::vector<TypedRun> runs;
    std::vector<std::string> paragraphs;
    ASSERT_TRUE(ReadRuns(entries.at("word/document.xml"), runs, paragraphs));
    ASSERT_FALSE(runs.empty());
    // The first run is the heading: Txt(64973) followed by the data file name, bold, at 28
    // half-points (14 pt).
    EXPECT_EQ(runs[0].Text, Txt(64973) + "/home/engineer/girder.kolvar");
    EXPECT_TRUE(runs[0].Bold);
    EXPECT_EQ(runs[0].HalfPoints, 28);

    // The titles, bold 12 pt, each directly followed by its picture.
    const std::vector<Figure> figures = ExportFigures(session.Document.Units);
    // The search starts after the heading and resumes at the previous match for each figure, so
    // the titles must appear in ExportFigures order. A missing title drives at to the end, and the
    // ASSERT then stops the test.
    std::size_t at = 1;
    for (const Figure& figure : figures) {
        while (at < runs.size() && runs[at].Text != figure.Title)
            ++at;
        ASSERT_LT(at + 1, runs.size()) << figure.Title;
        EXPECT_TRUE(runs[at].Bold);
        EXPECT_EQ(runs[at].HalfPoints, 24);
        EXPECT_TRUE(runs[at + 1].Picture) << figure.Title;
    }
    // After the last figure comes the Txt(64974) heading, which is also bold at 12 pt.
    while (at < runs.size() && runs[at].Text != Txt(64974))
        ++at;
    ASSERT_LT(at, runs.size());
    EXPECT_TRUE(runs[at].Bold);
    EXPECT_EQ(runs[at].HalfPoints, 24);

    // The report and the checks table after it: every line a paragraph of its own, regular
    // 10 pt monospaced.
    const auto& lines = session.Report.Lines();
    std::size_t reportRuns = 0;
    // Report runs are the runs after that heading that are 10 pt. Counting stops at the first run
    // of another size, such as the 8 pt footer.
    for (std::size_t i = at + 1; i < runs.size() && runs[i].HalfPoints == 20; ++i) {
        EXPECT_FALSE(runs[i].Bold);
        EXPECT_EQ(runs[i].Font, kReportFont);
        ++reportRuns;
    }
    // The expected count is one run per non-empty report line plus every aligned line of each
    // check table. Empty report lines are left out, so they must produce no 10 pt run.
    std::size_t nonEmptyLines = 0;
    for (const auto& line : lines)
        nonEmptyLines += line.Text.empty() ? 0 : 1;
    for (const ExportTable& table : CheckTables(session))
        nonEmptyLines += AlignedLines(table).size();
    EXPECT_EQ(reportRuns, nonEmptyLines);
    // Each report line's text must equal the text of a whole paragraph.
    for (const auto& line : lines)
        EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), line.Text), paragraphs.end()) << line.Text;

    // The footer, 8 pt.
    ASSERT_GE(runs.size(), 4u);
    const std::vector<std::string> footer = {"Kolvar", "0.1.0"};
    // The footer is the last four runs. The first two are the application name and version set by
    // the fixture, and all four are 8 pt and not bold.
    const auto footerAt = runs.end() - 4;
    EXPECT_EQ(footerAt[0].Text, "Kolvar");
    EXPECT_EQ(footerAt[1].Text, "0.1.0");
    for (auto r = footerAt; r != runs.end(); ++r) {
        EXPECT_EQ(r->HalfPoints, 16);
        EXPECT_FALSE(r->Bold);
    }
}

// After a selection the document carries the checks and the trail after the report, a
// paragraph per line in the report's monospaced font.
TEST_F(WordExport, TheChecksAndTheTrailFollowTheReport)
{
    // A "24" profile is appended to the first sortament before the selection runs. The selection
    // must leave a trail for the export to show.
    session.AllSort[0].Sort.push_back(testing::Profile("24", 27.3, 3460, 289, 163, 5.6));
    session::btNeedProfilClick(session, messages, box);
    ASSERT_TRUE(session.Trail);
    const auto entries = Export();
    std::vector<TypedRun> runs;
    std::vector<std::string> paragraphs;
    ASSERT_TRUE(ReadRuns(entries.at("word/document.xml"), runs, paragraphs));
    // at returns the paragraph's index, or paragraphs.size() when the text is absent, so a missing
    // checks or trail paragraph makes the order comparisons fail.
    const auto at = [&](const std::string& text) {
        return std::find(paragraphs.begin(), paragraphs.end(), text) - paragraphs.begin();
    };
    const auto report = at(session.Report.Lines().back().Text);
    const auto checks = at(Txt(65816) + ": 24");
    const auto trail = at("Ход подбора по сортаменту Двутавры (по возрастанию массы):");
    ASSERT_LT(report, static_cast<long>(paragraphs.size()));
    EXPECT_LT(report, checks);
    EXPECT_LT(checks, trail);
    // From the trail heading: trail+1 is the legend, trail+3 is the failing "20" row, and trail+4
    // is the chosen "24" row marked " <". rfind(..., 0) == 0 is a prefix test.
    ASSERT_LT(trail + 4, static_cast<long>(paragraphs.size()));
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(trail + 1)],
              "η1 - Прочность при изгибе, η2 - Прочность при сдвиге, η3 - Приведённые напряжения, η4 - Прогиб, "
              "η5 - Общая устойчивость");
    const std::string& failing = paragraphs[static_cast<std::size_t>(trail + 3)];
    const std::string& chosen = paragraphs[static_cast<std::size_t>(trail + 4)];
    EXPECT_EQ(failing.rfind("20  ", 0), 0u) << failing;
    EXPECT_TRUE(failing.ends_with("не проходит")) << failing;
    EXPECT_EQ(chosen.rfind("24  ", 0), 0u) << chosen;
    EXPECT_TRUE(chosen.ends_with("проходит - выбран <")) << chosen;
}

TEST(DocxDocument, TypedTextIsEscapedAndSplitIntoParagraphs)
{
    // The document is driven directly here. Bold is switched on, and the typed text holds XML
    // special characters, a "\r\n" break, a tab and a \x01 control character.
    DocxDocument document;
    document.SetBold(true);
    document.TypeText("a < b & \"c\"\r\nsecond\ttab\x01");
    std::vector<TypedRun> runs;
    std::vector<std::string> paragraphs;
    const auto entries = Unzip(document.Bytes());
    ASSERT_TRUE(ReadRuns(entries.at("word/document.xml"), runs, paragraphs));
    // The break gives two paragraphs with one run each. The \x01 is absent from the text read
    // back, and the special characters come back unchanged after the reader unescapes them.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Text, "a < b & \"c\"");
    EXPECT_EQ(runs[1].Text, "second\ttab");
    // In the raw XML the tab is its own w:tab element, placed after the text element closes.
    EXPECT_NE(entries.at("word/document.xml").find("second</w:t><w:tab/>"), std::string::npos);
    EXPECT_EQ(paragraphs.size(), 2u);
}

// Names from a task file (the file's own, the section's) with bytes that are no characters, or
// characters that XML forbids, still give a document whose every part is well-formed XML.
TEST_F(WordExport, HostileTitlesLeaveEveryPartWellFormed)
{
    const std::string hostile = "A\xED\xA0\x80 B\xC0\x80 C\xF4\x90\x80\x80 D\xEF\xBF\xBE E\xEF\xBF\xBF F\x01\x1B G\xD0";
    // The same string goes into the section name, the sort name and the data file name, so every
    // place these names are written is exercised.
    session.Document.Section.Name = hostile;
    session.Document.Section.SortName = hostile;
    session.State.DataFileName = hostile;
    testing::Reported run(session);
    // The report keeps the raw bytes, so whatever makes the parts valid must happen in the export
    // itself.
    ASSERT_NE(session.Report.Text().find("G\xD0"), std::string::npos); // the names reach the report
    const auto entries = Export();
    ASSERT_TRUE(entries.count("word/document.xml"));
    for (const auto& [name, bytes] : entries)
        if (name.ends_with(".xml") || name.ends_with(".rels")) {
            EXPECT_TRUE(WellFormed(bytes)) << name;
            // Each XML part must both parse and be valid UTF-8.
            EXPECT_TRUE(model::IsValidUtf8(bytes)) << name;
        }
    // A second parser, where it is installed.
    if (testing::HaveTool("xmllint")) {
        const fs::path part = folder.Path() / "document.xml";
        folder.Write("document.xml", entries.at("word/document.xml"));
        // CommandOutput has a value only when xmllint exits with status 0. With --noout the status
        // is the only result that matters.
        EXPECT_TRUE(testing::CommandOutput("xmllint --noout '" + part.string() + "' 2>&1").has_value());
    }
}

// A second, independent reader: LibreOffice converts the document to text.
TEST_F(WordExport, LibreOfficeReadsTheDocument)
{
    // Without soffice the test is skipped rather than failed.
    if (!testing::HaveTool("soffice"))
        GTEST_SKIP() << "soffice is not installed";
    Export();
    // HOME points at the temporary folder so soffice keeps its profile there. The converted text
    // lands as r.txt beside r.docx.
    const std::string command = "cd '" + folder.Path().string() + "' && HOME='" + folder.Path().string() +
                                "' soffice --headless --convert-to txt:Text r.docx >/dev/null 2>&1";
    ASSERT_TRUE(testing::CommandOutput(command).has_value());
    const std::string text = model::ReadFileBytes(folder.Path() / "r.txt").value_or("");
    EXPECT_NE(text.find(Txt(64973) + "/home/engineer/girder.kolvar"), std::string::npos);
    EXPECT_NE(text.find(Txt(64974)), std::string::npos);
    EXPECT_NE(text.find(session.Report.Lines().back().Text), std::string::npos);
}

} // namespace
} // namespace kolvar::exports
