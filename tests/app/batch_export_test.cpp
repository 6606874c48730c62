#include "app/batch.h"
#include "export/export_batch.h"
#include "model/decimal_separator.h"
#include "model/file_io.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sstream>

namespace kolvar::app {
namespace {

namespace fs = std::filesystem;

// A program folder of its own with the shipped catalogs and language file.
struct BatchExport : ::testing::Test {
    BatchExport()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        fs::copy_file(KOLVAR_LANGUAGE_FILE, folder.Path() / "kolvar.lcf");
        environment.ProgramFile = folder.Path() / "kolvar";
        environment.Export = exports::RunExportCommand;
    }
    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return RunBatch(args, environment, out, err);
    }
    static std::string Example() { return std::string(KOLVAR_EXAMPLES) + "/simple_beam.kolvar"; }

    model::ScopedDecimalSeparator restore{'.'};
    testing::TempFolder folder;
    BatchEnvironment environment;
    std::ostringstream out, err;
};

TEST_F(BatchExport, EachExportWritesItsFiles)
{
    const fs::path page = folder.Path() / "out/page.htm";
    fs::create_directories(page.parent_path());
    ASSERT_EQ(Run({"--html", Example(), page.string()}), kExitOk) << err.str();
    EXPECT_TRUE(fs::is_regular_file(page));
    EXPECT_EQ(QImage(QString::fromStdString((folder.Path() / "out/page.files/m.jpg").string())).size(),
              QSize(800, 266));

    const fs::path docx = folder.Path() / "out/doc.docx";
    ASSERT_EQ(Run({"--docx", Example(), docx.string(), "--lang", "1033"}), kExitOk) << err.str();
    EXPECT_EQ(model::ReadFileBytes(docx).value_or("").substr(0, 2), "PK");

    const fs::path pdf = folder.Path() / "out/new/folder/r.pdf"; // missing folders are made
    ASSERT_EQ(Run({"--pdf", Example(), pdf.string()}), kExitOk) << err.str();
    EXPECT_EQ(model::ReadFileBytes(pdf).value_or("").substr(0, 5), "%PDF-");

    const fs::path pictures = folder.Path() / "out/png/new";
    ASSERT_EQ(Run({"--png", Example(), pictures.string()}), kExitOk) << err.str();
    for (const char* name : {"kolvar", "progib", "ugol", "m", "q", "n", "k", "s"})
        EXPECT_FALSE(QImage(QString::fromStdString((pictures / (std::string(name) + ".png")).string())).isNull()) << name;
    EXPECT_TRUE(out.str().empty());
}

TEST_F(BatchExport, ExitCodes)
{
    const std::string blocked = folder.Write("file", "x").string() + "/sub/";
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--html", "/nonexistent/task.kolvar", (folder.Path() / "a.htm").string()}, kExitFileError},
        {{"--html", Example(), blocked + "a.htm"}, kExitFileError},
        {{"--docx", Example(), blocked + "a.docx"}, kExitFileError},
        {{"--pdf", Example(), blocked + "a.pdf"}, kExitFileError},
        {{"--png", Example(), blocked}, kExitFileError},
        {{"--pdf", Example()}, kExitUsage},
        {{"--pdf", Example(), "x.pdf", "--html", Example(), "x.htm"}, kExitUsage},
        {{"--docx", Example(), "x.docx", "--steel", "C245"}, kExitUsage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args[0] << " " << c.args[c.args.size() - 1];
        EXPECT_FALSE(err.str().empty());
    }
}

