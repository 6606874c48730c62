/*
 * Carries out two commands of the options panel: checking and applying one edited option row, and
 * resetting every option to its defaults. Task options go through design::ApplyChange and program
 * settings through design::ApplySettingsChange, each with a callback that changes the state it is
 * handed and logs the change to the console. Failures are written to the console as errors, and
 * the reset makes sure the results are refreshed even when nothing differed.
 */
#include "commands/option_commands.h"

#include "design/task_changes.h"
#include "localisation/texts.h"
#include "storage/program_options.h"
#include "storage/settings_file.h"

namespace kolvar::commands {

using localisation::Txt;

bool vleOptionsValidate(design::Session& session, int row, const std::string& value,
                        state::Messages& messages)
{
    const std::vector<storage::OptionRow> rows = storage::FillOptionsGrid(session.Document, session.Options);
    // `row` counts from 1 over the rows FillOptionsGrid lists; anything outside them is rejected
    // without a change.
    if (row < 1 || row > static_cast<int>(rows.size()))
        return false;
    const std::string told = Txt(64944) + rows[static_cast<std::size_t>(row - 1)].Key + " = " + value;
    design::ChangeOutcome outcome;
    // IsTaskOption decides whether the row belongs to the task document or to the program
    // settings.
    if (storage::IsTaskOption(row)) {
        outcome = design::ApplyChange(session,
                                      {design::ChangeKind::Units,
                                       [&](design::TaskState& state) {
                                           // ApplyOption needs both the document and the options;
                                           // the settings half is given a throwaway copy so only
                                           // the task state changes here.
                                           state::ProgramOptions options = session.Options;
                                           storage::ApplyOption(state.Document, options, row, value);
                                           messages.ConS(told);
                                           return std::string();
                                       }},
                                      messages);
    } else {
        outcome = design::ApplySettingsChange(
            session,
            [&](state::ProgramOptions& options) {
                // The mirror case: the document is a copy, so only the settings change.
                model::TaskDocument document = session.Document;
                storage::ApplyOption(document, options, row, value);
                messages.ConS(told);
                return std::string();
            },
            messages);
    }
    // A rejected change is logged with its error and reported as invalid.
    if (!outcome.Accepted) {
        messages.ConSError(outcome.Error);
        return false;
    }
    return true;
}

void btDefaultOptionsClick(design::Session& session, state::MessageBox& box,
                           state::Messages& messages)
{
    using namespace state::mb;
    // No is the default button, so anything but an explicit Yes leaves every option as it was.
    if (box.MsgBox(Txt(65099), session.State.AppName, YESNO | ICONQUESTION | DEFBUTTON2) !=
        state::IDYES)
        return;
    messages.ConS(Txt(65098), state::TextStyle::Bold);
    model::TaskDocument defaultDocument = session.Document;
    state::ProgramOptions defaultOptions = session.Options;
    // The defaults are worked out on copies first, then applied as two separate changes: the task
    // document, then the settings.
    storage::SetDefaultOptions(defaultDocument, defaultOptions);
    const design::ChangeOutcome task = design::ApplyChange(session,
                                                           {design::ChangeKind::OptionsReset,
                                                            [&](design::TaskState& state) {
                                                                state.Document = defaultDocument;
                                                                return std::string();
                                                            }},
                                                           messages);
    const design::ChangeOutcome options = design::ApplySettingsChange(
        session,
        [&](state::ProgramOptions& current) {
            current = defaultOptions;
            return std::string();
        },
        messages);
    // Nothing differed from the defaults: the run that the command promises still happens.
    if (!task.Changed && !options.Changed)
        design::RefreshResults(session, messages, design::Touched::Settings);
}

} // namespace kolvar::commands
