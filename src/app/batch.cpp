#include "app/batch.h"

#include "app/batch_json.h"
#include "state/terminal_text.h"
#include "app/usage.h"
#include "session/language_items.h"
#include "design/load_all_sort.h"
#include "localisation/file_fault_text.h"
#include "localisation/lcf.h"
#include "model/texts.h"
#include "session/results.h"
#include "session/selection.h"
#include "model/decimal_separator.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/version.h"
#include "state/message_box.h"
#include "state/recording.h"
#include "storage/settings_file.h"
#include "session/task_file_commands.h"
#include "session/design_code_commands.h"
#include "session/steel_commands.h"
#include "session/task_changes.h"
#include "storage/task_file.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <ostream>
#include <system_error>

#include <unistd.h>

namespace kolvar::app {

using model::Txt;
using state::TerminalSafe;

namespace {

// The options of one command line.
struct Command {
    std::string Action; // "--report", "--json", "--select", "--version", "--help"
    std::filesystem::path TaskFile;
    std::filesystem::path Output; // of an export
    std::optional<std::string> Catalog;
    std::optional<std::string> Steel;
    std::optional<model::RyThickness> RyBy;
    std::optional<model::DesignCode> Code;
    std::optional<int> Language;
    bool SelectionJson = false; // --select … --json: the trail as JSON instead of the report
    bool FileOrder = false;     // --file-order: the selection tries the catalog in file order
};

bool IsExportAction(const std::string& arg)
{
    return arg == "--html" || arg == "--docx" || arg == "--pdf" || arg == "--png";
}

std::optional<Command> Parse(const std::vector<std::string>& args, std::string& problem)
{
    Command command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                problem = model::Format(Txt(65686), {arg});
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--version" || arg == "--help") {
            command.Action = arg;
        } else if (arg == "--json" && command.Action == "--select") {
            command.SelectionJson = true;
        } else if (arg == "--file-order") {
            command.FileOrder = true;
        } else if (arg == "--report" || arg == "--json" || arg == "--select" || IsExportAction(arg)) {
            const bool exports = IsExportAction(arg);
            if (!command.Action.empty() && (exports || command.Action != arg)) {
                problem = Txt(65687);
                return std::nullopt;
            }
            command.Action = arg;
            const auto file = value();
            if (!file)
                return std::nullopt;
            command.TaskFile = *file;
            if (exports) {
                const auto output = value();
                if (!output)
                    return std::nullopt;
                command.Output = *output;
            }
        } else if (arg == "--lang") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            try {
                std::size_t used = 0;
                const int id = std::stoi(*text, &used);
                if (used != text->size() || id < 0)
                    throw std::invalid_argument(*text);
                command.Language = id;
            } catch (const std::exception&) {
                problem = model::Format(Txt(65688), {*text});
                return std::nullopt;
            }
        } else if (arg == "--ry-by") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            command.RyBy = model::RyThicknessOfWord(*text);
            if (!command.RyBy) {
                problem = model::Format(Txt(65768), {*text});
                return std::nullopt;
            }
        } else if (arg == "--code") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            command.Code = model::DesignCodeOfWord(*text);
            if (!command.Code) {
                problem = model::Format(Txt(65838), {*text});
                return std::nullopt;
            }
        } else if (arg == "--catalog" || arg == "--steel") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            (arg == "--catalog" ? command.Catalog : command.Steel) = *text;
        } else {
            problem = model::Format(Txt(65689), {arg});
            return std::nullopt;
        }
    }
    if (command.Action.empty()) {
        problem = Txt(65690);
        return std::nullopt;
    }
    if ((command.Language || command.RyBy || command.Code) && (command.Action == "--version" || command.Action == "--help")) {
        problem = Txt(65691);
        return std::nullopt;
    }
    if (command.FileOrder && command.Action != "--select") {
        problem = Txt(65815);
        return std::nullopt;
    }
    if ((command.Catalog || command.Steel) && command.Action != "--select") {
        problem = Txt(65692);
        return std::nullopt;
    }
    return command;
}

