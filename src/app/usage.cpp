#include "app/usage.h"

#include "model/version.h"

namespace kolvar::app {

std::string UsageText(const std::string& programName)
{
    const std::string& p = programName;
    return "Usage: " + p + " [FILE]\n"
           "  or:  " + p + " --report FILE [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --json FILE [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --select FILE [--json] [--catalog NAME] [--steel GRADE] [--file-order]\n"
           "                 [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --html FILE OUT.htm [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --docx FILE OUT.docx [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --pdf FILE OUT.pdf [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "  or:  " + p + " --png FILE FOLDER [--ry-by RULE] [--code CODE] [--lang ID]\n"
           "Static analysis of a multi-span steel girder and check of its rolled section.\n"
           "\n"
           "Without options the window opens, with the task FILE (.kolvar) when one is given.\n"
           "The options below run without a display and print to standard output.\n"
           "\n"
           "      --report FILE    run the analysis of the task FILE and print the report\n"
           "      --json FILE      print the analysis result of FILE as JSON\n"
           "                         (mm, kN, kN*m, MPa)\n"
           "      --select FILE    pick the lightest passing profile of the catalog and\n"
           "                         print it with the report; with --json print the\n"
           "                         checks and every profile tried as JSON instead\n"
           "      --catalog NAME   with --select: the catalog to pick from, by the name the\n"
           "                         program lists (default: the one saved with the task,\n"
           "                         else the first one)\n"
           "      --steel GRADE    with --select: the steel grade, C235 ... C375\n"
           "                         (C245 ... C390 under sp16)\n"
           "                         (default: the grade saved with the task, else C235)\n"
           "      --file-order     with --select: try the profiles in the order of the\n"
           "                         catalog file, not by increasing mass\n"
           "      --ry-by RULE     take Ry by the thickness of the flange (RULE flange, the\n"
           "                         default) or, as earlier versions did, of the web (web)\n"
           "      --code CODE      check the section by SNiP II-23-81* (CODE snip) or by\n"
           "                         SP 16.13330.2017 (sp16); default: the task's own\n"
           "      --html FILE OUT  save the results of FILE as the page OUT with its pictures\n"
           "                         in OUT's name with the extension .files\n"
           "      --docx FILE OUT  save the results of FILE as a word-processor document\n"
           "      --pdf FILE OUT   save the results of FILE as a PDF document\n"
           "      --png FILE DIR   save the scheme and the seven diagrams of FILE as PNG\n"
           "                         pictures into DIR (width: \"BMPWidth\" of the settings)\n"
           "      --lang ID        the language of this run: 1049 Russian, 1033 English\n"
           "                         (default: \"Lang\" of the settings file)\n"
           "      --help           display this help and exit\n"
           "      --version        output version information and exit\n"
           "\n"
           "Numbers follow the decimal separator of the locale (LC_NUMERIC). Catalogs are\n"
           "read from Sortament/ in the program's folder and from\n"
           "$XDG_DATA_HOME/kolvar/Sortament/ (default ~/.local/share/kolvar/Sortament/),\n"
           "where a file replaces the shipped one of the same name.\n"
           "\n"
           "Exit status:\n"
           " 0  done\n"
           " 1  the task file is missing, unreadable or refused, or an export\n"
           "      cannot be written\n"
           " 2  wrong command line (unknown option, catalog or grade)\n"
           " 3  no profile of the catalog passes\n"
           " 4  the analysis failed (a mechanism, an arithmetic error; the output tells which)\n";
}

std::string VersionText()
{
    return model::GetVersionString("ProductName") + " - " +
           model::GetVersionString("FileVersion") + "\n";
}

} // namespace kolvar::app
