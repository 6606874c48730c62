#include "design/load_all_sort.h"

#include "design/catalog_file.h"
#include "localisation/file_fault_text.h"
#include "model/file_io.h"
#include "model/texts.h"
#include "model/format.h"
#include "state/program_state.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace kolvar::design {

namespace {

using model::Txt;


bool IsCatalogFileName(const std::string& name)
{
    constexpr std::string_view extension = ".srt";
    if (name.size() < extension.size())
        return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char c) {
                          return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                      });
}

// Every entry named "*.srt" except folders. A missing folder or one that cannot be listed
// holds no catalogs.
std::vector<std::filesystem::path> CatalogFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (folder.empty())
        return files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (IsCatalogFileName(it->path().filename().string()) && !it->is_directory(typeError))
            files.push_back(it->path());
    }
    return files;
}

// One file to load and, when the console is to say so, where it came from.
struct CatalogSource {
    std::filesystem::path File;
    bool TellFolder = false;
    std::filesystem::path Replaced; // the shipped file it stands in for, if any
};

void SortByFileName(std::vector<CatalogSource>& sources)
{
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        return a.File.filename().string() < b.File.filename().string();
    });
}

std::string BadNumberMessage(const CatalogReadResult& read, const std::string& catalogName,
                             const std::string& entryName)
{
    return Txt(65072) + read.FailedName + ", " + Txt(65073) + std::to_string(read.FailedProfile) +
           ", " + Txt(65074) + catalogName + ", " + Txt(65075) + entryName;
}

void Fail(state::Messages& messages, const std::string& text)
{
    messages.ConS(text, state::TextStyle::Bold, state::clRed);
}

// Reads one file with its messages; the catalog when it loaded.
std::optional<TAllSort> LoadCatalog(const CatalogSource& source, NameLine shown,
                                    state::Messages& messages)
{
    const std::filesystem::path& path = source.File;
    const std::string entryName = path.filename().string();
    const model::FileRead file = model::ReadInputFile(path);
    if (!file.Bytes) {
        Fail(messages, model::Txt(65684) + entryName + " (" + localisation::ReadFaultText(file) + ")");
        return std::nullopt;
    }
    CatalogReadResult read = ReadCatalogFile(*file.Bytes, shown);
    if (read.Status == CatalogReadStatus::Skipped)
        return std::nullopt;
    if (read.Status == CatalogReadStatus::BadText && read.FailedProfile < 0) {
        Fail(messages, CatalogBadByteMessage() + entryName);
        return std::nullopt;
    }
    const std::string& name = ShownName(read.File, shown);
    messages.ConS(model::Format(Txt(65103), {read.Count, name}));
    if (source.TellFolder) {
        const std::string folder = path.parent_path().string();
        messages.ConS(source.Replaced.empty()
                          ? model::Format(Txt(65450), {entryName, folder})
                          : model::Format(Txt(65451), {entryName, folder,
                                                       source.Replaced.parent_path().string()}));
    }
    switch (read.Status) {
    case CatalogReadStatus::Loaded:
        return TAllSort{name, std::move(read.File.Profiles)};
    case CatalogReadStatus::BadNumber:
        Fail(messages, BadNumberMessage(read, name, entryName));
        break;
    case CatalogReadStatus::Truncated:
        Fail(messages, CatalogTruncatedMessage() + entryName);
        break;
    case CatalogReadStatus::BadText:
        Fail(messages, CatalogBadByteMessage() + entryName);
        break;
    case CatalogReadStatus::Skipped:
        break;
    }
    return std::nullopt;
}

// One grid row from its text, a line per column; lines beyond the last column are not shown.
SortamentGridRow ToCells(std::string_view text)
{
    SortamentGridRow cells;
    const std::vector<std::string> lines = state::SplitPaneLines(text);
    std::copy_n(lines.begin(), std::min(lines.size(), cells.size()), cells.begin());
    return cells;
}

bool LoadCatalogs(std::vector<CatalogSource> sources, int lang, aTAllSort& AllSort,
                  state::Messages& messages)
{
    AllSort.clear();
    SortByFileName(sources);
    if (!sources.empty()) {
        messages.ConS(model::Format(Txt(65102), {sources.size()}));
        const NameLine shown =
            state::EffectiveLanguage(lang) == 1049 ? NameLine::Russian : NameLine::English;
        for (const CatalogSource& source : sources)
            if (auto catalog = LoadCatalog(source, shown, messages))
                AllSort.push_back(std::move(*catalog));
    }
    // Files that all failed leave nothing to choose, exactly as no files at all.
    if (AllSort.empty()) {
        Fail(messages, Txt(65101));
        return false;
    }
    return true;
}

} // namespace

bool LoadAllSort(const std::filesystem::path& sortamentFolder, int lang, aTAllSort& AllSort,
                 state::Messages& messages)
{
    std::vector<CatalogSource> sources;
    for (auto& file : CatalogFiles(sortamentFolder))
        sources.push_back({std::move(file), false, {}});
    return LoadCatalogs(std::move(sources), lang, AllSort, messages);
}

bool LoadAllSort(const CatalogFolders& folders, int lang, aTAllSort& AllSort,
                 state::Messages& messages)
{
    std::vector<CatalogSource> sources;
    for (auto& file : CatalogFiles(folders.Shipped))
        sources.push_back({std::move(file), true, {}});
    // The same folder named twice (a user who keeps his catalogs in the program folder)
    // holds each file once.
    std::error_code ec;
    const bool sameFolder = !folders.User.empty() &&
                            std::filesystem::equivalent(folders.Shipped, folders.User, ec);
    if (!sameFolder) {
        for (auto& file : CatalogFiles(folders.User)) {
            const auto shipped = std::find_if(sources.begin(), sources.end(), [&](const auto& s) {
                return s.File.filename() == file.filename();
            });
            if (shipped == sources.end())
                sources.push_back({std::move(file), true, {}});
            else
                *shipped = {std::move(file), true, shipped->File};
        }
    }
    return LoadCatalogs(std::move(sources), lang, AllSort, messages);
}

std::vector<SortamentGridRow> SortamentGridRows(const TAllSort& catalog)
{
    std::vector<SortamentGridRow> rows;
    rows.reserve(catalog.Sort.size());
    int k = 0;
    for (const model::TS& profile : catalog.Sort) {
        ++k;
        const std::string text = model::Format(
            "%d\r\n%s\r\n%g\r\n%g\r\n%g\r\n%g\r\n%g",
            {k, profile.Name, profile.Q.ToReal(), profile.Jx.ToReal(), profile.Wx.ToReal(),
             profile.Sx.ToReal(), profile.Tst.ToReal()});
        rows.push_back(ToCells(text));
    }
    return rows;
}

SortamentGridRow SortamentGridTitles()
{
    return ToCells(Txt(65078));
}

} // namespace kolvar::design
