#pragma once

#include <filesystem>
#include <vector>

namespace kolvar::design {

// The catalog folder inside the program's folder, and inside the user's data folder.
inline constexpr char kSortamentFolderName[] = "Sortament";

// The two places that hold catalog files: the shipped ones in the program folder and the
// user's own. A user file with the same name as a shipped one replaces it.
struct CatalogFolders {
    std::filesystem::path Shipped; // <program folder>/Sortament
    std::filesystem::path User;    // $XDG_DATA_HOME/kolvar/Sortament; empty when unknown
};

// $XDG_DATA_HOME/kolvar/Sortament when the variable holds an absolute path (as the
// convention asks), else ~/.local/share/kolvar/Sortament; empty without a home folder.
std::filesystem::path UserCatalogFolder();

// The folders of the program in `programFolder`, the user's from the environment.
CatalogFolders CatalogFoldersOf(const std::filesystem::path& programFolder);

// True when new files can be made in the folder by this process (not merely by its
// permission bits: root writes anywhere, and a read-only mount refuses everyone).
bool IsWritableFolder(const std::filesystem::path& folder);

// True when the catalog editor may save into the shipped catalog folder: it is writable,
// or it is missing and the program folder, where it would be made, is writable.
bool ShippedCatalogsWritable(const std::filesystem::path& programFolder);

// Where the catalog editor's file dialogs start and which folders their side bar offers.
struct EditingPlaces {
    std::filesystem::path StartFolder;
    std::vector<std::filesystem::path> SideBar;
    std::filesystem::path ReadOnlyCatalogs; // the shipped folder when it cannot be written
};

// The program folder when its catalogs can be written there; else the user's catalog
// folder, which is made when missing (the program folder stays when it cannot be made).
// The side bar offers every existing catalog folder, the user's first when it is the start.
EditingPlaces CatalogEditingPlaces(const std::filesystem::path& programFolder,
                                   const CatalogFolders& folders, bool shippedWritable);

// What the save dialog proposes for the catalog last opened or saved (`current`, empty for
// a new one): that file, unless its folder cannot take it (the shipped folder of an
// installed program), then the same name in the start folder; the start folder for a new
// catalog.
std::filesystem::path SaveProposal(const EditingPlaces& places, const std::filesystem::path& current);

} // namespace kolvar::design
