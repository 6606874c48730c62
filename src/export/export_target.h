#pragma once

#include <filesystem>
#include <string>

namespace kolvar::exports {

// What an export writes into one file.
enum class DocumentKind { Html, Docx, Pdf, Jpeg, Png };

// Empty when an export may write `target` as a document of `kind`; else why not, worded for the
// user. An export never replaces the task file (`taskFile`, by any name: a link or another hard
// link of it), nor an existing file that is no such document (a task, a catalog, a settings
// file): a mistyped output must not destroy data. An empty file, or one that does not exist,
// may be written; what the system refuses is left to the writer.
std::string ExportTargetProblem(const std::filesystem::path& target, DocumentKind kind,
                                const std::string& taskFile);

} // namespace kolvar::exports
