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
           "  " + programName + " --version    show the product name and version\n";
}

} // namespace kolvar::app
