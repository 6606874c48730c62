/*
 * Fills a DocxDocument with the results and writes it out. TypeWordDocument works like typing:
 * each SetBold, SetSize or SetFont call comes before the text it applies to and stays in effect
 * for later text. WriteWordExport checks the target first, builds the whole document in memory,
 * and only then replaces the file.
 */
#include "export/word_export.h"

#include "export/check_tables.h"

#include "export/export_target.h"
#include "session/session.h"
#include "export/maker.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "state/messages.h"

namespace kolvar::exports {

using model::Txt;

void TypeWordDocument(DocxDocument& document, const ExportSource& source, const std::string& target,
                      state::Messages& messages)
{
    const session::Session& session = source.Session;
    document.NewDocument();
    document.SetBold(true);
    document.SetSize(14);
    document.TypeText(Txt(64973) + session.State.DataFileName + "\r\n");
    document.SetSize(12);
    const graphics::DrawingContext context = source.Context();
    for (const Figure& figure : ExportFigures(session.Document.Units)) {
        document.TypeText("\r\n\r\n" + figure.Title + "\r\n");
        const QImage image = DrawFigure(figure, session.Options.BMPWidth, context);
        // A figure that cannot be drawn stops the loop, so the later figures are left out, but the
        // report heading and everything after it are still typed.
        if (image.isNull()) {
            messages.ConS(Txt(64975), state::TextStyle::Bold, state::clRed);
            break;
        }
        EncodedJpeg jpeg = EncodeJpeg(image, source.Jpeg());
        if (!jpeg.Error.empty()) {
            messages.ConS(JpegErrorText(target, jpeg.Error), state::TextStyle::Bold, state::clRed);
            // An encoding failure leaves out only this picture; its title is already typed.
            continue;
        }
        document.PastePicture(std::move(jpeg.Bytes), image.width(), image.height());
    }
    document.TypeText("\r\n\r\n" + Txt(64974) + "\r\n");
    document.SetBold(false);
    document.SetSize(10);
    document.SetFont(kReportFont);
    document.TypeText("\r\n" + session.Report.Text());
    // Each table is typed as one block of aligned lines in the report's monospaced font, after a
    // blank line.
    for (const ExportTable& table : CheckTables(session)) {
        std::string text = "\r\n";
        for (const std::string& line : AlignedLines(table))
            text += line + "\r\n";
        document.TypeText(text);
    }
    document.SetFont("");
    document.SetSize(8);
    document.TypeText("\r\n" + session.State.AppName + "\r\n" + session.State.AppVersion + "\r\n" +
                      kMakerWebAddress + "\r\n" + kMakerMailAddress);
}

bool WriteWordExport(const ExportSource& source, const std::filesystem::path& file,
                     state::Messages& messages, std::string& error)
{
    error = ExportTargetProblem(file, DocumentKind::Docx, source.Session.State.DataFileName);
    if (!error.empty())
        return false;
    DocxDocument document;
    TypeWordDocument(document, source, file.string(), messages);
    try {
        model::WriteFileReplacing(file, document.Bytes(), Txt(65601) + file.string());
    } catch (const Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace kolvar::exports
