#pragma once

#include "model/file_io.h"

#include <cstdint>
#include <string>

namespace kolvar::localisation {

// Why a file could not be read, in the active language: the system's words, or that it is no
// regular file, or larger than `maxBytes`. Empty when the read succeeded.
std::string ReadFaultText(const model::FileRead& read,
                          std::uintmax_t maxBytes = model::kMaxInputFileBytes);

} // namespace kolvar::localisation
