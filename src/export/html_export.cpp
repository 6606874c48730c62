#include "export/html_export.h"

#include "session/session.h"
#include "export/html_page.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <system_error>

namespace kolvar::exports {

using model::Txt;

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
    std::filesystem::path folder = page;
    folder.replace_extension(".files");
    return folder;
}

HtmlOutcome WriteHtmlExport(const ExportSource& source, const std::filesystem::path& page,
                            state::Messages& messages, state::MessageBox& box, std::string& error)
{
    const std::filesystem::path folder = PictureFolder(page);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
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
        if (image.isNull()) {
            messages.ConS(Txt(64966), state::TextStyle::Bold, state::clRed);
            return HtmlOutcome::OutOfResources;
        }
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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = Txt(64965) + " " + folder.string() + ")";
        return false;
    }
    const graphics::DrawingContext context = source.Context();
    for (const Figure& figure : ExportFigures(source.Session.Document.Units)) {
        const QImage image = DrawFigure(figure, source.Session.Options.BMPWidth, context);
        std::filesystem::path file = folder / figure.FileName;
        file.replace_extension(".png");
        if (image.isNull() || !image.save(QString::fromStdString(file.string()), "PNG")) {
            error = Txt(65602) + file.string();
            return false;
        }
    }
    return true;
}

} // namespace kolvar::exports
