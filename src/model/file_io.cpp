#include "model/file_io.h"

#include "model/error.h"

#include <array>
#include <fstream>
#include <random>
#include <system_error>

namespace kolvar::model {

void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        const std::string& failureMessage)
{
    std::random_device random;
    std::filesystem::path temporary = target;
    temporary.replace_filename("." + target.filename().string() + "." + std::to_string(random()) +
                               ".tmp");
    const auto fail = [&] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error(failureMessage);
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            fail();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec)
        fail();
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer{};
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace kolvar::model
