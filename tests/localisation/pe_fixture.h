#pragma once

// Hand-assembled PE images for the reader's tests. They are laid out here, apart from
// tools/lcf-build, in a different shape (any tree of directories, PE32+, resources in a
// second section away from its start), so that the reader is not only ever fed by its twin.

#include "localisation/le_bytes.h"
#include "localisation/utf16.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kolvar::testing {

using localisation::AppendLe16;
using localisation::AppendLe32;
using localisation::PutLe32;

// A node of the resource tree: a numbered or named entry holding either data or a directory.
struct ResNode {
    std::variant<std::uint16_t, std::string> key;
    std::vector<ResNode> children;
    std::optional<std::string> data;
};

inline ResNode Leaf(std::variant<std::uint16_t, std::string> key, std::string data)
{
    return {std::move(key), {}, std::move(data)};
}

inline ResNode Dir(std::variant<std::uint16_t, std::string> key, std::vector<ResNode> children)
{
    return {std::move(key), std::move(children), std::nullopt};
}

// The usual three levels: RCDATA, then each resource by name, then one language.
inline ResNode RcDataType(const std::vector<std::pair<std::string, std::string>>& resources)
{
    std::vector<ResNode> names;
    for (const auto& [name, data] : resources)
        names.push_back(Dir(name, {Leaf(std::uint16_t{1033}, data)}));
    return Dir(std::uint16_t{10}, std::move(names));
}

// Writes the directories depth first from offset 0, then the data entries, names and data.
class ResourceTreeWriter {
public:
    explicit ResourceTreeWriter(std::uint32_t rva) : rva_(rva) {}

    std::string Write(const std::vector<ResNode>& root)
    {
        Directory(root);
        for (Pending& leaf : leaves_) {
            PutLe32(out_, leaf.field, Here());
            leaf.field = Here();
            out_.append(16, '\0');
        }
        for (const Pending& name : names_) {
            PutLe32(out_, name.field, 0x80000000u | Here());
            const std::string units = localisation::Utf8ToUtf16Le(name.bytes);
            AppendLe16(out_, static_cast<std::uint16_t>(units.size() / 2));
            out_ += units;
        }
        for (const Pending& leaf : leaves_) {
            out_.resize((out_.size() + 3) / 4 * 4, '\0');
            PutLe32(out_, leaf.field, rva_ + Here());
            PutLe32(out_, leaf.field + 4, static_cast<std::uint32_t>(leaf.bytes.size()));
            out_ += leaf.bytes;
        }
        return out_;
    }

private:
    struct Pending {
        std::size_t field;
        std::string bytes;
    };

    std::uint32_t Here() const { return static_cast<std::uint32_t>(out_.size()); }

    std::uint32_t Directory(const std::vector<ResNode>& nodes)
    {
        // Named entries come first in a directory.
        std::vector<const ResNode*> ordered;
        for (const bool named : {true, false})
            for (const ResNode& n : nodes)
                if (std::holds_alternative<std::string>(n.key) == named)
                    ordered.push_back(&n);
        const std::uint32_t at = Here();
        const auto named = std::count_if(nodes.begin(), nodes.end(),
                                         [](const ResNode& n) { return std::holds_alternative<std::string>(n.key); });
        out_.append(12, '\0');
        AppendLe16(out_, static_cast<std::uint16_t>(named));
        AppendLe16(out_, static_cast<std::uint16_t>(nodes.size() - named));
        const std::size_t entries = out_.size();
        out_.append(8 * nodes.size(), '\0');
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const ResNode& node = *ordered[i];
            const std::size_t field = entries + 8 * i;
            if (const auto* id = std::get_if<std::uint16_t>(&node.key))
                PutLe32(out_, field, *id);
            else
                names_.push_back({field, std::get<std::string>(node.key)});
            if (node.data)
                leaves_.push_back({field + 4, *node.data});
            else
                PutLe32(out_, field + 4, 0x80000000u | Directory(node.children));
        }
        return at;
    }

    std::uint32_t rva_;
    std::string out_;
    std::vector<Pending> leaves_;
    std::vector<Pending> names_;
};

struct PeLayout {
    bool pe32Plus = false;
    // A first section of other contents; the resources then lie in the second one, 0x40
    // bytes after its start, where neither the address nor the file offset is a round guess.
    bool secondSection = false;
};

// Where things are in the images that PeImage makes.
struct PeFixture {
    static constexpr std::uint32_t kPeOffset = 0x80;
    static constexpr std::uint32_t kCoff = kPeOffset + 4;
    static constexpr std::uint32_t kOptional = kCoff + 20;

    std::string image;
    std::uint32_t resourceOffset; // file offset of the resource directory
    std::uint32_t sectionTable;
};

