#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::localisation {

// The resources of a PE image, read as data and never executed: just enough of the format to
// find RCDATA resources by name. The bytes are untrusted: every offset, size and count is
// checked against them, and anything malformed reads as "no module" or "not found".
class PeResources {
public:
    // None when the bytes are no PE image (DOS header, signature, COFF and optional header
    // of PE32 or PE32+, section table). An image without resources reads, but finds nothing.
    static std::optional<PeResources> Read(std::string image);

    // The data of the RCDATA resource of that name (UTF-8, ASCII letters compared without
    // case as the system does); of its first language when it has several. The view lives
    // as long as this object.
    std::optional<std::string_view> FindRcData(std::string_view name) const;

private:
    struct Section {
        std::uint32_t rva;
        std::uint32_t size; // bytes of raw data that the image really maps
        std::uint32_t fileOffset;
    };

    PeResources(std::string image, std::vector<Section> sections, std::uint32_t resourceRva);

    // `size` bytes at an address of the loaded image, when one section holds them all.
    std::optional<std::string_view> AtRva(std::uint64_t rva, std::uint64_t size) const;
    // Bytes at an offset from the start of the resource directory.
    std::optional<std::string_view> InDirectory(std::uint64_t offset, std::uint64_t size) const;
    // The target field of the entry of a directory that the predicate accepts.
    template <typename Accept>
    std::optional<std::uint32_t> FindEntry(std::uint32_t directory, Accept accept) const;
    // The names of the RCDATA directory, read once: a lookup is then one hash probe.
    void IndexRcDataNames();


    std::string image_;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_; // 0: the image has no resource directory
    std::uint32_t rcDataDirectory_ = 0; // the directory of the RCDATA names (0: none)
    // Upper-case UTF-16LE name -> the target field of its entry; the first entry of a name.
    std::unordered_map<std::string, std::uint32_t> rcDataNames_;
};

} // namespace kolvar::localisation
