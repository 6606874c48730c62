#pragma once

#include "model/fixed_point.h"
#include "model/scheme.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values of the parameter dialogs: the deflection limit, the modulus, γc and a user
// section. Each check takes the number the dialog's field holds and gives either the value
// to store or the text the user is shown; the reference lists are read from numbered texts
// so that they follow the interface language.
namespace kolvar::editing {

// A typed value after its check: the value to store, or why it is refused.
template <class T>
struct [[nodiscard]] Checked {
    std::optional<T> Value;
    std::string Error; // the whole text of the refusal; empty when accepted
};

// Bounds are inclusive, although the messages write "<".
inline constexpr int kMinProgib = 10;
inline constexpr int kMaxProgib = 10000;
inline constexpr int kMinModulus = 1;           // MPa
inline constexpr int kMaxModulus = 100000000;   // MPa, the bound the message names
inline constexpr std::int64_t kMinGammaCRaw = 1000;  // γc 0,1 as fixed point
inline constexpr std::int64_t kMaxGammaCRaw = 15000; // γc 1,5

// n of the limit span/n: the field rounded to an integer (halves to even).
Checked<int> CheckProgib(long double typed);
// E in MPa: the field rounded to an integer.
Checked<int> CheckModulus(long double typed);
// γc: the field rounded to four decimals.
Checked<model::Fixed> CheckGammaC(long double typed);

// The five numbers of a user section as typed.
struct UserSectionInput {
    long double Q = 0;   // mass of one metre, kg/m
    long double Tst = 0; // web thickness, mm
    long double Jx = 0;  // cm⁴
    long double Wx = 0;  // cm³
    long double Sx = 0;  // cm³
    // The optional numbers after the five, in the catalog's column order; none: not given.
    std::array<std::optional<long double>, model::kGeometryColumnCount> Geometry{};
};

// The section "--" / "Элемент пользователя" with the numbers rounded to four decimals. A
// zero anywhere (but the root radius, which may be 0) is refused before a negative number is
// looked for; the error is what the console shows after "Ошибка! ".
Checked<model::TS> MakeUserSection(const UserSectionInput& input);

// One line of a reference outline; depth 0 is a top-level node.
struct OutlineNode {
    int Depth = 0;
    std::string Text;
};

// The numbered texts joined by CR LF, every "#" a tab, and each line a node whose depth
// is its number of leading tabs.
std::vector<OutlineNode> ReadOutline(std::span<const int> numbers);

// The texts of the deflection-limit and γc reference trees, in their order.
inline constexpr std::array<int, 6> kProgibOutline = {65172, 65173, 65174, 65175, 65176, 65177};
inline constexpr std::array<int, 12> kGammaCOutline = {65167, 65136, 65137, 65138, 65139, 65140,
                                                       65141, 65142, 65143, 65144, 65145, 65146};

// What the deflection field shows after a click on a node: the integer of the last three
// characters of a node holding "L/", "Ошибка! " when they are no integer; nothing for any
// other node.
std::optional<std::string> ProgibFieldText(std::string_view node);

// What the γc field shows after a click on the selected nodes (in the order they were
// selected): the product of the factors after " = ", each step rounded to four decimals.
// A factor that does not read leaves "Ошибка! " until a later node writes the product
// again. Nothing when no node holds " = ".
std::optional<std::string> GammaCFieldText(std::span<const std::string> nodes);

// One row of the modulus list.
struct ModulusRow {
    std::string Material;
    int Value = 0; // MPa
};

// The ten rows: material names are the blank-separated words of text 65180, the values
// are fixed.
std::vector<ModulusRow> ModulusList();

// γc as the dialog's field shows it: "%1.2f", or all its decimals when it has more than two,
// so that opening and accepting the dialog never rounds a product such as 0,855 away.
std::string GammaCFieldValue(model::Fixed gC);

} // namespace kolvar::editing