inline PeFixture PeImage(const std::vector<ResNode>& tree, PeLayout layout = {})
{
    const std::uint32_t optionalSize = layout.pe32Plus ? 240 : 224;
    const std::uint32_t sectionFile = layout.secondSection ? 0x600 : 0x200;
    const std::uint32_t sectionRva = layout.secondSection ? 0x5000 : 0x2000;
    const std::uint32_t skip = layout.secondSection ? 0x40 : 0;
    const std::string resources = ResourceTreeWriter(sectionRva + skip).Write(tree);
    const auto resourceSize = static_cast<std::uint32_t>(resources.size());

    std::string image(PeFixture::kPeOffset, '\0');
    image[0] = 'M', image[1] = 'Z';
    PutLe32(image, 0x3C, PeFixture::kPeOffset);
    image += std::string("PE\0\0", 4);
    AppendLe16(image, layout.pe32Plus ? 0x8664 : 0x014C);
    AppendLe16(image, layout.secondSection ? 2 : 1);
    image.append(12, '\0');
    AppendLe16(image, static_cast<std::uint16_t>(optionalSize));
    AppendLe16(image, 0x2022);
    image.append(optionalSize, '\0');
    image[PeFixture::kOptional] = 0x0B;
    image[PeFixture::kOptional + 1] = layout.pe32Plus ? 0x02 : 0x01;
    const std::uint32_t directories = PeFixture::kOptional + (layout.pe32Plus ? 112 : 96);
    PutLe32(image, directories - 4, 16);
    PutLe32(image, directories + 16, sectionRva + skip);
    PutLe32(image, directories + 20, resourceSize);

    const auto section = [&](const char* name, std::uint32_t rva, std::uint32_t size, std::uint32_t file) {
        const std::size_t at = image.size();
        image.append(40, '\0');
        image.replace(at, 8, std::string(name).append(8, '\0').substr(0, 8));
        PutLe32(image, at + 8, size);
        PutLe32(image, at + 12, rva);
        PutLe32(image, at + 16, (size + 0x1FF) / 0x200 * 0x200);
        PutLe32(image, at + 20, file);
    };
    const auto sectionTable = static_cast<std::uint32_t>(image.size());
    if (layout.secondSection)
        section(".text", 0x1000, 0x400, 0x200);
    section(".data", sectionRva, skip + resourceSize, sectionFile);

    image.resize(sectionFile, '\xCC');
    image.append(skip, '\xCC');
    image += resources;
    image.resize(sectionFile + (skip + resourceSize + 0x1FF) / 0x200 * 0x200, '\0');
    return {std::move(image), sectionFile + skip, sectionTable};
}

// Payloads of the language file, laid out by hand.

inline std::string Utf16(std::string_view utf8)
{
    return localisation::Utf8ToUtf16Le(utf8);
}

inline std::string Int32s(std::initializer_list<std::int32_t> values)
{
    std::string out;
    for (const std::int32_t v : values)
        AppendLe32(out, static_cast<std::uint32_t>(v));
    return out;
}

// "LCHEADER", flags, count, identifiers and, when given, the code pages.
inline std::string Header(std::int32_t flags, const std::vector<std::int32_t>& languages,
                          const std::vector<std::int32_t>& codePages = {})
{
    std::string out = "LCHEADER" + Int32s({flags, static_cast<std::int32_t>(languages.size())});
    for (const std::int32_t v : languages)
        out += Int32s({v});
    for (const std::int32_t v : codePages)
        out += Int32s({v});
    return out;
}

// Slots {offset, length} over their bytes, which lie after two filler bytes and in reverse
// order, so that a reader that assumes any particular packing fails; none → length -1.
inline std::string SlotTable(const std::vector<std::optional<std::string>>& slots)
{
    std::string data = "??";
    std::vector<std::size_t> at(slots.size());
    for (std::size_t i = slots.size(); i-- > 0;) {
        at[i] = data.size();
        data += slots[i].value_or("");
    }
    std::string out;
    const std::size_t start = 8 * slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i)
        out += slots[i] ? Int32s({static_cast<std::int32_t>(start + at[i]), static_cast<std::int32_t>(slots[i]->size())})
                        : Int32s({0, -1});
    return out + data;
}

// A property table: a text, the entry index and the entries (slot 0 the target).
inline std::string PropertyTable(const std::vector<std::vector<std::optional<std::string>>>& entries)
{
    std::string out = Int32s({5}) + "notes" + Int32s({static_cast<std::int32_t>(entries.size())});
    std::string body;
    std::string index;
    for (const auto& entry : entries) {
        index += Int32s({static_cast<std::int32_t>(8 * entries.size() + body.size()), 0});
        body += SlotTable(entry);
    }
    return out + index + body;
}

// A language file of three languages (1049, 1033, 1031; the third is never offered) with
// texts that probe every rule of a text table and a property table for "TMAINFORM".
inline std::string SampleLcf(const std::string& headerName, const std::string& header)
{
    const std::string outOfRange = Int32s({40000, 2, 40000, 2, 40000, 2}) + Utf16("x");
    const std::string pastTheEnd = Int32s({24, 100, 24, 100, 24, 100}) + Utf16("x");
    const std::string oddLength("A\0B\0C", 5);
    return PeImage({RcDataType({
                        {headerName, header},
                        {"65147", SlotTable({Utf16("Slot 0 ≤"), Utf16("Slot 1"), Utf16("Slot 2"), Utf16("Slot 3")})},
                        {"65082", SlotTable({std::nullopt, std::nullopt, std::nullopt, std::nullopt})},
                        {"65083", SlotTable({Utf16("only slot 0")})},
                        {"65084", outOfRange},
                        {"65085", pastTheEnd},
                        {"65086", SlotTable({"", "", "", ""})},
                        {"64944", SlotTable({oddLength, oddLength, oddLength, oddLength})},
                        {"TMAINFORM", PropertyTable({
                                          {"MainForm-Caption", Utf16("Кольвар"), Utf16("#"), Utf16("Kolvar DE")},
                                          {"\xCA\xED\xEE\xEF\xEA\xE0-Caption", std::nullopt, Utf16("Button")},
                                          {"vleOptions-TitleCaptions(1)-rest", Utf16("Значение"), Utf16("Value")},
                                          {"NoDash", Utf16("без"), Utf16("none")},
                                      })},
                    })})
        .image;
}

} // namespace kolvar::testing
