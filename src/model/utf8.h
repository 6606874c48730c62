#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolvar::model {

// Strict UTF-8 as the standard defines it: no overlong forms, no surrogates (U+D800..U+DFFF),
// nothing above U+10FFFF; the non-characters U+FFFE and U+FFFF are refused as well, since
// no text of ours holds them and XML forbids them.

// The length of the well-formed sequence at the start of `bytes`, 0 when there is none;
// `code` receives its code point.
std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& code);

// The length of the longest well-formed beginning of `bytes`: bytes.size() when all of it is.
std::size_t ValidUtf8Prefix(std::string_view bytes);

inline bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Prefix(bytes) == bytes.size(); }

// `text` as XML 1.0 allows it in character data and attribute values: an ill-formed UTF-8
// sequence becomes U+FFFD, a control character other than tab, line feed and carriage
// return is dropped. Markup characters are left to the caller's escaping.
std::string XmlSafeText(std::string_view text);

} // namespace kolvar::model
