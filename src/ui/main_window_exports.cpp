// The export commands of the main window: the HTML page, the word-processor document, the PDF.
#include "ui/main_window.h"

#include "export/html_export.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "model/texts.h"
#include "model/format.h"
#include "session/results.h"
#include "state/recording.h"
#include "ui/background_work.h"
#include "storage/task_file.h"
#include "ui/desktop_open.h"
#include "qt_shared/file_dialog.h"
#include "ui/look.h"
#include "ui/result_views.h"
#include "ui/rich_text_pane.h"
#include "ui/status_bar.h"

#include <QApplication>
#include <QFileDialog>

namespace kolvar::ui {

using model::Txt;

namespace {

// "Name|*.ext|Name|*.*" of a numbered filter text as a Qt dialog filter.
QString DialogFilter(const std::string& pairs)
{
    // Parts are taken in pairs, name then pattern: "HTML|*.htm|All|*.*" gives "HTML (*.htm);;All
    // (*.*)". A last part left without a partner is dropped, because the loop needs both i and i +
    // 1 in range.
    const QStringList parts = Q(pairs).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + parts[i + 1] + ")";
    return filters.join(";;");
}

// What an export reads, copied: the window goes on answering input (and taking changes)
// while the export runs on a thread of its own.
struct ExportSnapshot {
    // The copy is made on the window's thread before the work starts, and stale is read from the
    // live session at that same moment.
    ExportSnapshot(const session::Session& live, graphics::ViewOptions viewOptions)
        : session(session::DetachedCopy(live)), options(std::move(viewOptions)), stale(live.ResultPending())
    {
    }
    session::Session session;
    graphics::ViewOptions options;
    // The live result belongs to an earlier state of the task: the export runs its own.
    bool stale;
};

} // namespace

bool TMainForm::RunExport(const std::function<void(const exports::ExportSource&, state::Messages&,
                                                   state::MessageBox&)>& work)
{
    // While one export runs, a second request returns false at once, and each caller then ends
    // without showing anything.
    if (exporting_)
        return false;
    // The flag is raised before the snapshot is taken, and closeEvent refuses to close the window
    // while it is set.
    exporting_ = true;
    ExportSnapshot snapshot(session_, views_->Options());
    // Only console lines reach the window, through the queued forwarder. Report lines go to a
    // local recording pane that is dropped on return, so the live report pane is never written by
    // the export.
    QueuedPane console(*reConsole_, *this);
    state::RecordingPane unusedReport;
    state::Messages messages = messages_->WithPanes(console, unusedReport);
    BlockingMessageBox box(*messageBox_, *this);
    // The source refers to the snapshot's members and the artwork, so the snapshot has to live
    // until the work below returns.
    const exports::ExportSource source{snapshot.session, snapshot.options, *artwork_};
    try {
        // The lambda captures the snapshot, the messages and the box by reference, and all three
        // live only until this function returns.
        RunInBackground(*stBar_, [&] {
            // A result that was still pending when the copy was made is computed on the copy, so
            // the export writes a result that matches the copied task.
            if (snapshot.stale)
                session::RunResults(snapshot.session, messages, false);
            work(source, messages, box);
        });
    } catch (...) {
        exporting_ = false;
        throw;
    }
    exporting_ = false;
    return true;
}

std::optional<std::filesystem::path> TMainForm::AskExportPath(int titleText, int filterText,
                                                              const std::string& extension)
{
    const state::ProgramState& st = session_.State;
    // The task's name without ".kolvar", in the folder last used for an export.
    const std::filesystem::path suggested =
        qt_shared::DialogStartFolder(st.LastResult, st.DataFileName, st.AppDir, qt_shared::DocumentsFolder()) /
        (std::filesystem::path(storage::SuggestedTaskFileName(st, storage::TodayText())).stem().string() + extension);
    std::optional<std::filesystem::path> chosen;
    if (environment_.AskSavePath) {
        chosen = environment_.AskSavePath(suggested.string());
    } else {
        const QString path = QFileDialog::getSaveFileName(this, Q(Txt(titleText)), Q(suggested.string()),
                                                          DialogFilter(Txt(filterText)), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            chosen = path.toStdString();
    }
    if (!chosen)
        return std::nullopt;
    // An extension is added only when the name has none: "report" becomes "report.htm", while
    // "report.txt" keeps its own.
    if (!chosen->has_extension())
        *chosen += extension;
    // The error_code form of exists reports an unreadable path as absent instead of throwing.
    std::error_code ec;
    // Any answer other than IDYES to the overwrite question cancels the export.
    if (std::filesystem::exists(*chosen, ec) &&
        messageBox_->MsgBox(model::Format(Txt(64978), {chosen->filename().string()}), st.AppName, 308) != state::IDYES)
        return std::nullopt;
    return chosen;
}

void TMainForm::OpenExported(const std::filesystem::path& file)
{
    if (environment_.OpenDocument) {
        environment_.OpenDocument(file);
        return;
    }
    // The name is captured by value. A failure writes a console error line, with the reason in
    // parentheses when one is given, and shows the same text in a message box.
    OpenWithDesktop(file, *this, [this, name = file.filename().string()](const std::string& why) {
        const std::string text = model::Format(Txt(65752), {name});
        messages_->ConSError(why.empty() ? text : text + " (" + why + ")");
        messageBox_->MsgBox(text, session_.State.AppName, 48);
    });
}

void TMainForm::Exported(const std::filesystem::path& file)
{
    messages_->ConS(model::Format(Txt(64971), {std::filesystem::absolute(file).string()}), state::TextStyle::Bold);
    // The folder of the written file, with a trailing slash, becomes the start folder of the next
    // export dialog.
    session_.State.LastResult = std::filesystem::absolute(file).parent_path().string() + "/";
    if (messageBox_->MsgBox(model::Format(Txt(64972), {file.filename().string()}), session_.State.AppName, 36) ==
        state::IDYES)
        OpenExported(file);
}

void TMainForm::HTMLExecute()
{
    const std::optional<std::filesystem::path> page = AskExportPath(64962, 64963, ".htm");
    if (!page)
        return;
    std::string error;
    // The outcome starts as FolderFailed, so if the writer never sets it, the switch below falls
    // to its silent default.
    exports::HtmlOutcome outcome = exports::HtmlOutcome::FolderFailed;
    if (!RunExport([&](const exports::ExportSource& source, state::Messages& messages, state::MessageBox& box) {
            outcome = exports::WriteHtmlExport(source, *page, messages, box, error);
        }))
        return;
    switch (outcome) {
    case exports::HtmlOutcome::Written: Exported(*page); break;
    case exports::HtmlOutcome::PageFailed: messages_->ConSError(error); break;
    default: break;
    }
}

void TMainForm::WordExecute()
{
    const std::optional<std::filesystem::path> file = AskExportPath(65604, 65605, ".docx");
    if (!file)
        return;
    std::string error;
    bool written = false;
    // The Word writer gets the console messages but not the message box; the PDF writer below gets
    // neither.
    if (!RunExport([&](const exports::ExportSource& source, state::Messages& messages, state::MessageBox&) {
            written = exports::WriteWordExport(source, *file, messages, error);
        }))
        return;
    if (written)
        Exported(*file);
    else
        messages_->ConSError(error);
}

void TMainForm::PdfExecute()
{
    const std::optional<std::filesystem::path> file = AskExportPath(65606, 65607, ".pdf");
    if (!file)
        return;
    std::string error;
    bool written = false;
    if (!RunExport([&](const exports::ExportSource& source, state::Messages&, state::MessageBox&) {
            written = exports::WritePdfExport(source, *file, error);
        }))
        return;
    if (written)
        Exported(*file);
    else
        messages_->ConSError(error);
}

} // namespace kolvar::ui
