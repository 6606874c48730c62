#include "storage/settings_file.h"

#include "model/codepage.h"
#include "model/error.h"
#include "localisation/file_fault_text.h"
#include "model/texts.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/number_text.h"
#include "model/sorted_text_list.h"
#include "model/units.h"
#include "storage/program_options.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace kolvar::storage {

namespace {

using model::Txt;

constexpr const char* kCRLF = "\r\n";

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// $XDG_CONFIG_HOME when it is an absolute path (as the convention asks), else ~/.config.
std::filesystem::path ConfigFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config";
    return {};
}

// The file as a list of lines, decoded from code page 1251.
std::vector<std::string> LoadLines(const std::filesystem::path& path)
{
    const model::FileRead read = model::ReadInputFile(path);
    if (!read.Bytes)
        throw Error("Cannot read \"" + path.string() + "\": " + localisation::ReadFaultText(read) + ".");
    std::vector<std::string> lines = state::SplitPaneLines(model::Cp1251ToUtf8(*read.Bytes));
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // after the last line end
    return lines;
}

// The value of the first line "name=value" whose name is `key` in any letter case: the
// text after the first "="; empty when no line has that name.
std::string ValueOf(const std::vector<std::string>& lines, std::string_view key)
{
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        if (eq != std::string::npos &&
            model::CompareTextIgnoreCase(std::string_view(line).substr(0, eq), key) == 0)
            return line.substr(eq + 1);
    }
    return {};
}

// Reads the keys in the order of the file layout, storing each value as soon as it is
// read, so that a fault leaves the earlier keys read and the later ones untouched.
void ReadKeys(state::ProgramState& state, state::ProgramOptions& options,
              model::TaskDocument& document, const std::vector<std::string>& lines)
{
    const auto text = [&](std::string_view key) { return ValueOf(lines, key); };
    const auto whole = [&](std::string_view key) { return WholeNumber(ValueOf(lines, key)); };

    if (text("Version") != state.AppVersion)
        throw Error("Wrong INI-file version.");
    options.Bounds.Left = whole("Left");
    options.Bounds.Top = whole("Top");
    options.Bounds.Width = whole("Width");
    options.Bounds.Height = whole("Height");
    // Taken unchanged: an fmt that cannot format a real fails in Format with kolvar::Error,
    // which the report and every command catch, and picking a precision replaces it.
    document.Units.fmt = text("fmt");
    options.StepZShow = whole("StepZShow");
    options.BMPWidth = whole("BMPWidth");
    options.JPGCompQ = whole("JPGCompQ");
    options.IsEpColor = text("IsEpColor");
    state.LastData = text("LastData");
    state.LastResult = text("LastResult");
    // The list is empty while start-up reads this, so the names are set without rewriting.
    const std::string force = text("edS.txt");
    if (!model::IsForceUnitName(force))
        throw Error(model::Format(Txt(65743), {force}));
    document.Units.ForceUnit = model::ForceUnitNamed(force);
    const std::string length = text("edL.txt");
    if (!model::IsLengthUnitName(length))
        throw Error(model::Format(Txt(65743), {length}));
    document.Units.LengthUnit = model::LengthUnitNamed(length);
    document.FSgn = whole("FSgn");
    // Either decimal separator: a file moves between machines with other regional settings.
    document.gC = model::TextToFixed(text("gC"));
    document.Progib = whole("Progib");
    document.E = whole("E");
    const int lang = whole("Lang");
    if (lang < 0)
        throw Error(Txt(65660));
    state.Lang = lang;
    state.IsShowHint = text("IsShowHint");
    // Written from this version on: a file without it keeps the rule by the flange.
    if (const std::string rule = text("RyBy"); !rule.empty()) {
        const auto read = model::RyThicknessOfWord(rule);
        if (!read)
            throw Error(model::Format(Txt(65768), {rule}));
        document.RyBy = *read;
    }
    // Written from this version on: a file without them keeps both off.
    options.SelectionInFileOrder = text("SelectionInFileOrder") == "true";
    options.ReportTrail = text("ReportTrail") == "true";
    // Written from this version on: the code of new tasks, SNiP without it.
    if (const std::string code = text("Code"); !code.empty()) {
        const auto read = model::DesignCodeOfWord(code);
        if (!read)
            throw Error(model::Format(Txt(65838), {code}));
        options.DefaultCode = *read;
    }
}

