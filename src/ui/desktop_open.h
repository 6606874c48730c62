#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>

namespace kolvar::ui {

// Opens a file with the desktop's program for its type (xdg-open) without waiting for it.
// When there is none (no xdg-open, or it finds no program: a non-zero exit), `failed` is
// called later on the event loop with the last line of xdg-open's own words, if any. The opener is a child
// of `owner` and is reaped when it ends, so no zombie process stays behind.
void OpenWithDesktop(const std::filesystem::path& file, QObject& owner,
                     std::function<void(const std::string& why)> failed);

} // namespace kolvar::ui
