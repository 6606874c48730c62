#include "catalog_editor/command_line.h"

#include "model/version.h"

#include <ostream>

namespace kolvar::profilnik {

Command ParseCommandLine(const std::vector<std::string>& args)
{
    Command command;
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) != 0)
            continue;
        if ((arg == "--help" || arg == "--version") && args.size() == 1)
            command.What = arg == "--help" ? Command::Action::Help : Command::Action::Version;
        else if (arg == "--help" || arg == "--version")
            return {Command::Action::Wrong, arg + " не сочетается с другими параметрами"};
        else
            return {Command::Action::Wrong, "неизвестный параметр " + arg};
    }
    return command;
}

std::string UsageText(const std::string& programName)
{
    const std::string& p = programName;
    return "Usage: " + p + " [FILE]\n"
           "Edit a profile catalog (.srt) of Kolvar: its Russian and English names and one\n"
           "row per profile (name, q kg/m, Jx cm4, Wx cm3, Sx cm3, web thickness mm).\n"
           "\n"
           "The window opens with the catalog FILE when one is given, else with a new one.\n"
           "\n"
           "      --help       display this help and exit\n"
           "      --version    output version information and exit\n"
           "\n"
           "The file dialogs start in the program's folder, or, when its Sortament/ cannot\n"
           "be written (an installed program), in $XDG_DATA_HOME/kolvar/Sortament/\n"
           "(default ~/.local/share/kolvar/Sortament/), where Kolvar finds the catalogs too.\n"
           "\n"
           "Exit status:\n"
           " 0  done\n"
           " 2  wrong command line (unknown option or more than one file)\n";
}

std::string VersionText()
{
    return std::string("Profilnik - ") + kProfilnikVersion + " (Kolvar " +
           model::GetVersionString("FileVersion") + ")\n";
}

Answer AnswerWithoutWindow(const std::vector<std::string>& args, const std::string& programName,
                           std::ostream& out, std::ostream& err)
{
    const Command command = ParseCommandLine(args);
    switch (command.What) {
    case Command::Action::Window:
        return {};
    case Command::Action::Help:
        out << UsageText(programName);
        return {true, kExitOk};
    case Command::Action::Version:
        out << VersionText();
        return {true, kExitOk};
    case Command::Action::Wrong:
        err << programName << ": " << command.Problem << "\n\n" << UsageText(programName);
        return {true, kExitUsage};
    }
    return {};
}

} // namespace kolvar::profilnik
