#pragma once

#include "localisation/pe_resources.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::localisation {

// Where a text may start inside a text table or a property entry, at most.
inline constexpr std::int32_t kMaxSlotOffset = 32767;

// Which of the two header resources the file has: "LCHEADER" (no code pages, each language
// uses its usual one) or "LCHEADE2" (a code page per language).
enum class LcfHeaderVariant { Lcheader, Lcheade2 };

struct LcfHeader {
    std::int32_t flags = 0; // bit 0: text slots are shifted by one (text slot 0 is no language)
    std::vector<std::int32_t> languages;
    std::vector<std::int32_t> codePages; // one per language in "LCHEADE2", else empty
};

// Told each offered language with (list position, header, language identifier); returning 0
// stops the list.
using LanguageListCallback = std::function<int(int position, const LcfHeader& header, int languageId)>;

struct LanguageSlots {
    int textSlot;
    int codePage;
    int languageSlot;
};

// One entry of a window's property table in the applied language.
struct TProp {
    std::string ComponentName;
    std::string PropertyPath;
    std::string Value; // UTF-8; "#" means the property keeps what the program set
    bool HasValue = false;
};
using TProps = std::vector<TProp>;

// One item of a property path: a name and the index k of "<k>" (collection item) or "(k)"
// (string-list line), if any.
struct PropertyPathItem {
    std::string Name;
    std::optional<int> Index;
};
// The items of a property path ("Items(2)", "Columns<1>.Caption"); none when malformed.
std::optional<std::vector<PropertyPathItem>> ParsePropertyPath(std::string_view path);

// A language file opened as data, with the language applied from it.
class TLcf {
public:
    // 1: the language is in the file and now applied; 0: the file is fine but lacks it;
    // -1: not loadable, no module, no header, or a header that is too short or malformed.
    int Open(const std::filesystem::path& path, int languageId, const LanguageListCallback& callback = {});
    // The same for the bytes of a module already in memory.
    int OpenImage(std::string image, int languageId, const LanguageListCallback& callback = {});

    // Only the first two languages of the header can be found.
    std::optional<LanguageSlots> FindLanguage(int languageId) const;

    // The text of a number in the applied language, the built-in wording when the file
    // has none for it or its format arguments differ (FitsBuiltinText). UTF-8 either way.
    std::string GetResString(int number) const;
    // The same without the fallback: none when the file does not translate the number.
    std::optional<std::string> Translation(int number) const;

    // The entries of the property table of a window class, last to first; none when the
    // file has no table for that class or no language is applied.
    std::optional<TProps> ReadProps(std::string_view windowClass) const;

    bool IsApplied() const { return languageSlot_ >= 0; }
    int LanguageId() const { return languageId_; }
    int LanguageSlot() const { return languageSlot_; }
    int TextSlot() const { return textSlot_; }
    int CodePage() const { return codePage_; }
    const LcfHeader& Header() const { return header_; }
    LcfHeaderVariant HeaderVariant() const { return variant_; }

private:
    std::optional<PeResources> module_;
    LcfHeader header_;
    LcfHeaderVariant variant_ = LcfHeaderVariant::Lcheader;
    int languageId_ = -1;
    int languageSlot_ = -1;
    int textSlot_ = -1;
    int codePage_ = 0;
};

// Drops the active language (numbered texts return to the built-in ones) and opens the file
// anew. On 1 the language stays active and Txt() answers from it; on 0 or -1 none is active.
int LoadLanguageFile(const std::filesystem::path& path, int languageId,
                     const LanguageListCallback& callback = {});
// Drops the active language, as at program end.
void UnloadLanguageFile();
// The active language, or null.
std::shared_ptr<const TLcf> ActiveLanguage();

// The name of a language identifier for the language list.
std::string LanguageDisplayName(int languageId);

} // namespace kolvar::localisation
