#pragma once

#include <cstddef>
#include <cstdint>

// Sizes that no real girder reaches. Files are untrusted: a few bytes can ask for millions of
// supports or loads, so the readers, the editing commands and the analysis all refuse more.
namespace kolvar::model {

// Intermediate supports and hinges together: the equation system has 4 + this many unknowns.
inline constexpr int kMaxSupportsAndHinges = 1000;
// Load rows of a task (the self weight comes on top).
inline constexpr int kMaxLoads = 10000;
// Task, settings and catalog files larger than this are not read.
inline constexpr std::uintmax_t kMaxInputFileBytes = 16 * 1024 * 1024;
// A line of a task, catalog or tips file: a title is one line of a report, a profile name one
// cell. Longer lines are refused (they would only cost minutes of layout and gigabytes).
inline constexpr std::size_t kMaxTextLineBytes = 4096;
// The lists of support and hinge coordinates are the only lines that grow with the girder:
// every one of the intermediate points fits, with room for long decimal forms.
inline constexpr std::size_t kMaxListLineBytes = kMaxSupportsAndHinges * 40;

} // namespace kolvar::model
