#pragma once

#include "lang_source.h"

#include <string>
#include <vector>

namespace kolvar::lcfbuild {

struct RcData {
    std::string name; // ASCII
    std::string data;
};

// A minimal PE32 image that holds nothing but these RCDATA resources, in one section.
std::string WriteResourceModule(std::vector<RcData> resources);

struct LcfOptions {
    bool oldHeader = false;      // "LCHEADER" without code pages instead of "LCHEADE2"
    bool shiftTextSlots = false; // header flag bit 0: text slot 0 stays empty
};

// The language file of a translation source: the header, a text table per numbered text
// (built-in languages take the program's wording) and a property table per window class.
// Throws kolvar::Error for what the format cannot hold.
std::string WriteLcf(const LangSource& source, const LcfOptions& options = {});

} // namespace kolvar::lcfbuild
