/*
 * Builds a language file as a minimal 32-bit PE image whose one section holds only RCDATA
 * resources. WriteLcf turns a parsed translation source into named blobs: a header, one text table
 * per numbered text, and one property table per window class. Each table is a SlotTable of
 * {offset, length} pairs followed by its bytes. WriteResourceModule then has ResourceSection lay
 * the blobs out as a resource tree and wraps it in DOS, PE, optional and section headers. No dates
 * are written, so equal input gives equal bytes.
 */
#include "lcf_writer.h"

#include "localisation/lcf.h"
#include "localisation/le_bytes.h"
#include "localisation/pe_format.h"
#include "model/texts.h"
#include "localisation/utf16.h"
#include "model/error.h"

#include <algorithm>
#include <optional>

namespace kolvar::lcfbuild {

namespace {

using localisation::AppendLe16;
using localisation::AppendLe32;
using localisation::PutLe32;
using namespace localisation::pe;

// The single section is mapped at this RVA, and each resource data entry stores kSectionRva plus
// the blob's offset in the section as its address.
constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kNewHeaderOffset = 0x40;

// Rounds up to a multiple of alignment; for 0x234 with 0x200 it gives 0x433 / 0x200 = 2, times
// 0x200 = 0x400. alignment must not be 0.
std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Appends zero bytes up to the next multiple; a size that is already aligned is left unchanged.
void PadTo(std::string& bytes, std::uint32_t alignment)
{
    bytes.resize(AlignUp(static_cast<std::uint32_t>(bytes.size()), alignment), '\0');
}

// Directory header with the counts of named and numbered entries; dates and versions stay 0
// so that the same source always gives the same file.
void AppendDirectory(std::string& out, std::uint16_t named, std::uint16_t numbered)
{
    // The twelve zero bytes are the characteristics, time stamp, and major and minor version
    // fields that come before the two counts.
    out.append(12, '\0');
    AppendLe16(out, named);
    AppendLe16(out, numbered);
}

// The resource section: root → type RCDATA → one directory per name → one language (neutral)
// → data entry. Names are sorted as the system's lookup expects.
std::string ResourceSection(std::vector<RcData> resources)
{
    std::sort(resources.begin(), resources.end(), [](const RcData& a, const RcData& b) { return a.name < b.name; });
    const auto count = static_cast<std::uint32_t>(resources.size());
    // Every offset is fixed before writing, so the appends below must follow this order: root,
    // type directory with count entries, count one-entry language directories, count data entries,
    // then the name strings.
    constexpr std::uint32_t kOneEntryDirectory = kDirectoryHeaderSize + kEntrySize;
    const std::uint32_t typeDirectory = kOneEntryDirectory;
    const std::uint32_t languageDirectories = typeDirectory + kDirectoryHeaderSize + kEntrySize * count;
    const std::uint32_t dataEntries = languageDirectories + count * kOneEntryDirectory;
    const std::uint32_t names = dataEntries + count * kDataEntrySize;

    std::string out;
    // The root has one numbered entry, RCDATA, and the high bit on its offset marks it as a
    // subdirectory rather than a data entry.
    AppendDirectory(out, 0, 1);
    AppendLe32(out, kRcDataType);
    AppendLe32(out, kHighBit | typeDirectory);

    std::string nameBytes;
    AppendDirectory(out, static_cast<std::uint16_t>(count), 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string units = localisation::Utf8ToUtf16Le(resources[i].name);
        // For a named entry, the high bit on the first field marks a string name, and on the
        // second a subdirectory.
        AppendLe32(out, kHighBit | (names + static_cast<std::uint32_t>(nameBytes.size())));
        AppendLe32(out, kHighBit | (languageDirectories + i * kOneEntryDirectory));
        // The length prefix counts UTF-16 units, not bytes, and no terminator follows; e.g. "12"
        // is stored as 2 then four bytes.
        AppendLe16(nameBytes, static_cast<std::uint16_t>(units.size() / 2));
        nameBytes += units;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        AppendDirectory(out, 0, 1);
        // Language 0 (neutral); its offset has no high bit, so it points at a data entry.
        AppendLe32(out, 0);
        AppendLe32(out, dataEntries + i * kDataEntrySize);
    }
    const std::size_t firstDataEntry = out.size();
    // The data entries are reserved as zeros and filled below, because a blob's address is known
    // only after the names and the padding before it.
    out.append(std::size_t{count} * kDataEntrySize, '\0');
    out += nameBytes;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each blob starts on an 8-byte boundary; the entry's RVA adds kSectionRva to the blob's
        // offset, and the code page and reserved fields stay 0.
        PadTo(out, 8);
        PutLe32(out, firstDataEntry + i * kDataEntrySize, kSectionRva + static_cast<std::uint32_t>(out.size()));
        PutLe32(out, firstDataEntry + i * kDataEntrySize + 4, static_cast<std::uint32_t>(resources[i].data.size()));
        out += resources[i].data;
    }
    return out;
}

// The slots {offset, byte length} then their bytes; a missing slot has length -1.
std::string SlotTable(const std::vector<std::optional<std::string>>& slots)
{
    std::string head;
    std::string data;
    // Offsets count from the table start, past 8 bytes per slot; with three slots of 4, none and 6
    // bytes the head is {24,4}{0,-1}{28,6}.
    const auto start = static_cast<std::uint32_t>(8 * slots.size());
    for (const auto& slot : slots) {
        const auto offset = start + static_cast<std::uint32_t>(data.size());
        // Only a present slot's start offset is checked, not where its bytes end.
        if (slot && offset > static_cast<std::uint32_t>(localisation::kMaxSlotOffset))
            throw Error("a table grows past the 32767 bytes a language file allows");
        AppendLe32(head, slot ? offset : 0);
        AppendLe32(head, slot ? static_cast<std::uint32_t>(slot->size()) : 0xFFFFFFFFu);
        if (slot)
            data += *slot;
    }
    return head + data;
}

std::string Header(const LangSource& source, const LcfOptions& options)
{
    std::string out = "LCHEADER";
    // Layout: the "LCHEADER" tag (for both resource names), the flags, the language count, the
    // ids, and then the code pages unless the old header is chosen.
    AppendLe32(out, options.shiftTextSlots ? 1 : 0);
    AppendLe32(out, static_cast<std::uint32_t>(source.languages.size()));
    for (const SourceLanguage& l : source.languages)
        AppendLe32(out, static_cast<std::uint32_t>(l.id));
    if (!options.oldHeader)
        for (const SourceLanguage& l : source.languages)
            AppendLe32(out, static_cast<std::uint32_t>(l.codePage));
    return out;
}

std::string TextTable(const LangSource& source, int number, const Wordings& wordings, bool shifted)
{
    // When shifted, slot 0 is a missing slot, so language k of the header lands in slot k+1.
    std::vector<std::optional<std::string>> slots(shifted ? 1 : 0);
    for (const SourceLanguage& l : source.languages) {
        const std::string_view builtin = model::BuiltinText(number);
        const auto it = wordings.find(l.id);
        // A built-in language takes the program's wording whenever it has one, even over the
        // source's translation; an empty built-in text falls back to the source, and no text at
        // all gives a missing slot.
        if (l.builtin && !builtin.empty())
            slots.push_back(localisation::Utf8ToUtf16Le(builtin));
        else if (it != wordings.end())
            slots.push_back(localisation::Utf8ToUtf16Le(it->second));
        else
            slots.emplace_back();
    }
    return SlotTable(slots);
}

// Layout: the length-prefixed class name, the entry count, an index of {offset, 0} pairs, then
// each entry's slot table.
std::string PropertyTable(const LangSource& source, const SourceWindow& window)
{
    std::string out;
    AppendLe32(out, static_cast<std::uint32_t>(window.className.size()));
    out += window.className;
    AppendLe32(out, static_cast<std::uint32_t>(window.entries.size()));
    std::string index;
    std::string entries;
    // Index offsets count from the start of the index; with two entries the first table begins at
    // 16.
    const auto indexSize = static_cast<std::uint32_t>(8 * window.entries.size());
    for (const SourceEntry& entry : window.entries) {
        AppendLe32(index, indexSize + static_cast<std::uint32_t>(entries.size()));
        AppendLe32(index, 0);
        // Slot 0 holds the target path as raw ASCII bytes, not UTF-16; the language slots follow
        // in header order.
        std::vector<std::optional<std::string>> slots{entry.target};
        for (const SourceLanguage& l : source.languages) {
            const auto it = entry.values.find(l.id);
            slots.push_back(it == entry.values.end() ? std::nullopt
                                                     : std::optional(localisation::Utf8ToUtf16Le(it->second)));
        }
        entries += SlotTable(slots);
        // Padding after each table keeps the next one 4-aligned, and it is counted in the next
        // index offset.
        PadTo(entries, 4);
    }
    return out + index + entries;
}

} // namespace

