#pragma once

#include <string>

namespace kolvar::state {

// The program-wide values that every part reads; one instance, owned by the main window
// (or by a batch run), filled at start-up.
struct ProgramState {
    std::string AppName;    // product name from the version information
    std::string AppVersion; // file version
    std::string AppDir;     // folder of the running program, with a trailing separator
    std::string LastData;   // start folder of the task-file dialogs
    std::string LastResult; // start folder of the export dialogs
    int Lang = 0;           // language identifier (1049 Russian, 1033 English); 0 = not read
    std::string IsShowHint = "true";
    std::string DataFileName = "none"; // full path of the task file, or "none"
    bool IsDataChanged = false;
    bool IsSectionOk = false;
    bool IsFirstLangApply = true;
    // The three title lines printed in reports and exports.
    std::string ProjectName;
    std::string ObjectName;
    std::string StructureName;

    // The initial values: folders set to `appDir`, titles from their numbered texts.
    static ProgramState Initial(std::string appDir);
};

// 0 stands for "not read yet" and means Russian.
int EffectiveLanguage(int lang);

} // namespace kolvar::state
