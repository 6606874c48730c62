/*
 * Writes the HTML export and the PNG pictures of the current task. Both first check every target
 * with ExportTargetProblem, then make the picture folder and draw each figure with the session's
 * drawing context. The HTML page, with the report lines and check tables, is written last. Any
 * failure returns at once, so pictures written before it stay on disk.
 */
#include "export/html_export.h"

#include "export/export_target.h"
#include "session/session.h"
#include "export/html_page.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <QBuffer>

#include <system_error>

namespace kolvar::exports {

using model::Txt;

namespace {

// Why an export must not write one of its files (see ExportTargetProblem); empty when all may
// be written. Checked before anything is written, so a refusal leaves no half export.
std::string TargetsProblem(const std::vector<std::filesystem::path>& files, DocumentKind kind,
                           const std::string& taskFile)
{
    // Returns the first refusal in list order.
    for (const std::filesystem::path& file : files)
        if (std::string problem = ExportTargetProblem(file, kind, taskFile); !problem.empty())
            return problem;
    return {};
}

} // namespace

graphics::DrawingContext ExportSource::Context() const
{
    return {Session.Document, Session.Result, Options, Art};
}

JpegSettings ExportSource::Jpeg() const
{
    return {Session.Options.JPGCompQ, IsColorSetting(Session.Options.IsEpColor)};
}

std::filesystem::path PictureFolder(const std::filesystem::path& page)
{
    // replace_extension swaps or adds the extension: report.html gives report.files, and a page
    // named out gives out.files.
    std::filesystem::path folder = page;
    folder.replace_extension(".files");
    return folder;
}

HtmlOutcome WriteHtmlExport(const ExportSource& source, const std::filesystem::path& page,
                            state::Messages& messages, state::MessageBox& box, std::string& error)
{
    const std::filesystem::path folder = PictureFolder(page);
    const std::string& taskFile = source.Session.State.DataFileName;
    std::vector<std::filesystem::path> pictures;
    for (const Figure& figure : ExportFigures(source.Session.Document.Units))
        pictures.push_back(folder / figure.FileName);
    // The page is checked before its pictures, and both are checked before the folder is made, so
    // a refused export creates nothing.
    error = ExportTargetProblem(page, DocumentKind::Html, taskFile);
    if (error.empty())
        error = TargetsProblem(pictures, DocumentKind::Jpeg, taskFile);
    if (!error.empty())
        return HtmlOutcome::PageFailed;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        // A folder failure goes to the message box, not into `error`, and has its own outcome.
        box.MsgBox(Txt(64964) + "\r\n" + Txt(64965) + "\r\n" + folder.string() + ")",
                   source.Session.State.AppName, 48);
        return HtmlOutcome::FolderFailed;
    }
    const session::Session& session = source.Session;
    const int width = session.Options.BMPWidth;
    const graphics::DrawingContext context = source.Context();
    const std::vector<Figure> figures = ExportFigures(session.Document.Units);
    HtmlPageContent content;
    for (const Figure& figure : figures) {
        const QImage image = DrawFigure(figure, width, context);
        // Stops at the first figure that cannot be drawn. JPEGs saved before it stay in the
        // folder, and no page is written.
        if (image.isNull()) {
            messages.ConS(Txt(64966), state::TextStyle::Bold, state::clRed);
            return HtmlOutcome::OutOfResources;
        }
        // SaveJpeg reports through messages and returns nothing, so the picture is listed on the
        // page either way.
        SaveJpeg(image, folder / figure.FileName, source.Jpeg(), messages);
        content.Pictures.push_back({figure.Title, figure.FileName});
    }
    content.AppName = session.State.AppName;
    content.AppVersion = session.State.AppVersion;
    content.PageName = page.filename().string();
    content.DataFileName = session.State.DataFileName;
    content.BMPWidth = width;
    content.JPGCompQ = session.Options.JPGCompQ;
    content.FolderName = folder.filename().string();
    content.Report = session.Report.Lines();
    content.Tables = CheckTables(session);
    // A failed write throws kolvar::Error, whose text becomes `error` with the PageFailed outcome.
    try {
        model::WriteFileReplacing(page, HtmlPage(content), Txt(65601) + page.string());
    } catch (const Error& e) {
        error = e.what();
        return HtmlOutcome::PageFailed;
    }
    return HtmlOutcome::Written;
}

bool WritePngPictures(const ExportSource& source, const std::filesystem::path& folder, std::string& error)
{
    const std::vector<Figure> figures = ExportFigures(source.Session.Document.Units);
    std::vector<std::filesystem::path> files;
    for (const Figure& figure : figures)
        files.push_back(std::filesystem::path(folder / figure.FileName).replace_extension(".png"));
    error = TargetsProblem(files, DocumentKind::Png, source.Session.State.DataFileName);
    if (!error.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = Txt(64965) + " " + folder.string() + ")";
        return false;
    }
    const graphics::DrawingContext context = source.Context();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const QImage image = DrawFigure(figures[i], source.Session.Options.BMPWidth, context);
        QByteArray png;
        QBuffer buffer(&png);
        // Each picture is encoded into memory first, so a failed draw or encoding never touches
        // its file. The run stops at the first figure that fails.
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
            error = Txt(65602) + files[i].string();
            return false;
        }
        // As every other output: through a temporary name, never in place or through a
        // link that the system would not follow.
        try {
            model::WriteFileReplacing(files[i], std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                                      Txt(65602) + files[i].string());
        } catch (const Error& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

} // namespace kolvar::exports
