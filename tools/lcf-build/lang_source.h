#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::lcfbuild {

// The translation source (data/lang/*.lang) as read: its line format is described at the top
// of data/lang/kolvar.lang.

struct SourceLanguage {
    std::int32_t id;
    std::int32_t codePage;
    bool builtin; // its numbered texts are the program's built-in wording
};

using Wordings = std::map<std::int32_t, std::string>; // language identifier → UTF-8 text

struct SourceEntry {
    std::string target; // "Component-Property.Path", ASCII
    Wordings values;
};

struct SourceWindow {
    std::string className; // upper case
    std::vector<SourceEntry> entries;
};

struct LangSource {
    std::vector<SourceLanguage> languages;
    std::map<int, Wordings> texts;
    std::vector<SourceWindow> windows;
};

// Throws kolvar::Error "line N: why" at the first fault; a numbered text whose translation
// takes other format arguments than its built-in wording is a fault of its line.
LangSource ParseLangSource(std::string_view text);
// The same for a file; the message names the file.
LangSource ReadLangSource(const std::filesystem::path& file);

} // namespace kolvar::lcfbuild
