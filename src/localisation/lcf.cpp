#include "localisation/lcf.h"

#include "localisation/le_bytes.h"
#include "model/texts.h"
#include "localisation/utf16.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/file_io.h"

#include <algorithm>
#include <mutex>

namespace kolvar::localisation {

namespace {

constexpr std::string_view kHeaderMagic = "LCHEADER";
constexpr std::size_t kHeaderSize = 16;
constexpr int kOfferedLanguages = 2;
constexpr int kMaxSlot = 2048;
constexpr std::int32_t kMaxEntries = 2049;
// Far above any real language file; keeps a wrong path from reading a whole disk image.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

// The usual ANSI code page of a language, for headers that do not name one.
int DefaultAnsiCodePage(int languageId)
{
    struct Primary {
        int language;
        int codePage;
    };
    static constexpr Primary kPrimary[] = {
        {0x19, 1251}, {0x22, 1251}, {0x23, 1251}, {0x02, 1251}, {0x2F, 1251}, {0x3F, 1251},
        {0x05, 1250}, {0x0E, 1250}, {0x15, 1250}, {0x18, 1250}, {0x1B, 1250}, {0x24, 1250},
        {0x1A, 1250}, {0x08, 1253}, {0x1F, 1254}, {0x0D, 1255}, {0x01, 1256}, {0x29, 1256},
        {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x2A, 1258}, {0x1E, 874},  {0x11, 932},
        {0x12, 949},
    };
    if (languageId == 0x0C1A || languageId == 0x1C1A) // Serbian and Bosnian in Cyrillic
        return 1251;
    const int primary = languageId & 0x3FF;
    if (primary == 0x04) // Chinese: simplified in the PRC and Singapore, else traditional
        return languageId == 0x0804 || languageId == 0x1004 ? 936 : 950;
    for (const Primary& p : kPrimary)
        if (p.language == primary)
            return p.codePage;
    return 1252;
}

std::optional<std::string> ReadModuleFile(const std::filesystem::path& path)
{
    return model::ReadInputFile(path, kMaxFileSize).Bytes;
}

struct ParsedHeader {
    LcfHeader header;
    LcfHeaderVariant variant;
};

std::optional<ParsedHeader> ReadHeader(const PeResources& module)
{
    ParsedHeader parsed{{}, LcfHeaderVariant::Lcheader};
    auto data = module.FindRcData("LCHEADER");
    if (!data) {
        data = module.FindRcData("LCHEADE2");
        parsed.variant = LcfHeaderVariant::Lcheade2;
    }
    if (!data || data->size() < kHeaderSize || !data->starts_with(kHeaderMagic))
        return std::nullopt;
    parsed.header.flags = *ReadLeInt32(*data, 8);
    const std::int32_t count = *ReadLeInt32(*data, 12);
    const int lists = parsed.variant == LcfHeaderVariant::Lcheade2 ? 2 : 1;
    // A count that the resource cannot hold makes the header unreadable, not a partial list.
    if (count < 0 || (data->size() - kHeaderSize) / 4 / lists < static_cast<std::uint64_t>(count))
        return std::nullopt;
    for (std::int32_t i = 0; i < count; ++i)
        parsed.header.languages.push_back(*ReadLeInt32(*data, kHeaderSize + 4 * std::uint64_t(i)));
    if (lists == 2)
        for (std::int32_t i = 0; i < count; ++i)
            parsed.header.codePages.push_back(*ReadLeInt32(*data, kHeaderSize + 4 * std::uint64_t(count + i)));
    return parsed;
}

// The bytes of slot `slot` of a table of 8-byte {offset, byte length} slots whose offsets
// count from the table's first byte; none when the slot is missing, negative or out of bounds.
std::optional<std::string_view> SlotBytes(std::string_view table, int slot)
{
    if (slot < 0 || slot > kMaxSlot)
        return std::nullopt;
    const auto offset = ReadLeInt32(table, 8 * std::uint64_t(slot));
    const auto length = ReadLeInt32(table, 8 * std::uint64_t(slot) + 4);
    if (!offset || !length || *length < 0 || *offset < 0 || *offset > kMaxSlotOffset ||
        std::uint64_t(*offset) + std::uint64_t(*length) > table.size())
        return std::nullopt;
    return table.substr(*offset, *length);
}

// One entry of a property table; none when its target cannot be read.
std::optional<TProp> ReadProp(std::string_view entry, int languageSlot, int codePage)
{
    const auto target = SlotBytes(entry, 0);
    if (!target)
        return std::nullopt;
    std::string text(*target);
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        try {
            text = model::FromCodePage(text, codePage);
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    TProp prop;
    const std::size_t dash = text.find('-');
    prop.ComponentName = text.substr(0, dash);
    if (dash != std::string::npos) {
        const std::size_t end = text.find('-', dash + 1);
        prop.PropertyPath = text.substr(dash + 1, end == std::string::npos ? end : end - dash - 1);
    }
    if (const auto value = SlotBytes(entry, 1 + languageSlot)) {
        prop.Value = Utf16LeToUtf8(*value);
        prop.HasValue = true;
    }
    return prop;
}

std::mutex g_activeMutex;
std::shared_ptr<const TLcf> g_active; // the one language the program has applied

} // namespace

int TLcf::Open(const std::filesystem::path& path, int languageId, const LanguageListCallback& callback)
{
    auto image = ReadModuleFile(path);
    if (!image) {
        *this = TLcf();
        return -1;
    }
    return OpenImage(std::move(*image), languageId, callback);
}

int TLcf::OpenImage(std::string image, int languageId, const LanguageListCallback& callback)
{
    *this = TLcf();
    auto module = PeResources::Read(std::move(image));
    if (!module)
        return -1;
    auto parsed = ReadHeader(*module);
    if (!parsed)
        return -1;
    module_ = std::move(module);
    header_ = std::move(parsed->header);
    variant_ = parsed->variant;

    if (callback) {
        const int offered = std::min<int>(kOfferedLanguages, static_cast<int>(header_.languages.size()));
        for (int i = 0; i < offered; ++i) {
            if (header_.languages[i] < 0)
                continue;
            try {
                if (callback(i, header_, header_.languages[i]) == 0)
                    break;
            } catch (const std::exception&) {
                // A failing list item must not cost the user the other languages.
            }
        }
    }

    const auto found = FindLanguage(languageId);
    if (!found)
        return 0;
    languageId_ = languageId;
    languageSlot_ = found->languageSlot;
    textSlot_ = found->textSlot;
    codePage_ = found->codePage;
    return 1;
}

std::optional<LanguageSlots> TLcf::FindLanguage(int languageId) const
{
    if (IsApplied() && languageId == languageId_)
        return LanguageSlots{textSlot_, codePage_, languageSlot_};
    const int offered = std::min<int>(kOfferedLanguages, static_cast<int>(header_.languages.size()));
    for (int i = 0; i < offered; ++i) {
        if (header_.languages[i] != languageId)
            continue;
        const int codePage = variant_ == LcfHeaderVariant::Lcheade2 ? header_.codePages[i]
                                                                      : DefaultAnsiCodePage(languageId);
        return LanguageSlots{i + (header_.flags & 1), codePage, i};
    }
    return std::nullopt;
}

std::optional<std::string> TLcf::Translation(int number) const
{
    if (!IsApplied())
        return std::nullopt;
    const auto table = module_->FindRcData(std::to_string(number));
    if (!table)
        return std::nullopt;
    const auto text = SlotBytes(*table, textSlot_);
    if (!text)
        return std::nullopt;
    return Utf16LeToUtf8(*text);
}

std::string TLcf::GetResString(int number) const
{
    if (auto text = Translation(number); text && model::FitsBuiltinText(number, *text))
        return *std::move(text);
    return std::string(model::BuiltinText(number));
}

std::optional<TProps> TLcf::ReadProps(std::string_view windowClass) const
{
    if (!IsApplied())
        return std::nullopt;
    const auto table = module_->FindRcData(windowClass);
    if (!table)
        return std::nullopt;
    // int32 L, L bytes of unused text, int32 N, then the index of N {offset, unused} pairs.
    TProps props;
    const auto skipped = ReadLeInt32(*table, 0);
    if (!skipped || *skipped < 0)
        return props;
    const std::uint64_t countAt = 4 + std::uint64_t(*skipped);
    const auto count = ReadLeInt32(*table, countAt);
    if (!count || *count < 0 || *count > kMaxEntries)
        return props;
    const std::uint64_t index = countAt + 4;
    for (std::int32_t i = *count - 1; i >= 0; --i) {
        const auto offset = ReadLeInt32(*table, index + 8 * std::uint64_t(i));
        if (!offset || *offset < 0 || index + std::uint64_t(*offset) > table->size())
            continue;
        if (auto prop = ReadProp(table->substr(index + *offset), languageSlot_, codePage_))
            props.push_back(std::move(*prop));
    }
    return props;
}

int LoadLanguageFile(const std::filesystem::path& path, int languageId, const LanguageListCallback& callback)
{
    UnloadLanguageFile();
    auto lcf = std::make_shared<TLcf>();
    const int result = lcf->Open(path, languageId, callback);
    if (result != 1)
        return result;
    const std::shared_ptr<const TLcf> active = std::move(lcf);
    const std::lock_guard lock(g_activeMutex);
    g_active = active;
    // The lookup holds its own reference: a Txt() call in flight keeps the file alive.
    model::SetTextLookup([active](int number) { return active->Translation(number); });
    return 1;
}

void UnloadLanguageFile()
{
    const std::lock_guard lock(g_activeMutex);
    model::ClearTextLookup();
    g_active.reset();
}

std::shared_ptr<const TLcf> ActiveLanguage()
{
    const std::lock_guard lock(g_activeMutex);
    return g_active;
}

std::optional<std::vector<PropertyPathItem>> ParsePropertyPath(std::string_view path)
{
    std::vector<PropertyPathItem> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(path.find('.', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        PropertyPathItem item;
        const std::size_t open = part.find_first_of("<(");
        item.Name = std::string(part.substr(0, open));
        if (open != std::string_view::npos) {
            const char close = part[open] == '<' ? '>' : ')';
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            // At most nine digits: any such index fits an int.
            if (part.back() != close || digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            item.Index = std::stoi(std::string(digits));
        }
        if (item.Name.empty())
            return std::nullopt;
        items.push_back(std::move(item));
        if (end == path.size())
            return items;
        start = end + 1;
    }
}

std::string LanguageDisplayName(int languageId)
{
    switch (languageId) {
    case 1049:
        return "Русский";
    case 1033:
        return "English";
    default:
        return "<unknown>";
    }
}

} // namespace kolvar::localisation
