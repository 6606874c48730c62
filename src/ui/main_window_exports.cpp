// The export commands of the main window: the HTML page, the word-processor document, the PDF.
#include "ui/main_window.h"

#include "export/html_export.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "model/texts.h"
#include "model/format.h"
#include "ui/look.h"
#include "ui/result_views.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace kolvar::ui {

using model::Txt;

namespace {

// "Name|*.ext|Name|*.*" of a numbered filter text as a Qt dialog filter.
QString DialogFilter(const std::string& pairs)
{
    const QStringList parts = Q(pairs).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + parts[i + 1] + ")";
    return filters.join(";;");
}

// The wait cursor for the length of a command.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

std::optional<std::filesystem::path> TMainForm::AskExportPath(int titleText, int filterText,
                                                              const std::string& extension)
{
    const state::ProgramState& st = session_.State;
    const std::string suggested = std::filesystem::path(st.DataFileName).filename().string() + extension;
    std::optional<std::filesystem::path> chosen;
    if (environment_.AskSavePath) {
        chosen = environment_.AskSavePath(suggested);
    } else {
        const QString path = QFileDialog::getSaveFileName(this, Q(Txt(titleText)), Q(st.LastResult + suggested),
                                                          DialogFilter(Txt(filterText)), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            chosen = path.toStdString();
    }
    if (!chosen)
        return std::nullopt;
    if (!chosen->has_extension())
        *chosen += extension;
    std::error_code ec;
    if (std::filesystem::exists(*chosen, ec) &&
        messageBox_->MsgBox(model::Format(Txt(64978), {chosen->filename().string()}), st.AppName, 308) != state::IDYES)
        return std::nullopt;
    return chosen;
}

void TMainForm::OpenExported(const std::filesystem::path& file)
{
    if (environment_.OpenDocument)
        environment_.OpenDocument(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(Q(file.string())));
}

void TMainForm::Exported(const std::filesystem::path& file)
{
    messages_->ConS(model::Format(Txt(64971), {std::filesystem::absolute(file).string()}), state::TextStyle::Bold);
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
    const WaitCursor wait;
    const graphics::ViewOptions options = views_->Options();
    const exports::ExportSource source{session_, options, *artwork_};
    std::string error;
    switch (exports::WriteHtmlExport(source, *page, *messages_, *messageBox_, error)) {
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
    const WaitCursor wait;
    const graphics::ViewOptions options = views_->Options();
    std::string error;
    if (exports::WriteWordExport({session_, options, *artwork_}, *file, *messages_, error))
        Exported(*file);
    else
        messages_->ConSError(error);
}

void TMainForm::PdfExecute()
{
    const std::optional<std::filesystem::path> file = AskExportPath(65606, 65607, ".pdf");
    if (!file)
        return;
    const WaitCursor wait;
    const graphics::ViewOptions options = views_->Options();
    std::string error;
    if (exports::WritePdfExport({session_, options, *artwork_}, *file, error))
        Exported(*file);
    else
        messages_->ConSError(error);
}

} // namespace kolvar::ui
