#pragma once

#include "export/docx_document.h"
#include "export/html_export.h"

#include <filesystem>

namespace kolvar::exports {

// The monospaced font of the report text, so its columns stay aligned.
inline constexpr const char* kReportFont = "Courier New";

// Types the results into a new document: the task line bold 14 pt, each figure title bold
// 12 pt with its picture under it, the report heading, the report regular 10 pt monospaced,
// the footer 8 pt. A picture that cannot be drawn ends the figures with a console message
// (what was typed stays); one that cannot be encoded is named on the console and left out.
// `target` names the document in those messages.
void TypeWordDocument(DocxDocument& document, const ExportSource& source, const std::string& target,
                      state::Messages& messages);

// Builds the document and writes it to `file` through a temporary name; false with `error`
// set when the file cannot be written (an older file stays as it was).
bool WriteWordExport(const ExportSource& source, const std::filesystem::path& file,
                     state::Messages& messages, std::string& error);

} // namespace kolvar::exports
