/*
 * Reads a PE image's headers into a section table and the RVA of its resource directory, then
 * indexes the names under the RCDATA type once, at construction. After that, FindRcData needs one
 * hash probe before it walks the levels below a name. Every read of the image goes through AtRva,
 * which maps an address to file bytes only when a single section holds the whole range.
 * InDirectory adds the resource RVA to an offset, and FindEntry scans one directory's entries. A
 * failed header read gives no object; a failed read later gives no index entry or no data.
 */
#include "localisation/pe_resources.h"

#include "localisation/le_bytes.h"
#include "localisation/pe_format.h"
#include "localisation/utf16.h"

#include <algorithm>

namespace kolvar::localisation {

using namespace pe;

namespace {

// Type, name and language make three levels; a few more are tolerated, loops never are.
constexpr int kMaxDepth = 8;

char16_t AsciiUpper(char16_t c)
{
    // Only a–z change; every other code unit, including non-ASCII letters, is compared as it is.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::string UpperUtf16(std::string_view name)
{
    // Malformed UTF-8 makes Utf8ToUtf16Le throw, so a bad name reaches FindRcData's caller as an
    // exception rather than as "not found".
    std::string units = Utf8ToUtf16Le(name);
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        const auto c = static_cast<char16_t>(*ReadLe16(units, i));
        // An ASCII letter's high byte is zero, so overwriting the low byte alone upper-cases the
        // unit. This must match how IndexRcDataNames builds its keys: "Menu" becomes the UTF-16LE
        // bytes of "MENU".
        if (AsciiUpper(c) != c)
            units[i] = static_cast<char>(AsciiUpper(c));
    }
    return units;
}

} // namespace

PeResources::PeResources(std::string image, std::vector<Section> sections, std::uint32_t resourceRva)
    : image_(std::move(image)), sections_(std::move(sections)), resourceRva_(resourceRva)
{
    IndexRcDataNames();
}

void PeResources::IndexRcDataNames()
{
    // Without a resource directory the index stays empty and every lookup misses.
    if (resourceRva_ == 0)
        return;
    // Root entries are matched on their whole name field, so a named entry, whose high bit is set,
    // never equals 10.
    const auto type = FindEntry(0, [](std::uint32_t id) { return id == kRcDataType; });
    // A directory that leads back to the root would loop.
    if (!type || (*type & kHighBit) == 0 || (*type & ~kHighBit) == 0)
        return;
    const std::uint32_t directory = *type & ~kHighBit;
    const auto head = InDirectory(directory, kDirectoryHeaderSize);
    if (!head)
        return;
    // Bytes 12 and 14 of a directory header count named and numbered entries, and both kinds are
    // scanned. Up to 131070 entries of 8 bytes must fit in one section, or nothing is indexed.
    const std::uint32_t count = std::uint32_t{*ReadLe16(*head, 12)} + *ReadLe16(*head, 14);
    const auto entries = InDirectory(std::uint64_t{directory} + kDirectoryHeaderSize,
                                     std::uint64_t{count} * kEntrySize);
    if (!entries)
        return;
    rcDataDirectory_ = directory;
    rcDataNames_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t name = *ReadLe32(*entries, i * kEntrySize);
        // Numbered entries are skipped, so only named RCDATA resources can be looked up.
        if ((name & kHighBit) == 0)
            continue;
        const std::uint32_t nameOffset = name & ~kHighBit;
        // A name offset is relative to the resource directory. The string there is a 16-bit unit
        // count followed by that many UTF-16LE units: a count of 4 reads 8 bytes.
        const auto length = InDirectory(nameOffset, 2);
        if (!length)
            continue;
        const auto units = InDirectory(std::uint64_t{nameOffset} + 2, std::uint64_t{*ReadLe16(*length, 0)} * 2);
        if (!units)
            continue;
        std::string upper(*units);
        for (std::size_t u = 0; u + 1 < upper.size(); u += 2) {
            const auto c = static_cast<char16_t>(*ReadLe16(upper, u));
            if (AsciiUpper(c) != c)
                upper[u] = static_cast<char>(AsciiUpper(c));
        }
        // emplace does not overwrite, so when two entries upper-case to the same name, the first
        // keeps its target.
        rcDataNames_.emplace(std::move(upper), *ReadLe32(*entries, i * kEntrySize + 4));
    }
}

