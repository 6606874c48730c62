#pragma once

#include "export/figures.h"
#include "export/jpeg.h"

#include <filesystem>
#include <string>

namespace kolvar::session {
struct Session;
}
namespace kolvar::state {
class Messages;
class MessageBox;
}

namespace kolvar::exports {

// What an export reads: the session (task, result, report, settings) and how to draw.
struct ExportSource {
    const session::Session& Session;
    const graphics::ViewOptions& Options;
    const graphics::Artwork& Art;
    graphics::DrawingContext Context() const;
    JpegSettings Jpeg() const;
};

// The picture folder of a page: its extension replaced by ".files".
std::filesystem::path PictureFolder(const std::filesystem::path& page);

enum class HtmlOutcome {
    Written,        // page and pictures written (a picture may have failed, said on the console)
    FolderFailed,   // the picture folder could not be made: warning box, nothing written
    OutOfResources, // a picture could not be drawn: console message, no page
    PageFailed,     // the page could not be written: the old page, if any, is untouched
};

// Writes the page and its eight pictures. Asks nothing: the caller has chosen the name and
// settled any overwrite question. `error` receives the reason of PageFailed.
HtmlOutcome WriteHtmlExport(const ExportSource& source, const std::filesystem::path& page,
                            state::Messages& messages, state::MessageBox& box, std::string& error);

// The eight pictures as PNG files (kolvar.png, progib.png, …) into `folder`, made if missing.
// False with `error` set when the folder or a picture cannot be made.
bool WritePngPictures(const ExportSource& source, const std::filesystem::path& folder, std::string& error);

} // namespace kolvar::exports