std::string SettingsText(const state::ProgramState& state, const state::ProgramOptions& options,
                         const model::TaskDocument& document, int lang)
{
    const auto number = [](int n) { return std::to_string(n); };

    std::string text = model::Utf8ToCp1251(state.AppName + kCRLF + "INI-file" + kCRLF +
                                           "Do not modify!" + kCRLF + "Руками не править!" +
                                           kCRLF + "Nigcht fershteien!" + kCRLF + kCRLF);
    const std::pair<const char*, std::string> keys[] = {
        {"Version", state.AppVersion},
        {"Left", number(options.Bounds.Left)},
        {"Top", number(options.Bounds.Top)},
        {"Width", number(options.Bounds.Width)},
        {"Height", number(options.Bounds.Height)},
        {"fmt", document.Units.fmt},
        {"StepZShow", number(options.StepZShow)},
        {"BMPWidth", number(options.BMPWidth)},
        {"JPGCompQ", number(options.JPGCompQ)},
        {"IsEpColor", options.IsEpColor},
        {"LastData", state.LastData},
        {"LastResult", state.LastResult},
        {"edS.txt", document.Units.ForceUnit.Name},
        {"edL.txt", document.Units.LengthUnit.Name},
        {"FSgn", number(document.FSgn)},
        {"gC", model::FormatGeneral(document.gC.ToReal())},
        {"Progib", number(document.Progib)},
        {"E", number(document.E)},
        {"Lang", number(lang)},
        {"IsShowHint", state.IsShowHint},
        {"RyBy", model::RyThicknessWord(document.RyBy)},
        {"SelectionInFileOrder", options.SelectionInFileOrder ? "true" : "false"},
        {"ReportTrail", options.ReportTrail ? "true" : "false"},
        {"Code", model::DesignCodeWord(options.DefaultCode)},
    };
    for (const auto& [key, value] : keys) {
        // A value that a line cannot carry (a line end, or a folder name with letters that
        // code page 1251 lacks) is left out like an empty one: it reads back empty.
        if (value.empty() || value.find_first_of("\r\n") != std::string::npos)
            continue;
        try {
            text += model::Utf8ToCp1251(key + ("=" + value)) + kCRLF;
        } catch (const Error&) {
        }
    }
    return text;
}

} // namespace

std::filesystem::path SettingsPath(const std::filesystem::path& programFile)
{
    std::filesystem::path name = programFile.filename();
    name.replace_extension(".ini");
    // Only the name: lower-casing the folders could name another folder on this system.
    name = model::AsciiLower(name.string());

    const std::filesystem::path folder = programFile.parent_path();
    if (IsWritableFolder(folder.empty() ? std::filesystem::path(".") : folder))
        return folder / name;
    const std::filesystem::path config = ConfigFolder();
    if (config.empty())
        return folder / name; // nowhere better: writing will say why it failed
    std::error_code ignored;
    std::filesystem::create_directories(config / "kolvar", ignored);
    return config / "kolvar" / name;
}

void ReadSettings(state::ProgramState& state, state::ProgramOptions& options,
                  model::TaskDocument& document, const std::filesystem::path& path,
                  state::Messages& messages)
{
    using state::TextStyle;
    try {
        if (!std::filesystem::exists(path))
            throw Error("- INI-file not found \"" + path.string() + "\".");
        messages.ConS("Reading INI-file...", TextStyle::Bold);
        ReadKeys(state, options, document, LoadLines(path));
        messages.ConS("OK. INI-file read.", TextStyle::Bold);
    } catch (const std::exception& error) {
        SetDefaultOptions(document, options);
        // Only a file (or a link) is deleted: a folder, FIFO or device in its place stays.
        std::error_code ignored;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, ignored).type();
        if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
            std::filesystem::remove(path, ignored);
        messages.ConS("Error reading INI-file " + path.string() + kCRLF + error.what() + kCRLF +
                          "INI-file deleted. ",
                      TextStyle::Bold, state::clRed);
    }
}

void WriteSettings(const state::ProgramState& state, const state::ProgramOptions& options,
                   const model::TaskDocument& document, const std::filesystem::path& path,
                   std::optional<int> selectedLanguage)
{
    const std::string failure = "Cannot write the settings file \"" + path.string() + "\".";
    std::string bytes;
    try {
        bytes = SettingsText(state, options, document, selectedLanguage.value_or(state.Lang));
    } catch (const Error& error) {
        throw Error(failure + " " + error.what());
    }
    model::WriteFileReplacing(path, bytes, failure);
}

void SetDefaultOptions(model::TaskDocument& document, state::ProgramOptions& options)
{
    ResetUnits(document);
    document.Units.fmt = "%1.2f";
    document.RyBy = model::RyThickness::Flange;
    options.BMPWidth = 800;
    options.JPGCompQ = 80;
    options.StepZShow = 100;
    options.IsEpColor = "true";
    options.FibreSign = -1;
    options.SelectionInFileOrder = false;
    options.ReportTrail = false;
    options.DefaultCode = model::DesignCode::Snip;
}

} // namespace kolvar::storage
