#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar::localisation {

// Little-endian integers in untrusted bytes: a read that does not fit gives nothing, so no
// caller can run past the end however large the offset it was handed.

inline std::optional<std::uint32_t> ReadLe(std::string_view bytes, std::uint64_t at, int width)
{
    if (at > bytes.size() || bytes.size() - at < static_cast<std::uint64_t>(width))
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

inline std::optional<std::uint16_t> ReadLe16(std::string_view bytes, std::uint64_t at)
{
    const auto value = ReadLe(bytes, at, 2);
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}

inline std::optional<std::uint32_t> ReadLe32(std::string_view bytes, std::uint64_t at)
{
    return ReadLe(bytes, at, 4);
}

inline std::optional<std::int32_t> ReadLeInt32(std::string_view bytes, std::uint64_t at)
{
    const auto value = ReadLe(bytes, at, 4);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

inline void AppendLe(std::string& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void AppendLe16(std::string& bytes, std::uint16_t value)
{
    AppendLe(bytes, value, 2);
}

inline void AppendLe32(std::string& bytes, std::uint32_t value)
{
    AppendLe(bytes, value, 4);
}

// Overwrites four bytes that must already exist (a field filled in once its value is known).
inline void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace kolvar::localisation
