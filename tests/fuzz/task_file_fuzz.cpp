// The task file reader with the analysis and report it starts.
#include "session/session.h"
#include "fuzz_file.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a path, so the input is written to a temporary file first and removed
    // afterwards, with removal errors ignored. The application name and version come from the
    // version strings, and all messages go to recording panes.
    const std::filesystem::path file = kolvar::fuzz::WriteInput("task.kolvar", data, size);
    kolvar::session::Session session;
    session.State.AppName = kolvar::model::GetVersionString("ProductName");
    session.State.AppVersion = kolvar::model::GetVersionString("FileVersion");
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::session::LoadDataFile(session, file, messages);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}