std::string WriteResourceModule(std::vector<RcData> resources)
{
    const std::string section = ResourceSection(std::move(resources));
    const auto sectionSize = static_cast<std::uint32_t>(section.size());
    const std::uint32_t rawSize = AlignUp(sectionSize, kFileAlignment);
    // One file-aligned block holds all the headers (0x40 + 4 + 20 + 224 + 40 = 328 bytes, under
    // 0x200), so the section's raw data starts at 0x200.
    const std::uint32_t headersSize = kFileAlignment;

    std::string out(kNewHeaderOffset, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    // The field at kNewHeaderField points to the PE signature, which is appended right at 0x40.
    PutLe32(out, kNewHeaderField, kNewHeaderOffset);

    out += std::string("PE\0\0", 4);
    AppendLe16(out, 0x014C);             // machine: i386
    AppendLe16(out, 1);                  // one section
    out.append(12, '\0');                // no date (reproducible), no symbols
    AppendLe16(out, 224);                // optional header of PE32 with 16 directories
    AppendLe16(out, 0x2102);             // executable image, 32-bit, DLL

    AppendLe16(out, kPe32Magic);
    out.append(2, '\0');                 // linker version
    AppendLe32(out, 0);                  // code
    AppendLe32(out, rawSize);            // initialised data
    AppendLe32(out, 0);                  // uninitialised data
    AppendLe32(out, 0);                  // no entry point
    AppendLe32(out, kSectionRva);        // base of code
    AppendLe32(out, kSectionRva);        // base of data
    AppendLe32(out, 0x10000000);         // image base
    AppendLe32(out, kSectionAlignment);
    AppendLe32(out, kFileAlignment);
    AppendLe16(out, 4), AppendLe16(out, 0); // operating system version
    AppendLe16(out, 0), AppendLe16(out, 0); // image version
    AppendLe16(out, 4), AppendLe16(out, 0); // subsystem version
    AppendLe32(out, 0);
    // With a 0x1234-byte section this is 0x1000 + 0x2000 = 0x3000.
    AppendLe32(out, kSectionRva + AlignUp(sectionSize, kSectionAlignment)); // size of image
    AppendLe32(out, headersSize);
    AppendLe32(out, 0);                  // checksum
    AppendLe16(out, 2);                  // subsystem: windows GUI
    AppendLe16(out, 0);
    for (const std::uint32_t size : {0x100000u, 0x1000u, 0x100000u, 0x1000u}) // stack, heap
        AppendLe32(out, size);
    AppendLe32(out, 0);                  // loader flags
    AppendLe32(out, 16);
    for (std::uint32_t i = 0; i < 16; ++i) {
        AppendLe32(out, i == 2 ? kSectionRva : 0); // directory 2: resources
        AppendLe32(out, i == 2 ? sectionSize : 0);
    }

    out += std::string(".rsrc\0\0\0", 8);
    AppendLe32(out, sectionSize);
    AppendLe32(out, kSectionRva);
    AppendLe32(out, rawSize);
    AppendLe32(out, headersSize);
    out.append(12, '\0');                // no relocations or line numbers
    AppendLe32(out, 0x40000040);         // initialised data, readable

    // Zero padding up to headersSize, the raw-data pointer given in the section header.
    out.resize(headersSize, '\0');
    out += section;
    // Fills the raw data out to rawSize, the size declared in the section header.
    out.resize(headersSize + rawSize, '\0');
    return out;
}

std::string WriteLcf(const LangSource& source, const LcfOptions& options)
{
    std::vector<RcData> resources;
    resources.push_back({options.oldHeader ? "LCHEADER" : "LCHEADE2", Header(source, options)});

    // If any language is built-in, each built-in number gets an entry, empty if the source has
    // none, so that language receives the program's wording. try_emplace keeps the source's
    // wordings.
    std::map<int, Wordings> texts = source.texts;
    if (std::any_of(source.languages.begin(), source.languages.end(), [](const SourceLanguage& l) { return l.builtin; }))
        for (const auto& t : model::BuiltinTexts())
            texts.try_emplace(t.number);
    for (const auto& [number, wordings] : texts)
        resources.push_back({std::to_string(number), TextTable(source, number, wordings, options.shiftTextSlots)});
    for (const SourceWindow& window : source.windows)
        resources.push_back({window.className, PropertyTable(source, window)});
    return WriteResourceModule(std::move(resources));
}

} // namespace kolvar::lcfbuild
