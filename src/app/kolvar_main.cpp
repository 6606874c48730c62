#include "app/batch.h"
#include "app/usage.h"

#ifdef KOLVAR_WITH_WINDOWS
#include "export/export_batch.h"
#include "ui/gui_main.h"
#endif

#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The running program's own file, with every link resolved: its folder holds what the
// program reads beside it, also when it was started through a link on the PATH.
std::filesystem::path ProgramFile(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(argv0, ec);
    return ec ? std::filesystem::absolute(argv0) : resolved;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    kolvar::app::BatchEnvironment environment{ProgramFile(argv[0]), {}};
#ifdef KOLVAR_WITH_WINDOWS
    environment.Export = kolvar::exports::RunExportCommand;
#endif
    if (kolvar::app::IsBatchCommand(args))
        return kolvar::app::RunBatch(args, environment, std::cout, std::cerr);
#ifdef KOLVAR_WITH_WINDOWS
    return kolvar::ui::RunWindowedProgram(argc, argv, environment.ProgramFile, args);
#else
    // Built without windows, the program explains its batch commands.
    (args.empty() ? std::cout : std::cerr) << kolvar::app::UsageText(environment.ProgramFile.stem().string());
    return args.empty() ? kolvar::app::kExitOk : kolvar::app::kExitUsage;
#endif
}
