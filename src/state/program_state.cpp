#include "state/program_state.h"

#include "model/texts.h"

namespace kolvar::state {

// Builds the starting program state, with every folder at the application directory, and maps a
// language of 0 to 1049.
ProgramState ProgramState::Initial(std::string appDir)
{
    using model::Txt;
    ProgramState s;
    s.AppDir = std::move(appDir);
    s.LastData = s.AppDir;
    s.LastResult = s.AppDir;
    s.ProjectName = Txt(65082);
    s.ObjectName = Txt(65083);
    s.StructureName = Txt(65084);
    return s;
}

int EffectiveLanguage(int lang)
{
    return lang == 0 ? 1049 : lang;
}

} // namespace kolvar::state
