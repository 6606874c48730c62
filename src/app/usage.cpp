#include "app/usage.h"

#include "model/version.h"

namespace kolvar::app {

std::string UsageText(const std::string& programName)
{
    const std::string version = model::GetVersionString("FileVersion", "kolvar");
    return "Kolvar " + version +
           " - static analysis of a multi-span steel girder and check of its rolled section\n"
           "\n"
           "Usage:\n"
           "  " + programName + "              show this text\n"
           "  " + programName + " --help       show this text\n"
           "  " + programName + " --version    show the product name and version\n"
           "  " + programName + " --report FILE\n"
           "                     open the task file, run the analysis and print the report\n"
           "  " + programName + " --json FILE  print the analysis result as JSON (mm, kN, kN*m, MPa)\n"
           "  " + programName + " --select FILE [--catalog NAME] [--steel GRADE]\n"
           "                     pick the lightest passing profile of the catalog and print\n"
           "                     it with the report (grades C235 ... C375, default C235)\n"
           "  --lang ID          with the commands above: the language of this run (1049\n"
           "                     Russian, 1033 English); default: \"Lang\" of the settings file\n"
           "\n"
           "Numbers follow the decimal separator of the locale (LC_NUMERIC). Exit codes: 0 done,\n"
           "1 task file missing or unreadable, 2 wrong command line, 3 no profile passes,\n"
           "4 the analysis failed (a mechanism, an arithmetic error; the output tells which).\n";
}

} // namespace kolvar::app