// The settings are read from a copy, so that a run without a window never deletes or
// rewrites the user's settings file; its console lines are not shown.
void ReadSettingsCopy(session::Session& session, model::TaskDocument& document,
                      const std::filesystem::path& programFile)
{
    const std::filesystem::path settings = storage::SettingsPath(programFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settings, ec))
        return;
    const std::filesystem::path copy = std::filesystem::temp_directory_path(ec) /
                                       ("kolvar-batch-" + std::to_string(::getpid()) + ".ini");
    if (ec || !std::filesystem::copy_file(settings, copy,
                                          std::filesystem::copy_options::overwrite_existing, ec))
        return;
    state::RecordingPane scratch;
    state::Messages quiet(scratch, scratch);
    storage::ReadSettings(session.State, session.Options, document, copy, quiet);
    std::filesystem::remove(copy, ec);
}

std::string ReportText(const state::RecordingPane& report)
{
    std::string text;
    for (const auto& line : report.Lines())
        text += TerminalSafe(line.Text) + '\n';
    return text;
}

void UseLocaleSeparator()
{
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    model::SetDecimalSeparator(point && (point[0] == ',' || point[0] == '.') ? point[0] : '.');
    std::setlocale(LC_NUMERIC, "C");
}

// The language as the window applies it: numbered texts, and the fixing and grade lists
// that the report prints.
void ApplyLanguage(session::Session& session, const std::filesystem::path& programFile, int language,
                   bool asked, std::ostream& err)
{
    std::filesystem::path file = programFile;
    file.replace_extension(".lcf");
    if (localisation::LoadLanguageFile(file, language) != 1) {
        if (asked)
            err << "kolvar: " << TerminalSafe(model::Format(Txt(65693), {language, file.string()})) << '\n';
        return;
    }
    session::ApplyLanguageItems(session);
}

int Fail(std::ostream& err, const std::string& text, int code)
{
    for (const std::string& line : state::SplitPaneLines(text))
        err << "kolvar: " << TerminalSafe(line) << '\n';
    return code;
}

