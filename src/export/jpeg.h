#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class QImage;

namespace kolvar::state {
class Messages;
}

namespace kolvar::exports {

// How exported pictures are encoded: "JPGCompQ" and "IsEpColor" of the settings.
struct JpegSettings {
    int Quality = 80;
    bool Color = true;
};

// "IsEpColor" asks for colour when it reads "true" in any letter case.
bool IsColorSetting(std::string_view isEpColor);

// A baseline JPEG of the image: RGB, or one grey channel when !settings.Color. The quality
// is clamped to 1 … 100. On failure `bytes` stays empty and `error` says why.
struct EncodedJpeg {
    std::string Bytes;
    std::string Error;
};
EncodedJpeg EncodeJpeg(const QImage& image, const JpegSettings& settings);

// Encodes the image and writes it to `file` (through a temporary name). A failure is
// reported on the console in bold red and false returned; the caller goes on.
bool SaveJpeg(const QImage& image, const std::filesystem::path& file, const JpegSettings& settings,
              state::Messages& messages);

// The console text of a picture that could not be saved to `target`.
std::string JpegErrorText(const std::string& target, const std::string& error);

} // namespace kolvar::exports
