/*
 * Turns a QImage into JPEG bytes with libjpeg and writes them to disk, turning each failure into a
 * message instead of an exception. EncodeJpeg checks the size, converts to RGB or grey, packs the
 * rows and hands them to Compress. Compress brings libjpeg's fatal errors back as text through a
 * longjmp. SaveJpeg adds the file write and reports any failure on the console through
 * JpegErrorText.
 */
#include "export/jpeg.h"

#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "state/messages.h"

#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace kolvar::exports {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: jump back to the
// encoder, which then frees everything it holds.
struct JumpingErrorManager {
    // Base must stay the first member, because JumpOnError gets only the jpeg_error_mgr pointer
    // and casts it back to the whole struct.
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->Message);
    // Control resumes at the setjmp in Compress, which then sees a nonzero value.
    std::longjmp(manager->Jump, 1);
}

// Only plain data lives in this frame across setjmp, so the jump skips no destructor.
bool Compress(const unsigned char* pixels, int width, int height, int components, int quality,
              unsigned char** out, unsigned long* outSize, char* message)
{
    jpeg_compress_struct cinfo{};
    JumpingErrorManager manager{};
    cinfo.err = jpeg_std_error(&manager.Base);
    manager.Base.error_exit = JumpOnError;
    // After a longjmp, setjmp returns 1 here, so the message is copied out and the libjpeg state
    // freed. The buffer that jpeg_mem_dest may already have allocated is freed by the caller in
    // either case.
    if (setjmp(manager.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", manager.Message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantization tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Each row starts next_scanline times width times components bytes into the packed buffer.
        JSAMPROW row = const_cast<unsigned char*>(pixels + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool IsColorSetting(std::string_view isEpColor)
{
    std::string lower(isEpColor);
    // Only letter case is ignored: "TRUE" and "True" mean colour, while " true" or an empty text
    // mean grey.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

EncodedJpeg EncodeJpeg(const QImage& image, const JpegSettings& settings)
{
    // Sizes beyond libjpeg's limit are refused before any conversion, with the size in the
    // message, for example "image size 70000x10".
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        return {{}, "image size " + std::to_string(image.width()) + "x" + std::to_string(image.height())};
    const bool color = settings.Color;
    const QImage converted = image.convertToFormat(color ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    if (converted.isNull())
        return {{}, "out of memory"};
    const int components = color ? 3 : 1;
    // Rows of a QImage are padded to 32 bits; libjpeg wants them packed.
    const std::size_t rowBytes = static_cast<std::size_t>(converted.width()) * components;
    std::vector<unsigned char> packed(rowBytes * static_cast<std::size_t>(converted.height()));
    for (int y = 0; y < converted.height(); ++y)
        std::copy_n(converted.constScanLine(y), rowBytes, packed.data() + rowBytes * static_cast<std::size_t>(y));

    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool done = Compress(packed.data(), converted.width(), converted.height(), components,
                               std::clamp(settings.Quality, 1, 100), &out, &outSize, message);
    EncodedJpeg result;
    if (done && out)
        result.Bytes.assign(reinterpret_cast<const char*>(out), outSize);
    else
        result.Error = message;
    // jpeg_mem_dest allocates its buffer with malloc, so the buffer is freed here on success and
    // on failure alike; freeing null does nothing.
    std::free(out);
    return result;
}

std::string JpegErrorText(const std::string& target, const std::string& error)
{
    return model::Txt(65147) + model::Txt(64960) + "\"" + target + "\"!\r\n" +
           model::Txt(64961) + error;
}

bool SaveJpeg(const QImage& image, const std::filesystem::path& file, const JpegSettings& settings,
              state::Messages& messages)
{
    const EncodedJpeg jpeg = EncodeJpeg(image, settings);
    std::string error = jpeg.Error;
    // An encoding error and a write error reach the same console message. A write error arrives as
    // an Error thrown by WriteFileReplacing.
    if (error.empty()) {
        try {
            model::WriteFileReplacing(file, jpeg.Bytes, model::Txt(65600));
            return true;
        } catch (const Error& e) {
            error = e.what();
        }
    }
    messages.ConS(JpegErrorText(file.string(), error), state::TextStyle::Bold, state::clRed);
    return false;
}

} // namespace kolvar::exports
