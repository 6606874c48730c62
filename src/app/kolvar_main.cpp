#include "app/batch.h"
#include "app/program_file.h"
#include "app/usage.h"
#include "model/texts.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<std::filesystem::path> programFile = kolvar::app::ProgramFile(argv[0]);
    if (!programFile) {
        std::cerr << "kolvar: " << kolvar::model::Txt(65749) << '\n';
        return kolvar::app::kExitFileError;
    }
    const kolvar::app::BatchEnvironment environment{*programFile, {}};
    if (kolvar::app::IsBatchCommand(args) && !kolvar::app::IsDrawingCommand(args)) {
        // A batch run is short: memory it frees is kept for its next allocations instead of
        // going back to the system and being faulted in afresh (a tenth of the page faults of
        // the largest girder).
        ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return kolvar::app::RunBatch(args, environment, std::cout, std::cerr);
    }
#ifdef KOLVAR_WINDOW_PROGRAM
    // The window and the drawing exports: the program beside this one takes over this process.
    const std::string window = (environment.ProgramFile.parent_path() / KOLVAR_WINDOW_PROGRAM).string();
    ::execv(window.c_str(), argv);
    std::cerr << "kolvar: " << window << ": " << std::strerror(errno) << '\n';
    return kolvar::app::kExitUsage;
#else
    // Built without windows, the program explains its batch commands.
    if (!args.empty())
        return kolvar::app::RunBatch(args, environment, std::cout, std::cerr);
    std::cout << kolvar::app::UsageText(environment.ProgramFile.stem().string());
    return kolvar::app::kExitOk;
#endif
}
