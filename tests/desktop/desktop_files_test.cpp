// The desktop entries and file types, checked with the desktop's own tools where they are
// installed: the entries validate, the file types are told apart by name and by content, and
// a task or catalog opens in its program.
#include "run_program.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace kolvar::desktop {
namespace {

namespace fs = std::filesystem;
using kolvar::testing::FindOnPath;
using kolvar::testing::RunProgram;
using kolvar::testing::TempFolder;

// The folder that the build names in KOLVAR_DESKTOP_DATA; entries, icons and the file-type
// description are all read from it.
const fs::path kData = KOLVAR_DESKTOP_DATA;

// Skips the test, with a message, when the desktop tool is not installed.
#define REQUIRE_TOOL(name)                                                                         \
    if (!FindOnPath(name))                                                                         \
    GTEST_SKIP() << (name) << " is not installed; scripts/install-deps installs it"

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys(const fs::path& file)
{
    // Reads the whole file and walks it line by line. A group header switches collection on only
    // for [Desktop Entry], so keys of any later group are skipped. A line without '=' is ignored,
    // and a repeated key keeps its last value.
    std::istringstream lines(testing::ReadBytes(file));
    std::map<std::string, std::string> keys;
    bool inEntry = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("["))
            inEntry = line == "[Desktop Entry]";
        else if (const auto eq = line.find('='); inEntry && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(DesktopEntries, ValidateAndCarryBothLanguages)
{
    const struct {
        const char* file;
        const char* exec;
        const char* icon;
        const char* mimeType;
    } entries[] = {
        {"kolvar.desktop", "kolvar %f", "kolvar", "application/x-kolvar-task;"},
        {"profilnik.desktop", "profilnik %f", "profilnik", "application/x-kolvar-catalog;"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.file);
        auto keys = EntryKeys(kData / e.file);
        EXPECT_EQ(keys["Type"], "Application");
        EXPECT_EQ(keys["Exec"], e.exec) << "a double-click hands over the file";
        EXPECT_EQ(keys["Icon"], e.icon);
        EXPECT_TRUE(fs::is_regular_file(kData / "icons" / (std::string(e.icon) + ".svg")));
        EXPECT_EQ(keys["MimeType"], e.mimeType);
        EXPECT_EQ(keys["Categories"], "Science;Engineering;");
        // operator[] yields an empty text for a missing key, so an absent name or an absent [ru]
        // translation fails here just as an empty one would.
        for (const char* key : {"Name", "GenericName", "Comment"}) {
            EXPECT_FALSE(keys[key].empty()) << key;
            EXPECT_FALSE(keys[std::string(key) + "[ru]"].empty()) << key << "[ru]";
        }
    }
    // Placed after the key checks, so those still run on a machine without the validator.
    REQUIRE_TOOL("desktop-file-validate");
    for (const auto& e : entries) {
        const auto run = RunProgram({"desktop-file-validate", (kData / e.file).string()});
        EXPECT_EQ(run.ExitCode, 0) << e.file << ":\n" << run.Out << run.Err;
        EXPECT_EQ(run.Out + run.Err, "") << e.file << ": hints and warnings count too";
    }
}

TEST(FileTypes, DescriptionAndIconsAreWellFormedXml)
{
    REQUIRE_TOOL("xmllint");
    for (const fs::path& file : {kData / "kolvar-mime.xml", kData / "icons/kolvar.svg",
                                kData / "icons/profilnik.svg", kData / "icons/application-x-kolvar-task.svg",
                                kData / "icons/application-x-kolvar-catalog.svg"}) {
        // With --noout, xmllint prints nothing for a well-formed file, so only the exit code is
        // checked and the error stream is shown on failure.
        const auto run = RunProgram({"xmllint", "--noout", file.string()});
        EXPECT_EQ(run.ExitCode, 0) << file << ":\n" << run.Err;
    }
}

// A data folder of its own with our file types and entries registered, as an installation
// under ~/.local/share would have them.
class RegisteredTypes : public ::testing::Test {
protected:
    // Installs the description as mime/packages/kolvar.xml under the private data folder and
    // compiles it there. A skip or a failing ASSERT inside SetUp stops the test before its body
    // runs.
    void SetUp() override
    {
        REQUIRE_TOOL("update-mime-database");
        fs::create_directories(data / "mime/packages");
        fs::copy_file(kData / "kolvar-mime.xml", data / "mime/packages/kolvar.xml");
        const auto run = RunProgram({"update-mime-database", (data / "mime").string()}, Environment());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(run.Err, "") << "the database compiler accepts every element";
    }
    // XDG_DATA_HOME points at the private data folder so the compiled types are found.
    // XDG_DATA_DIRS keeps only /usr/share so system types such as subtitles stay known. Both
    // config variables point into the temporary folder so no user settings are read, and the two
    // session variables are passed as std::nullopt.
    testing::EnvironmentChanges Environment() const
    {
        return {{"XDG_DATA_HOME", data.string()},
                {"XDG_DATA_DIRS", "/usr/share"},
                {"XDG_CONFIG_HOME", (folder.Path() / "config").string()},
                {"XDG_CONFIG_DIRS", (folder.Path() / "none").string()},
                {"XDG_CURRENT_DESKTOP", std::nullopt},
                {"DESKTOP_SESSION", std::nullopt}};
    }

    // data is declared after folder because its initializer calls folder.Path(), and members are
    // initialized in declaration order.
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
};

TEST_F(RegisteredTypes, TasksAndCatalogsAreToldByNameAndByContent)
{
    REQUIRE_TOOL("gio");
    // A shipped example task and a shipped catalog supply real contents. Each is tried under its
    // own extension and with none, so recognition by name and recognition by content are checked
    // separately.
    const std::string task = testing::ReadBytes(fs::path(KOLVAR_EXAMPLES) / "simple_beam.kolvar");
    const std::string catalog = testing::ReadBytes(fs::path(KOLVAR_SHIPPED_SORTAMENT) / "gost_8239_89.srt");
    const struct {
        const char* name;
        std::string bytes;
        const char* type;
    } files[] = {
        {"beam.kolvar", task, "application/x-kolvar-task"},
        {"beam-without-extension", task, "application/x-kolvar-task"},
        {"renamed.kolvar", "any text at all\n", "application/x-kolvar-task"},
        {"beams.srt", catalog, "application/x-kolvar-catalog"},
        {"beams-without-extension", catalog, "application/x-kolvar-catalog"},
        // The subtitles that share the extension stay subtitles.
        {"film.srt", "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n", "application/x-subrip"},
    };
    // Each file is written into the temporary folder and queried with gio under Environment().
    // renamed.kolvar holds plain text, so only its name can make it a task.
    for (const auto& f : files) {
        const fs::path file = folder.Write(f.name, f.bytes);
        const auto run = RunProgram({"gio", "info", "-a", "standard::content-type", file.string()}, Environment());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // The trailing newline makes the match end with the type, so a longer type name that
        // starts with the expected one does not pass.
        EXPECT_NE(run.Out.find(std::string("standard::content-type: ") + f.type + "\n"), std::string::npos)
            << f.name << ":\n" << run.Out;
    }
}

TEST_F(RegisteredTypes, ATaskOpensInKolvarAndACatalogInProfilnik)
{
    REQUIRE_TOOL("update-desktop-database");
    REQUIRE_TOOL("xdg-mime");
    fs::create_directories(data / "applications");
    for (const char* entry : {"kolvar.desktop", "profilnik.desktop"})
        fs::copy_file(kData / entry, data / "applications" / entry);
    ASSERT_EQ(RunProgram({"update-desktop-database", (data / "applications").string()}).ExitCode, 0);
    auto environment = Environment();
    environment["XDG_DATA_DIRS"] = (folder.Path() / "none").string(); // only our entries
    // xdg-mime query default prints the chosen entry's file name followed by a newline, so the
    // whole output is compared.
    for (const auto& [type, entry] : {std::pair{"application/x-kolvar-task", "kolvar.desktop\n"},
                                      std::pair{"application/x-kolvar-catalog", "profilnik.desktop\n"}}) {
        const auto run = RunProgram({"xdg-mime", "query", "default", type}, environment);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, entry) << type;
    }
}

} // namespace
} // namespace kolvar::desktop
