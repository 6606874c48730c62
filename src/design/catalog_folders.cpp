#include "design/catalog_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kolvar::design {

namespace {

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

} // namespace

std::filesystem::path UserCatalogFolder()
{
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return data / "kolvar" / kSortamentFolderName;
}

CatalogFolders CatalogFoldersOf(const std::filesystem::path& programFolder)
{
    return {programFolder / kSortamentFolderName, UserCatalogFolder()};
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    return IsFolder(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool ShippedCatalogsWritable(const std::filesystem::path& programFolder)
{
    const std::filesystem::path shipped = programFolder / kSortamentFolderName;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(shipped, ec)))
        return IsWritableFolder(shipped);
    return IsWritableFolder(programFolder.empty() ? std::filesystem::path(".") : programFolder);
}

EditingPlaces CatalogEditingPlaces(const std::filesystem::path& programFolder,
                                   const CatalogFolders& folders, bool shippedWritable)
{
    EditingPlaces places{programFolder, {}, shippedWritable ? std::filesystem::path() : folders.Shipped};
    if (!shippedWritable && !folders.User.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folders.User, ignored);
        if (IsFolder(folders.User))
            places.StartFolder = folders.User;
    }
    const bool userFirst = places.StartFolder == folders.User;
    for (const auto& folder : userFirst ? std::vector{folders.User, folders.Shipped}
                                        : std::vector{folders.Shipped, folders.User})
        if (IsFolder(folder))
            places.SideBar.push_back(folder);
    return places;
}

std::filesystem::path SaveProposal(const EditingPlaces& places, const std::filesystem::path& current)
{
    if (current.empty())
        return places.StartFolder;
    const std::filesystem::path folder = current.parent_path();
    std::error_code ec;
    const bool readOnly = !places.ReadOnlyCatalogs.empty() &&
                          std::filesystem::equivalent(folder, places.ReadOnlyCatalogs, ec);
    if (readOnly || !IsWritableFolder(folder))
        return places.StartFolder / current.filename();
    return current;
}

} // namespace kolvar::design
