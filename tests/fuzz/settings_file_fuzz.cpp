// The settings file reader (it deletes a file it cannot read, so each input is a new file).
#include "session/session.h"
#include "fuzz_file.h"
#include "state/recording.h"
#include "storage/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kolvar::fuzz::WriteInput("kolvar.ini", data, size);
    kolvar::session::Session session;
    session.State = kolvar::state::ProgramState::Initial("/opt/kolvar/");
    session.State.AppName = "Kolvar";
    session.State.AppVersion = "0.1.0.0";
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::storage::ReadSettings(session, file, messages);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}
