#pragma once

#include "model/task_document.h"

#include <optional>
#include <string>
#include <vector>

// The lines "Key=Value" that a task file carries after the section lines. Files of the first
// version end with the section; a reader of that version stops there, so the lines cost it
// nothing. Keys are ASCII; a key this version does not know is kept and written back.
namespace kolvar::storage {

// What the named lines hold beyond the task document: the steel and the catalog row, which
// live in the session. Absent when the file has no such line.
struct TaskFileSettings {
    std::optional<std::string> Steel;   // the grade's built-in name, e.g. "C345"
    std::optional<long double> UserRy;  // the user-value field of Ry, MPa
    std::optional<std::string> Catalog; // the catalog's name as the list shows it
    std::optional<std::string> Profile; // the profile's name in that catalog
    bool HasSectionGeometry = false;    // a SectionGeometry line was read
    bool operator==(const TaskFileSettings&) const = default;
};

// The lines in the order they are written: Steel, UserRy, RyBy, Code, Plastic, Deflection,
// Catalog, Profile,
// SectionGeometry (the section's numbers after the five, in the catalog's column order,
// ";" between them, "." as decimal point, empty where unknown), then the kept lines.
std::vector<std::string> NamedLines(const model::TaskDocument& document, const TaskFileSettings& settings);

// Reads one line into the document or the settings. Throws kolvar::Error for a line that is
// not "Key=Value" with an ASCII key, or a known key whose value does not read.
void ReadNamedLine(const std::string& line, model::TaskDocument& document, TaskFileSettings& settings);

} // namespace kolvar::storage
