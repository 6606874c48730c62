#pragma once

#include "model/task_document.h"
#include "model/text_fields.h"
#include "state/program_options.h"
#include "state/program_state.h"
#include "state/messages.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kolvar::storage {

// The settings file: the program's file name with the extension ".ini", only the name in
// lower case. It lies beside the program when that folder is writable, else in
// $XDG_CONFIG_HOME/kolvar/ (or ~/.config/kolvar/), which is created when missing.
std::filesystem::path SettingsPath(const std::filesystem::path& programFile);

// Reads the settings file at start-up into the session, writing its progress to the
// console. A missing, foreign or unreadable file stops the reading at the first fault:
// what was read before stays, the defaults of SetDefaultOptions are applied, the file is
// deleted and the fault is told in bold red. Never throws for a bad file.
void ReadSettings(state::ProgramState& state, state::ProgramOptions& options,
                  model::TaskDocument& document, const std::filesystem::path& path,
                  state::Messages& messages);

// Writes the settings file on closing, through a temporary file in the same folder renamed
// over the old one, so a failed write leaves the old file as it was. "Lang" is the language
// selected in the language list, or the session's when none is selected. Throws
// kolvar::Error naming the file when it cannot be written.
void WriteSettings(const state::ProgramState& state, const state::ProgramOptions& options,
                   const model::TaskDocument& document, const std::filesystem::path& path,
                   std::optional<int> selectedLanguage);

// The program options back to their defaults: units kN and m (the load, support and hinge
// texts are rewritten into them, so the girder stays the same), number format "%1.2f", Ry by
// the flange,
// picture settings, step along the girder and the fibre side of the moment diagram. The
// task's FSgn, γc, deflection limit, E, the language, the tips flag, the window bounds and
// the folders are left alone. The caller refills the options grid.
void SetDefaultOptions(model::TaskDocument& document, state::ProgramOptions& options);

// A whole number of the settings file or the options grid (see model/text_fields.h).
using model::WholeNumber;

} // namespace kolvar::storage
