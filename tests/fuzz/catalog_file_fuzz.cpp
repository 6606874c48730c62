// The catalog file reader, with both name lines.
#include "design/catalog_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Each input is read once with each name line, Russian then English. The results are
    // discarded, because only crashes and sanitizer reports count.
    for (const auto shown : {kolvar::design::NameLine::Russian, kolvar::design::NameLine::English})
        (void)kolvar::design::ReadCatalogFile(bytes, shown);
    return 0;
}
