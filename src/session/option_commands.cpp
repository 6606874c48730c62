/*
 * Backs the options page without widgets: editing one grid row and resetting all options. Task
 * rows go through ApplyChange as a Units change and the others through ApplySettingsChange. The
 * reset runs both, the task part as one OptionsReset step, and forces a run of its own when
 * neither changed anything.
 */
#include "session/option_commands.h"

#include "session/task_changes.h"
#include "model/texts.h"
#include "storage/program_options.h"
#include "storage/settings_file.h"

namespace kolvar::session {

using model::Txt;

bool vleOptionsValidate(session::Session& session, int row, const std::string& value,
                        state::Messages& messages)
{
    // The grid is rebuilt to get the row count and the key of the edited row; rows count from 1,
    // so row 1 is rows[0].
    const std::vector<storage::OptionRow> rows = storage::FillOptionsGrid(session.Document, session.Options);
    if (row < 1 || row > static_cast<int>(rows.size()))
        return false;
    const std::string told = Txt(64944) + rows[static_cast<std::size_t>(row - 1)].Key + " = " + value;
    session::ChangeOutcome outcome;
    if (storage::IsTaskOption(row)) {
        outcome = session::ApplyChange(session,
                                      {session::ChangeKind::Units,
                                       [&](session::TaskState& state) {
                                           // Only the document edit survives: ApplyOption also
                                           // needs options, so it gets a copy that is then thrown
                                           // away.
                                           state::ProgramOptions options = session.Options;
                                           storage::ApplyOption(state.Document, options, row, value);
                                           messages.ConS(told);
                                           return std::string();
                                       }},
                                      messages);
    } else {
        outcome = session::ApplySettingsChange(
            session,
            [&](state::ProgramOptions& options) {
                // The other way round: the document copy is thrown away and only the options edit
                // survives.
                model::TaskDocument document = session.Document;
                storage::ApplyOption(document, options, row, value);
                messages.ConS(told);
                return std::string();
            },
            messages);
    }
    // A refused change prints its error, and false leaves the row at its old value.
    if (!outcome.Accepted) {
        messages.ConSError(outcome.Error);
        return false;
    }
    return true;
}

void btDefaultOptionsClick(session::Session& session, state::MessageBox& box,
                           state::Messages& messages)
{
    using namespace state::mb;
    // Nothing happens unless the answer is Yes; No is the default button.
    if (box.MsgBox(Txt(65099), session.State.AppName, YESNO | ICONQUESTION | DEFBUTTON2) !=
        state::IDYES)
        return;
    messages.ConS(Txt(65098), state::TextStyle::Bold);
    // The defaults are worked out on copies first and then handed to the two changes, so each
    // change only copies them in.
    model::TaskDocument defaultDocument = session.Document;
    state::ProgramOptions defaultOptions = session.Options;
    storage::SetDefaultOptions(defaultDocument, defaultOptions);
    const session::ChangeOutcome task = session::ApplyChange(session,
                                                           {session::ChangeKind::OptionsReset,
                                                            [&](session::TaskState& state) {
                                                                state.Document = defaultDocument;
                                                                return std::string();
                                                            }},
                                                           messages);
    const session::ChangeOutcome options = session::ApplySettingsChange(
        session,
        [&](state::ProgramOptions& current) {
            current = defaultOptions;
            return std::string();
        },
        messages);
    // Nothing differed from the defaults: the run that the command promises still happens.
    if (!task.Changed && !options.Changed)
        session::RefreshResults(session, messages, session::Touched::Settings);
}

} // namespace kolvar::session
