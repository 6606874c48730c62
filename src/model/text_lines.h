#pragma once

#include "model/limits.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace kolvar::model {

// The number (from 1) of the first line of `bytes` with more than `maxBytes` bytes, its line
// end not counted; 0 when there is none. A line ends at CR LF, LF or CR.
int FirstLongLine(std::string_view bytes, std::size_t maxBytes = kMaxTextLineBytes);
// The same, with the lines numbered in `listLines` allowed up to `listMaxBytes`.
int FirstLongLine(std::string_view bytes, std::size_t maxBytes, std::initializer_list<int> listLines,
                  std::size_t listMaxBytes);

} // namespace kolvar::model
