#pragma once

#include <string>
#include <string_view>

namespace kolvar::localisation {

// Language files keep their texts as UTF-16LE; the program keeps UTF-8.

// An odd last byte is dropped; an unpaired surrogate becomes U+FFFD, as a file may hold anything.
std::string Utf16LeToUtf8(std::string_view bytes);
// Throws kolvar::Error for text that is not valid UTF-8: the writer must not ship garbage.
std::string Utf8ToUtf16Le(std::string_view utf8);

} // namespace kolvar::localisation
