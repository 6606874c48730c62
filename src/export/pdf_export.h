#pragma once

#include "export/html_export.h"

#include <filesystem>
#include <string>

namespace kolvar::exports {

// The results as an A4 PDF: the task line, each figure under its title drawn as vector
// graphics (a figure never split over a page break), the report in a monospaced font, and
// the page number in every footer. The bytes; empty with `error` set on failure.
std::string PdfBytes(const ExportSource& source, std::string& error);

// Writes the PDF through a temporary name; false with `error` set on failure.
bool WritePdfExport(const ExportSource& source, const std::filesystem::path& file, std::string& error);

} // namespace kolvar::exports
