#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace kolvar::session {
struct Session;
}

namespace kolvar::exports {

// An export of the command line: "--html", "--docx", "--pdf" or "--png" of a loaded task,
// drawn on Qt's offscreen platform when no application runs yet. Returns the batch exit
// code (0 written, 1 not written); problems go to `err`.
int RunExportCommand(const std::string& action, const session::Session& session,
                     const std::filesystem::path& output, std::ostream& err);

} // namespace kolvar::exports