std::optional<PeResources> PeResources::Read(std::string image)
{
    const std::string_view bytes = image;
    if (!bytes.starts_with("MZ"))
        return std::nullopt;
    // The DOS header's field at 0x3C says where "PE\0\0" must stand. An offset past the end
    // compares an empty view and fails.
    const auto pe = ReadLe32(bytes, kNewHeaderField);
    if (!pe || bytes.substr(std::min<std::uint64_t>(*pe, bytes.size())).substr(0, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    // The COFF header follows the 4-byte signature, with the section count at +2 and the
    // optional-header size at +16.
    const std::uint64_t coff = std::uint64_t{*pe} + 4;
    const auto sectionCount = ReadLe16(bytes, coff + 2);
    const auto optionalSize = ReadLe16(bytes, coff + 16);
    if (!sectionCount || !optionalSize)
        return std::nullopt;
    const std::uint64_t optional = coff + kCoffHeaderSize;
    const std::string_view optionalHeader = bytes.substr(std::min<std::uint64_t>(optional, bytes.size()));
    // The optional header must be present in full at its declared size, and the reads below are
    // bounded by that size.
    if (optionalHeader.size() < *optionalSize)
        return std::nullopt;
    const std::string_view header = optionalHeader.substr(0, *optionalSize);

    // The data directories follow the fixed fields, whose size depends on 32 or 64 bits.
    const auto magic = ReadLe16(header, 0);
    std::uint32_t countField = 0;
    // At 92 (PE32) and 108 (PE32+) sits the count of data directories. Each directory follows it
    // as 8 bytes (RVA, size), so the resource one, index 2, has its RVA at countField + 4 + 16.
    if (magic == kPe32Magic)
        countField = 92;
    else if (magic == kPe32PlusMagic)
        countField = 108;
    else
        return std::nullopt;
    const auto directoryCount = ReadLe32(header, countField);
    if (!directoryCount)
        return std::nullopt;
    std::uint32_t resourceRva = 0;
    // A header with too few directories, or too short to hold entry 2, leaves resourceRva at 0,
    // which reads as no resources.
    if (*directoryCount > kResourceDirectoryIndex)
        resourceRva = ReadLe32(header, countField + 4 + 8 * kResourceDirectoryIndex).value_or(0);

    std::vector<Section> sections;
    // The section table starts right after the optional header at its declared size, not after the
    // fields read here.
    const std::uint64_t table = optional + *optionalSize;
    for (std::uint32_t i = 0; i < *sectionCount; ++i) {
        const std::uint64_t at = table + std::uint64_t{i} * kSectionHeaderSize;
        // Each 40-byte section header holds the virtual size at +8, the RVA at +12, the raw size
        // at +16 and the raw offset at +20. A table cut short by the end of the file rejects the
        // image.
        const auto virtualSize = ReadLe32(bytes, at + 8);
        const auto rva = ReadLe32(bytes, at + 12);
        const auto rawSize = ReadLe32(bytes, at + 16);
        const auto rawOffset = ReadLe32(bytes, at + 20);
        if (!virtualSize || !rva || !rawSize || !rawOffset)
            return std::nullopt;
        // Only raw bytes can be read; a smaller virtual size cuts them, a zero one is unset.
        // A section cut off by the end of the file keeps only what the file holds.
        const std::uint32_t size = *virtualSize == 0 ? *rawSize : std::min(*rawSize, *virtualSize);
        // Example: raw offset 0x400 and size 0x1000 in a 0x800-byte file keep 0x400 bytes. An
        // offset at or past the end keeps a zero-size section, which AtRva matches only for empty
        // reads.
        if (*rawOffset >= bytes.size())
            sections.push_back({*rva, 0, 0});
        else
            sections.push_back({*rva, static_cast<std::uint32_t>(std::min<std::uint64_t>(size, bytes.size() - *rawOffset)),
                                *rawOffset});
    }
    return PeResources(std::move(image), std::move(sections), resourceRva);
}

std::optional<std::string_view> PeResources::AtRva(std::uint64_t rva, std::uint64_t size) const
{
    for (const Section& s : sections_) {
        // Comparing differences keeps every sum from overflowing. A section at RVA 0x2000 of 0x100
        // bytes answers rva 0x20F0 for up to 0x10 bytes. The first section that holds the range
        // wins.
        if (rva >= s.rva && rva - s.rva <= s.size && size <= s.size - (rva - s.rva))
            return std::string_view(image_).substr(s.fileOffset + (rva - s.rva), size);
    }
    return std::nullopt;
}

std::optional<std::string_view> PeResources::InDirectory(std::uint64_t offset, std::uint64_t size) const
{
    // Offsets inside the resource tree are relative to its start, so they are added to its RVA.
    // The RVAs in data entries are not, which is why FindRcData reads the data through AtRva
    // directly.
    return AtRva(std::uint64_t{resourceRva_} + offset, size);
}

template <typename Accept>
std::optional<std::uint32_t> PeResources::FindEntry(std::uint32_t directory, Accept accept) const
{
    const auto head = InDirectory(directory, kDirectoryHeaderSize);
    if (!head)
        return std::nullopt;
    // The header view holds 16 bytes, so both counts read. The entry table must then fit whole, or
    // the directory counts as unreadable.
    const std::uint32_t count = std::uint32_t{*ReadLe16(*head, 12)} + *ReadLe16(*head, 14);
    const auto entries = InDirectory(std::uint64_t{directory} + kDirectoryHeaderSize,
                                     std::uint64_t{count} * kEntrySize);
    if (!entries)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t name = *ReadLe32(*entries, i * kEntrySize);
        // The first accepted entry wins. The raw target field is returned with its high bit, so
        // callers can tell a subdirectory from a data entry.
        if (accept(name))
            return *ReadLe32(*entries, i * kEntrySize + 4);
    }
    return std::nullopt;
}

std::optional<std::string_view> PeResources::FindRcData(std::string_view name) const
{
    const auto named = rcDataNames_.find(UpperUtf16(name));
    if (named == rcDataNames_.end())
        return std::nullopt;
    std::optional<std::uint32_t> target = named->second;
    // The root and the RCDATA directory start as visited, so a name level that points back to
    // either is refused as a loop.
    std::vector<std::uint32_t> visited{0, rcDataDirectory_};
    // Levels 1 and 2 (type and name) are behind the index; below them the first entry
    // wherever it leads.
    for (int depth = 2; target && (*target & kHighBit) != 0; ++depth) {
        const std::uint32_t directory = *target & ~kHighBit;
        if (depth > kMaxDepth || std::find(visited.begin(), visited.end(), directory) != visited.end())
            return std::nullopt;
        visited.push_back(directory);
        // Any entry is accepted, so of several languages the first listed is taken.
        target = FindEntry(directory, [](std::uint32_t) { return true; });
    }
    // The data sits below a language level at least: root, type and name directories passed.
    if (!target || visited.size() < 3)
        return std::nullopt;
    const auto entry = InDirectory(*target, kDataEntrySize);
    if (!entry)
        return std::nullopt;
    // A data entry holds an image-relative RVA at 0 and a size at 4. The data must lie within one
    // section.
    return AtRva(*ReadLe32(*entry, 0), *ReadLe32(*entry, 4));
}

} // namespace kolvar::localisation
