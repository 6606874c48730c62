#pragma once

#include "model/scheme.h"

#include <string>
#include <vector>

namespace kolvar::design {

// The profiles of one catalog, in file order; their SortName stays empty.
using TSort = std::vector<model::TS>;

// One loaded catalog: the name shown to the user and its profiles.
struct TAllSort {
    std::string Name;
    TSort Sort;
    bool operator==(const TAllSort&) const = default;
};

// All loaded catalogs; index i is item i of the catalog list.
using aTAllSort = std::vector<TAllSort>;

} // namespace kolvar::design
