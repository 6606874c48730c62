#pragma once

#include <string>

namespace kolvar::model {

// What the quantity converter converts: the item order of its mode list.
enum class QuantityKind { Force = 0, Length = 1, ForcePerLength = 2, ForceTimesLength = 3 };

// One conversion as the converter window sets it up. Unit names are those of the option
// lists (units.h); the length is raised to `Power` (1 … 4) in every mode that has one.
struct QuantityQuery {
    QuantityKind Kind = QuantityKind::Force;
    int Power = 1;
    std::string SourceForce = "N", TargetForce = "N";
    std::string SourceLength = "mm", TargetLength = "mm";
    long double Value = 0;
    int Decimals = 3; // of the two-line text, 0 … 18
};

struct QuantityAnswer {
    long double Factor = 0; // target units per source unit
    long double Result = 0; // Value × Factor
    std::string SourceUnit, TargetUnit; // "kN/m^2", "N·mm"
    std::string ResultText;             // Result in full precision (15 significant digits)
    // "<value> <source unit>\r\n = \r\n<result> <target unit>", both numbers with Decimals
    // decimals and their trailing zeros dropped.
    std::string Text;
    // The result is beyond the range of a real: Factor and Result are then 0.
    bool Overflow = false;
};

// The converter's computation, with the process decimal separator.
QuantityAnswer ConvertQuantity(const QuantityQuery& query);

} // namespace kolvar::model