int RunTask(const Command& command, const BatchEnvironment& environment, std::ostream& out,
            std::ostream& err)
{
    {
        const model::FileRead probe = model::ReadInputFile(command.TaskFile);
        if (probe.Fault == model::ReadFault::System && probe.SystemError == ENOENT)
            return Fail(err, Txt(65694) + command.TaskFile.string(), kExitFileError);
        if (!probe.Bytes)
            return Fail(err, Txt(65695) + command.TaskFile.string() + " (" +
                                 localisation::ReadFaultText(probe) + ")",
                        kExitFileError);
    }

    UseLocaleSeparator();
    session::Session session;
    session.State = state::ProgramState::Initial(environment.ProgramFile.parent_path().string() + "/");
    session.State.AppName = model::GetVersionString("ProductName");
    session.State.AppVersion = model::GetVersionString("FileVersion");
    session.State.IsFirstLangApply = false;
    // The starting task is built as a value; it becomes the first state of the history.
    session::TaskState starting = session::CurrentTaskState(session);
    ReadSettingsCopy(session, starting.Document, environment.ProgramFile);
    session.State.Lang = command.Language ? *command.Language : state::EffectiveLanguage(session.State.Lang);
    ApplyLanguage(session, environment.ProgramFile, session.State.Lang, command.Language.has_value(), err);
    // The language is the program's for this run only.
    struct Unload {
        ~Unload() { localisation::UnloadLanguageFile(); }
    } const unload;

    state::ErrorStreamPane console(err);
    state::Messages messages(console, session.Report);

    // The JSON tells the analysis alone: no report is built, and the catalogs are read only
    // for a task that lacks its section's geometry (a task of the first version takes it, and
    // so its Ry, from them).
    session.BuildsReport = command.Action != "--json" && !command.SelectionJson;
    const design::CatalogFolders catalogs = design::CatalogFoldersOf(environment.ProgramFile.parent_path());
    if (command.Action == "--json")
        session.ReadCatalogs = [catalogs](session::Session& s, state::Messages& m) {
            (void)design::LoadAllSort(catalogs, s.State.Lang, s.AllSort, m);
        };
    else if (design::LoadAllSort(catalogs, session.State.Lang, session.AllSort, messages))
        session::TakeFirstCatalogProfile(session.AllSort, starting, messages);
    // The task file replaces the starting task at once: only the file's task is analysed.
    (void)session::StartTask(session, std::move(starting), messages, false);

    try {
        session::LoadDataFile(session, command.TaskFile, messages);
    } catch (const std::exception& error) {
        return Fail(err, Txt(65695) + command.TaskFile.string() + ": " + error.what(),
                    kExitFileError);
    }
    if (session.State.DataFileName == "none" ||
        session.State.DataFileName != command.TaskFile.string())
        return Fail(err, Txt(65695) + command.TaskFile.string(),
                    kExitFileError);

    // The rule of the command line wins over the task file's, for this run.
    if (command.RyBy && *command.RyBy != session.Document.RyBy)
        (void)session::ApplyChange(session,
                                   {session::ChangeKind::Units,
                                    [&command](session::TaskState& state) {
                                        state.Document.RyBy = *command.RyBy;
                                        return std::string();
                                    }},
                                   messages);

    // So does the code; the grade is taken over by name.
    if (command.Code)
        session::ChangeDesignCode(session, *command.Code, messages);

    if (IsExportAction(command.Action)) {
        if (!environment.Export)
            return Fail(err, model::Format(Txt(65696), {command.Action}), kExitUsage);
        return environment.Export(command.Action, session, command.Output, err);
    }
    // The output is written whatever the analysis came to; the exit code tells scripts.
    const auto analysed = [&session] { return session.Result.Calculated ? kExitOk : kExitAnalysisFailed; };
    if (command.Action == "--json") {
        WriteAnalysisJson(session, out);
        out << '\n';
        return analysed();
    }
    if (command.Action == "--report") {
        out << ReportText(session.Report);
        return analysed();
    }

    // --select
    if (session.AllSort.empty())
        return Fail(err, Txt(65697), kExitUsage);
    if (command.Catalog) {
        const auto& all = session.AllSort;
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const auto& c) { return c.Name == *command.Catalog; });
        if (found == all.end()) {
            std::string names;
            for (const auto& c : all)
                names += "\n  " + c.Name;
            return Fail(err, model::Format(Txt(65698), {*command.Catalog}) + names,
                        kExitUsage);
        }
        session::cbSortamentChange(session, static_cast<int>(found - all.begin()), messages);
    }
    if (command.Steel) {
        const std::vector<std::string> items = design::GradeItemsFor(session.Steel, session.Document.Code);
        const auto found = std::find(items.begin() + 1, items.end(), *command.Steel);
        if (found == items.end())
            return Fail(err, model::Format(Txt(65699), {*command.Steel}), kExitUsage);
        (void)session::cbSteelChange(session, static_cast<int>(found - items.begin()), messages);
    }
    // The option is the program's for this run only.
    session.Options.SelectionInFileOrder = command.FileOrder;
    state::NoticeStreamBox notices(err);
    const session::SelectionOutcome outcome = session::btNeedProfilClick(session, messages, notices);
    if (!outcome.Error.empty())
        err << TerminalSafe(outcome.Error) << '\n';
    if (command.SelectionJson) {
        out << SelectionJson(session) << '\n';
        if (analysed() != kExitOk)
            return kExitAnalysisFailed;
        return outcome.ChosenIndex ? kExitOk : kExitNoProfile;
    }
    const model::TS& section = session.Document.Section;
    if (outcome.ChosenIndex)
        out << TerminalSafe(model::Format(Txt(65685), {section.Name, section.SortName})) << "\n\n";
    out << ReportText(session.Report);
    if (analysed() != kExitOk)
        return kExitAnalysisFailed;
    return outcome.ChosenIndex ? kExitOk : kExitNoProfile;
}

} // namespace

bool IsBatchCommand(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (arg.rfind("--", 0) == 0)
            return true;
    return false;
}

bool IsDrawingCommand(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(), IsExportAction);
}

int RunBatch(const std::vector<std::string>& args, const BatchEnvironment& environment,
             std::ostream& out, std::ostream& err)
{
    std::string problem;
    const std::optional<Command> command = Parse(args, problem);
    const std::string program = environment.ProgramFile.stem().string();
    if (!command) {
        err << "kolvar: " << TerminalSafe(problem) << "\n\n" << UsageText(program);
        return kExitUsage;
    }
    if (command->Action == "--help") {
        out << UsageText(program);
        return kExitOk;
    }
    if (command->Action == "--version") {
        out << VersionText();
        return kExitOk;
    }
    // Whatever escapes loading, the analysis or the report is told, not an abort.
    try {
        return RunTask(*command, environment, out, err);
    } catch (const std::exception& error) {
        return Fail(err, error.what(), kExitAnalysisFailed);
    }
}

} // namespace kolvar::app
