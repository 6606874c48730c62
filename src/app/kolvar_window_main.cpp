// The part of kolvar that needs Qt: the window and the exports that draw. kolvar runs it in
// its own process; it takes the name and the folder of kolvar, whose files it reads.
#include "app/batch.h"
#include "app/program_file.h"
#include "export/export_batch.h"
#include "ui/gui_main.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    kolvar::app::BatchEnvironment environment{kolvar::app::ProgramFile(argv[0]).parent_path() / "kolvar",
                                              kolvar::exports::RunExportCommand};
    if (kolvar::app::IsBatchCommand(args))
        return kolvar::app::RunBatch(args, environment, std::cout, std::cerr);
    return kolvar::ui::RunWindowedProgram(argc, argv, environment.ProgramFile, args);
}