TEST_F(BatchExport, AnExportNeverReplacesItsTaskUnderAnyName)
{
    const std::string task = model::ReadFileBytes(Example()).value();
    const fs::path file = folder.Write("t.kolvar", task);
    fs::create_hard_link(file, folder.Path() / "other-name.pdf");
    fs::create_symlink(file, folder.Path() / "link.docx");
    for (const char* action : {"--pdf", "--docx", "--html"})
        for (const char* output : {"t.kolvar", "other-name.pdf", "link.docx"}) {
            EXPECT_EQ(Run({action, file.string(), (folder.Path() / output).string()}), kExitFileError)
                << action << " " << output;
            EXPECT_NE(err.str().find("файл задачи"), std::string::npos) << err.str();
            EXPECT_EQ(testing::ReadBytes(file), task) << action << " " << output;
        }
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.docx"));
    // The pictures of a page or the PNG export are outputs too.
    fs::create_directories(folder.Path() / "pictures");
    fs::create_hard_link(file, folder.Path() / "pictures/q.png");
    EXPECT_EQ(Run({"--png", file.string(), (folder.Path() / "pictures").string()}), kExitFileError);
    fs::create_directories(folder.Path() / "page.files");
    fs::create_hard_link(file, folder.Path() / "page.files/m.jpg");
    EXPECT_EQ(Run({"--html", file.string(), (folder.Path() / "page.htm").string()}), kExitFileError);
    EXPECT_FALSE(fs::exists(folder.Path() / "page.htm"));
    EXPECT_EQ(testing::ReadBytes(file), task);
}

TEST_F(BatchExport, AnExistingFileIsReplacedOnlyByADocumentOfItsKind)
{
    const std::string catalog = "Catalog\r\n1\r\n";
    const std::string settings = "[Options]\r\nBMPWidth=800\r\n";
    const struct {
        const char* action;
        const char* output;
        std::string existing;
        int code;
    } cases[] = {
        {"--pdf", "a.pdf", "%PDF-1.4 old", kExitOk},
        {"--pdf", "catalog.pdf", catalog, kExitFileError},
        {"--docx", "a.docx", std::string("PK\x03\x04old", 7), kExitOk},
        {"--docx", "settings.docx", settings, kExitFileError},
        {"--html", "a.htm", "<!DOCTYPE html>\r\n<html>old</html>", kExitOk},
        {"--html", "other.htm", model::ReadFileBytes(Example()).value(), kExitFileError},
        {"--pdf", "empty.pdf", "", kExitOk},
    };
    for (const auto& c : cases) {
        const fs::path output = folder.Write(c.output, c.existing);
        EXPECT_EQ(Run({c.action, Example(), output.string()}), c.code) << c.output << ": " << err.str();
        if (c.code != kExitOk) {
            EXPECT_EQ(testing::ReadBytes(output), c.existing) << c.output;
            EXPECT_NE(err.str().find(output.string()), std::string::npos) << err.str();
        } else {
            EXPECT_NE(testing::ReadBytes(output), c.existing) << c.output;
        }
    }
}

TEST_F(BatchExport, PicturesGoThroughATemporaryNameAndNeverThroughADanglingLink)
{
    const fs::path pictures = folder.Path() / "pictures";
    fs::create_directories(pictures);
    const std::string oldPng = "\x89PNG\r\n\x1A\nold";
    const fs::path other = folder.Write("other.png", oldPng);
    fs::create_hard_link(other, pictures / "kolvar.png");
    ASSERT_EQ(Run({"--png", Example(), pictures.string()}), kExitOk) << err.str();
    EXPECT_EQ(testing::ReadBytes(other), oldPng); // the other name of the old file keeps it
    EXPECT_FALSE(QImage(QString::fromStdString((pictures / "kolvar.png").string())).isNull());

    const fs::path elsewhere = folder.Path() / "elsewhere" / "planted.png";
    fs::create_directories(elsewhere.parent_path());
    fs::remove(pictures / "q.png");
    fs::create_symlink(elsewhere, pictures / "q.png");
    EXPECT_EQ(Run({"--png", Example(), pictures.string()}), kExitFileError);
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST_F(BatchExport, ABuildWithoutDrawingRefusesExports)
{
    environment.Export = nullptr;
    EXPECT_EQ(Run({"--pdf", Example(), (folder.Path() / "a.pdf").string()}), kExitUsage);
    EXPECT_FALSE(fs::exists(folder.Path() / "a.pdf"));
}

} // namespace
} // namespace kolvar::app
