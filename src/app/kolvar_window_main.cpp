// The part of kolvar that needs Qt: the window and the exports that draw. kolvar runs it in
// its own process; it takes the name and the folder of kolvar, whose files it reads.
#include "app/batch.h"
#include "app/program_file.h"
#include "export/export_batch.h"
#include "model/texts.h"
#include "ui/gui_main.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<std::filesystem::path> programFile = kolvar::app::ProgramFile(argv[0]);
    if (!programFile) {
        std::cerr << "kolvar: " << kolvar::model::Txt(65749) << '\n';
        return kolvar::app::kExitFileError;
    }
    kolvar::app::BatchEnvironment environment{programFile->parent_path() / "kolvar",
                                              kolvar::exports::RunExportCommand};
    if (kolvar::app::IsBatchCommand(args))
        return kolvar::app::RunBatch(args, environment, std::cout, std::cerr);
    return kolvar::ui::RunWindowedProgram(argc, argv, environment.ProgramFile, args);
}
