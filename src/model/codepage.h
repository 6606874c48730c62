#pragma once

#include <string>
#include <string_view>

namespace kolvar::model {

// Conversions at the boundary of files kept in the Windows Cyrillic code page (1251), by our
// own table.
// Inside the program every text is UTF-8.

// Throws kolvar::Error when the text has a character that code page 1251 cannot hold
// (or is not valid UTF-8); nothing is dropped or replaced silently.
std::string Utf8ToCp1251(std::string_view utf8);
// Throws kolvar::Error for the one byte value that code page 1251 leaves undefined.
std::string Cp1251ToUtf8(std::string_view cp1251);

// The same for any single-byte code page: 1251 by the table above, any other through the
// C library's iconv ("CP1252", …).
std::string ToCodePage(std::string_view utf8, int codePage);
std::string FromCodePage(std::string_view bytes, int codePage);

} // namespace kolvar::model
