#pragma once

#include <stdexcept>
#include <string>

namespace kolvar {

// A failure of a core routine. The message is the text the user reads, so it is
// already worded for the console or a message box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kolvar
