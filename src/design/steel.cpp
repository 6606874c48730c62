#include "design/steel.h"

#include "model/texts.h"
#include "model/fixed_point.h"
#include "model/number_text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kolvar::design {

namespace {

using model::Txt;

constexpr int kNotRolled = -1;

// Ry (MPa) per grade for webs t ≤ 10, ≤ 20, ≤ 30, ≤ 40 mm; a boundary belongs to the lower
// range and nothing is rolled over 40 mm.
constexpr std::array<std::array<int, 4>, 8> kRyTable = {{
    {230, 230, 220, 220},                     // C235
    {240, 240, 230, kNotRolled},              // C245
    {250, 240, 230, 230},                     // C255
    {270, 270, kNotRolled, kNotRolled},       // C275
    {280, 270, kNotRolled, kNotRolled},       // C285
    {335, 315, 300, 300},                     // C345
    {335, kNotRolled, kNotRolled, kNotRolled}, // C345K
    {365, 345, 325, 325},                     // C375
}};

// The thickness ranges as the grade list explains them: range text and Ry text.
struct ExplainedRange {
    const char* range;
    const char* ry;
};
const std::vector<std::vector<ExplainedRange>>& Explanations()
{
    static const std::vector<std::vector<ExplainedRange>> explanations = {
        {{"2..20", "230"}, {"20..40", "220"}},
        {{"2..20", "240"}, {"20..30", "230"}},
        {{"4..10", "250"}, {"10..20", "240"}, {"20..40", "230"}},
        {{"2..10", "270"}, {"10..20", "270"}},
        {{"4..10", "280"}, {"10..20", "270"}},
        {{"2..10", "335"}, {"10..20", "315"}, {"20..40", "300"}},
        {{"4..10", "335"}},
        {{"2..10", "365"}, {"10..20", "345"}, {"20..40", "325"}},
    };
    return explanations;
}

// A whole number of the item text; none for anything else.
std::optional<int> WholeNumber(const std::string& text)
{
    const std::optional<long double> value = model::ParseReal(text, '.');
    if (!value || *value != static_cast<long double>(static_cast<long long>(*value)) ||
        *value < -2147483648.0L || *value > 2147483647.0L)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::vector<std::string> DefaultSteelGradeItems()
{
    return {"Польз.", "C235", "C245", "C255", "C275", "C285", "C345", "C345K", "C375"};
}

int UserRyValue(long double fieldValue)
{
    const long double rounded = model::RoundHalfEven(fieldValue);
    if (!(rounded > -2147483648.0L && rounded < 2147483647.0L))
        return rounded > 0 ? 2147483647 : -2147483647;
    return static_cast<int>(rounded);
}

std::string UserRyError(long double fieldValue)
{
    const int ry = UserRyValue(fieldValue);
    if (ry < 10)
        return Txt(65132);
    if (ry > 1000)
        return Txt(65133);
    return {};
}

bool IsTabulatedGrade(int steelIndex)
{
    return steelIndex >= 1 && steelIndex <= static_cast<int>(kRyTable.size());
}

// Ry at the thickness t / scale, compared exactly on the fixed-point units.
int RyAtScaledThickness(const SteelSettings& steel, model::Fixed t, std::int64_t scale)
{
    const int index = steel.SteelIndex;
    if (index == kUserSteelIndex)
        return UserRyError(steel.UserRy).empty() ? UserRyValue(steel.UserRy) : kNotRolled;
    if (IsTabulatedGrade(index)) {
        // t ≤ 10 mm is t ≤ 100000 units.
        const auto& row = kRyTable[static_cast<std::size_t>(index - 1)];
        for (std::size_t range = 0; range < row.size(); ++range)
            if (t.Raw() <= static_cast<std::int64_t>(range + 1) * 100000 * scale)
                return row[range];
        return kNotRolled;
    }
    if (index > 0 && index < static_cast<int>(steel.GradeItems.size()))
        return WholeNumber(steel.GradeItems[static_cast<std::size_t>(index)]).value_or(kNotRolled);
    return kNotRolled;
}

int RyByThickness(const SteelSettings& steel, const model::TS& section, bool doubleSection)
{
    // A double section carries twice one profile's web: it is looked up at half of it.
    return RyAtScaledThickness(steel, section.Tst, doubleSection ? 2 : 1);
}

int RyAtThickness(const SteelSettings& steel, model::Fixed t)
{
    return RyAtScaledThickness(steel, t, 1);
}

SteelExplanation ExplainSteel(int steelIndex)
{
    if (steelIndex == kUserSteelIndex)
        return {Txt(65113), true};
    std::string text = Txt(65112);
    if (steelIndex >= 1 && steelIndex <= static_cast<int>(Explanations().size()))
        for (const ExplainedRange& r : Explanations()[static_cast<std::size_t>(steelIndex - 1)])
            text += std::string("\r\n") + r.range + "\t" + r.ry;
    return {text, false};
}

std::string GradeName(const SteelSettings& steel)
{
    const int index = steel.SteelIndex;
    if (index >= 0 && index < static_cast<int>(steel.GradeItems.size()) &&
        !steel.GradeItems[static_cast<std::size_t>(index)].empty())
        return steel.GradeItems[static_cast<std::size_t>(index)];
    return Txt(65019);
}

} // namespace kolvar::design
