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

TEST_F(BatchExport, ABuildWithoutDrawingRefusesExports)
{
    environment.Export = nullptr;
    EXPECT_EQ(Run({"--pdf", Example(), (folder.Path() / "a.pdf").string()}), kExitUsage);
    EXPECT_FALSE(fs::exists(folder.Path() / "a.pdf"));
}

} // namespace
} // namespace kolvar::app
