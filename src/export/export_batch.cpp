#include "export/export_batch.h"

#include "session/session.h"
#include "export/html_export.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "graphics/artwork.h"
#include "state/message_box.h"
#include "state/messages.h"
#include "state/recording.h"
#include "state/terminal_text.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <ostream>
#include <system_error>

namespace kolvar::exports {

namespace {

// Fonts and images need a GUI application; a command line has no display.
std::unique_ptr<QGuiApplication> OffscreenApplication()
{
    if (QGuiApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the missing session (no XDG_RUNTIME_DIR, no display) are no problem of
    // the export; only its critical messages reach the error stream.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "kolvar";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int RunExportCommand(const std::string& action, const session::Session& session,
                     const std::filesystem::path& output, std::ostream& err)
{
    const auto application = OffscreenApplication();
    const graphics::Artwork art = graphics::LoadGraphics();
    const graphics::ViewOptions options = ExportViewOptions(session.State.IsSectionOk, session.Options.FibreSign,
                                                            session.ShortReport, session.State.AppVersion);
    const ExportSource source{session, options, art};
    state::ErrorStreamPane console(err);
    state::RecordingPane report;
    state::Messages messages(console, report);
    std::string error;
    bool written = false;
    if (action == "--docx" || action == "--pdf") {
        // Missing folders of the output are made, as the page's picture folder is.
        std::error_code ec;
        if (output.has_parent_path())
            std::filesystem::create_directories(output.parent_path(), ec);
    }
    if (action == "--html") {
        state::NoticeStreamBox box(err);
        written = WriteHtmlExport(source, output, messages, box, error) == HtmlOutcome::Written;
    } else if (action == "--docx") {
        written = WriteWordExport(source, output, messages, error);
    } else if (action == "--pdf") {
        written = WritePdfExport(source, output, error);
    } else if (action == "--png") {
        written = WritePngPictures(source, output, error);
    }
    if (!error.empty())
        err << "kolvar: " << error << '\n';
    // A picture that could not be saved fails the run too: a script must not take a page
    // with a missing picture for a good one.
    return written && console.Count == 0 ? 0 : 1;
}

} // namespace kolvar::exports
