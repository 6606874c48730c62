/*
 * Tests where catalogs live and where the editor starts. UserCatalogFolder derives the user's
 * folder from XDG_DATA_HOME or HOME. CatalogFoldersOf pairs it with the Sortament folder under a
 * program folder, and ShippedCatalogsWritable judges that folder. CatalogEditingPlaces takes the
 * folders and the writability answer and picks the start folder and the side bar, making the
 * user's folder only when the program folder is read-only.
 */
#include "design/catalog_folders.h"

#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kolvar::design {
namespace {

namespace fs = std::filesystem;
using kolvar::testing::ScopedEnvironment;
using kolvar::testing::TempFolder;

TEST(CatalogFolders, UserFolderFollowsTheDataHomeConvention)
{
    TempFolder folder;
    const fs::path home = folder.Path() / "home";
    const fs::path xdg = folder.Path() / "xdg";
    const struct {
        const char* name;
        const char* home;
        const char* xdg;
        fs::path expected;
    } cases[] = {
        {"absolute XDG_DATA_HOME", home.c_str(), xdg.c_str(), xdg / "kolvar" / "Sortament"},
        {"unset", home.c_str(), nullptr, home / ".local/share/kolvar/Sortament"},
        {"relative is ignored", home.c_str(), "relative/xdg", home / ".local/share/kolvar/Sortament"},
        {"empty is ignored", home.c_str(), "", home / ".local/share/kolvar/Sortament"},
        {"no home at all", nullptr, nullptr, fs::path()},
        {"no home but XDG", nullptr, xdg.c_str(), xdg / "kolvar" / "Sortament"},
    };
    for (const auto& c : cases) {
        // Each variable is set for one case, a null value meaning unset. A relative or empty
        // XDG_DATA_HOME falls back to HOME, and with neither variable usable the result is an
        // empty path.
        const ScopedEnvironment homeVariable("HOME", c.home);
        const ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(UserCatalogFolder(), c.expected) << c.name;
        const CatalogFolders folders = CatalogFoldersOf("/opt/prog");
        EXPECT_EQ(folders.Shipped, fs::path("/opt/prog/Sortament")) << c.name;
        EXPECT_EQ(folders.User, c.expected) << c.name;
        EXPECT_FALSE(fs::exists(xdg)) << c.name << ": only saving makes the folder";
    }
}

TEST(CatalogFolders, ShippedFolderWritability)
{
    TempFolder folder;
    const fs::path program = folder.Path() / "program";
    fs::create_directories(program);
    EXPECT_TRUE(ShippedCatalogsWritable(program)) << "missing, made in a writable program folder";
    fs::create_directory(program / "Sortament");
    EXPECT_TRUE(ShippedCatalogsWritable(program));
    EXPECT_FALSE(ShippedCatalogsWritable(folder.Path() / "missing")) << "no program folder";

    // A file in place of the folder can never take catalogs, whoever runs this.
    const fs::path blocked = folder.Path() / "blocked";
    fs::create_directories(blocked);
    folder.Write("blocked/Sortament", "not a folder");
    EXPECT_FALSE(ShippedCatalogsWritable(blocked));
}

TEST(CatalogFolders, ReadOnlyShippedFolderForAnOrdinaryUser)
{
    TempFolder folder;
    fs::create_directories(folder.Path() / "Sortament");
    // Owner read and execute only; some users can still write into such a folder, which access
    // detects before the check is trusted.
    fs::permissions(folder.Path() / "Sortament", fs::perms::owner_read | fs::perms::owner_exec);
    if (::access((folder.Path() / "Sortament").c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user writes into read-only folders";
    EXPECT_FALSE(ShippedCatalogsWritable(folder.Path()));
}

// The writability decision is passed in, so a read-only program folder can be arranged
// whoever runs the tests.
TEST(CatalogFolders, EditorStartsInTheProgramFolderOrElseInTheUsersFolder)
{
    TempFolder folder;
    const fs::path program = folder.Path() / "lib/kolvar";
    const CatalogFolders folders{program / "Sortament", folder.Path() / "data/kolvar/Sortament"};
    fs::create_directories(folders.Shipped);

    // StartFolder is the program folder itself, while the side bar lists its Sortament folder.
    const EditingPlaces writable = CatalogEditingPlaces(program, folders, true);
    EXPECT_EQ(writable.StartFolder, program);
    EXPECT_EQ(writable.SideBar, std::vector<fs::path>{folders.Shipped});
    EXPECT_FALSE(fs::exists(folders.User)) << "nothing is made for a writable program folder";

    // When read-only, the user's folder is made, becomes the start, and comes first in the side
    // bar.
    const EditingPlaces readOnly = CatalogEditingPlaces(program, folders, false);
    EXPECT_EQ(readOnly.StartFolder, folders.User);
    EXPECT_TRUE(fs::is_directory(folders.User));
    EXPECT_EQ(readOnly.SideBar, (std::vector<fs::path>{folders.User, folders.Shipped}));

    // Once the user has a folder, a writable program folder offers both.
    EXPECT_EQ(CatalogEditingPlaces(program, folders, true).SideBar,
              (std::vector<fs::path>{folders.Shipped, folders.User}));
}

TEST(CatalogFolders, AUserFolderThatCannotBeMadeLeavesTheProgramFolder)
{
    TempFolder folder;
    const fs::path program = folder.Path() / "program";
    fs::create_directories(program / "Sortament");
    folder.Write("file", "a file where a folder would have to be");
    // The user path is blocked by a file, or is empty as when no home is known; either way the
    // editor falls back to the program folder with only the shipped folder in the side bar.
    for (const fs::path& user : {folder.Path() / "file/kolvar/Sortament", fs::path()}) {
        const EditingPlaces places = CatalogEditingPlaces(program, {program / "Sortament", user}, false);
        EXPECT_EQ(places.StartFolder, program) << user;
        EXPECT_EQ(places.SideBar, std::vector<fs::path>{program / "Sortament"}) << user;
    }
}

} // namespace
} // namespace kolvar::design
