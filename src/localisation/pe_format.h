#pragma once

#include <cstdint>

// The numbers of the PE/COFF format that the resource reader and the language-file writer
// share, from the public description of the format.
namespace kolvar::localisation::pe {

constexpr std::uint32_t kNewHeaderField = 0x3C; // where the DOS header keeps the PE offset
constexpr std::uint32_t kCoffHeaderSize = 20;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kResourceDirectoryIndex = 2;

constexpr std::uint32_t kDirectoryHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 8;
constexpr std::uint32_t kDataEntrySize = 16;
// Set in an entry's name: a named entry; in its target: a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kRcDataType = 10;

} // namespace kolvar::localisation::pe
