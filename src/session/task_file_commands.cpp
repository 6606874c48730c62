/*
 * Implements opening and saving task files and the question asked before a changed task is left.
 * Loading reads the bytes and parses them against the current document. Depending on the outcome
 * it keeps the task, installs the read one or installs a reset one, each installation going
 * through ApplyChange as an OpenFile change. Saving asks before overwriting, writes the document
 * with its session settings and marks the history saved. The save question and the open command
 * chain these: a Yes answer saves through the save dialog before the caller goes on.
 */
#include "session/task_file_commands.h"

#include "session/task_changes.h"
#include "session/task_file_settings.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "storage/task_file.h"

namespace kolvar::session {

namespace {

using model::Txt;
using model::Format;

session::ChangeOutcome ReplaceTask(session::Session& session, model::TaskDocument document,
                                   state::Messages& messages,
                                   const storage::TaskFileSettings& settings = {})
{
    // A task without its section's geometry takes it (and so its Ry) from the catalogs.
    if (session.ReadCatalogs && !settings.HasSectionGeometry) {
        // The catalog reader is taken out and cleared before it is called, so
        // ApplyTaskFileSettings, run inside the change, sees the catalogs as loaded and can look
        // up catalog, profile and section geometry.
        const auto read = std::move(session.ReadCatalogs);
        session.ReadCatalogs = nullptr;
        read(session, messages);
    }
    std::vector<std::string> told;
    const session::ChangeOutcome outcome =
        session::ApplyChange(session,
                             {session::ChangeKind::OpenFile,
                              [&](session::TaskState& state) {
                                  state.Document = std::move(document);
                                  told = session::ApplyTaskFileSettings(settings, session, state);
                                  return std::string();
                              }},
                             messages);
    // The texts collected by the rule are printed only after the change has been installed and
    // run.
    for (const std::string& text : told)
        messages.ConS(text, state::TextStyle::Bold, state::clRed);
    return outcome;
}

} // namespace

void LoadDataFile(session::Session& session, const std::filesystem::path& path,
                  state::Messages& messages)
{
    const std::string pathText = path.string();
    storage::TaskFileParse parse;
    if (const std::optional<std::string> bytes = model::ReadFileBytes(path))
        parse = storage::ParseTaskFile(*bytes, storage::TaskFileVersionLine(session.State),
                                       session.Document);
    switch (parse.Result) {
    case storage::TaskFileParse::Outcome::OtherVersion:
        // The task on screen stays, and so do its unsaved changes.
        messages.ConSError(Txt(64982));
        // The task is not replaced; the analysis and report are run again without recording
        // anything.
        session::RefreshResults(session, messages, session::Touched::Task);
        return;
    case storage::TaskFileParse::Outcome::Read:
        messages.ConS(Format(Txt(64983), {pathText}), state::TextStyle::Bold);
        // The folder and file name are set before the replacement, so they are in place when
        // ApplyChange refreshes the views.
        session.State.LastData = path.parent_path().string();
        session.State.DataFileName = pathText;
        (void)ReplaceTask(session, std::move(parse.Document), messages, parse.Settings);
        return;
    case storage::TaskFileParse::Outcome::Unreadable:
        messages.ConS(Format(Txt(64984), {pathText}), state::TextStyle::Bold, state::clRed);
        if (!parse.Error.empty())
            messages.ConS(parse.Error, state::TextStyle::Bold, state::clRed);
        session.State.DataFileName = "none";
        // The reset document is derived from the current one and given the options' default code;
        // the settings passed are default-constructed.
        model::TaskDocument fresh = storage::ResetTaskDocument(session.Document);
        fresh.Code = session.Options.DefaultCode;
        (void)ReplaceTask(session, std::move(fresh), messages);
        return;
    }
}

bool SaveDataExecute(session::Session& session, const std::optional<std::filesystem::path>& chosen,
                     state::MessageBox& messageBox, state::Messages& messages)
{
    if (!chosen)
        return false;
    const std::filesystem::path& path = *chosen;
    std::error_code ec;
    // The existence check uses an error code, so a failed check counts as no file and the write
    // goes ahead. Traced through DecodeMsgBoxFlags, 308 is YESNO | ICONWARNING | DEFBUTTON2, so
    // Enter answers No and the file is kept.
    if (std::filesystem::exists(path, ec) &&
        messageBox.MsgBox(Format(Txt(64978), {path.filename().string()}), session.State.AppName,
                          308) != state::IDYES)
        return false;
    const std::string bytes =
        storage::WriteTaskFile(session.Document, session.State, session::TaskFileSettingsOf(session));
    // If this throws, nothing below runs: the task is not marked saved and the stored folder and
    // name stay as they were.
    model::WriteFileReplacing(path, bytes, model::Format(model::Txt(65681), {path.string()}));
    session::MarkTaskSaved(session);
    messages.ConS(Format(Txt(64979), {path.string()}), state::TextStyle::Bold);
    if (storage::IsUtf8TaskFile(bytes))
        messages.ConS(Txt(65748));
    session.State.LastData = path.parent_path().string();
    session.State.DataFileName = path.string();
    return true;
}

bool AskToSaveChangedTask(session::Session& session, const std::string& question, int flags,
                          const FileDialog& askSavePath, state::MessageBox& messageBox,
                          state::Messages& messages)
{
    if (!session.State.IsDataChanged)
        return true;
    const int answer = messageBox.MsgBox(question, session.State.AppName, flags);
    if (answer == state::IDCANCEL)
        return false;
    // Any answer other than Cancel or Yes lets the caller go on without saving.
    if (answer != state::IDYES)
        return true;
    try {
        // A cancelled save dialog makes SaveDataExecute return false, so the task is kept.
        return SaveDataExecute(session, askSavePath(), messageBox, messages);
    } catch (const std::exception& error) {
        messages.ConSError(error.what());
        return false;
    }
}

void OpenDataExecute(session::Session& session, const FileDialog& askSavePath,
                     const FileDialog& askOpenPath, state::MessageBox& messageBox,
                     state::Messages& messages)
{
    // Traced through DecodeMsgBoxFlags, 307 is YESNOCANCEL | ICONWARNING | DEFBUTTON2, so Enter
    // answers No and opening goes on without saving; a cancelled open dialog does nothing.
    if (!AskToSaveChangedTask(session, Txt(64985), 307, askSavePath, messageBox, messages))
        return;
    if (const std::optional<std::filesystem::path> path = askOpenPath())
        LoadDataFile(session, *path, messages);
}

} // namespace kolvar::session
