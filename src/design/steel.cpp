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

// SP 16.13330.2017, Table В.5, rolled shapes to ГОСТ 27772 (t = flange thickness), Ry with
// γm = 1,025 as the table gives it for steel delivered with statistical control. A band is
// from < t ≤ to, the first band of a grade also holds its `from`; thinner or thicker shapes
// are not rolled in the grade. data/codes/sp16_ry_rolled.csv gives each row its sources:
// C245, C255 and C345 rest on two, C345K, C355 and C390 on one.
struct Sp16Band {
    int FromMm, ToMm;
    int Ryn, Ry;
};
struct Sp16Grade {
    const char* Name;
    std::vector<Sp16Band> Bands;
};
const std::vector<Sp16Grade>& Sp16Grades()
{
    static const std::vector<Sp16Grade> grades = {
        {"C245", {{4, 20, 245, 240}, {20, 40, 235, 230}}},
        {"C255", {{4, 10, 255, 250}, {10, 20, 245, 240}, {20, 40, 235, 230}}},
        {"C345", {{4, 10, 345, 340}, {10, 20, 325, 320}, {20, 40, 305, 300}}},
        {"C345K", {{4, 10, 345, 340}}},
        {"C355", {{8, 16, 355, 350}, {16, 40, 345, 340}}},
        {"C390", {{8, 10, 390, 380}, {10, 20, 380, 370}, {20, 40, 370, 360}}},
    };
    return grades;
}

// The band of an SP 16 grade at t / scale (fixed-point units, 1 mm = 10000); none outside.
const Sp16Band* Sp16BandAt(int steelIndex, model::Fixed t, std::int64_t scale)
{
    if (steelIndex < 1 || steelIndex > static_cast<int>(Sp16Grades().size()))
        return nullptr;
    const auto& bands = Sp16Grades()[static_cast<std::size_t>(steelIndex - 1)].Bands;
    const auto units = [scale](int mm) { return static_cast<std::int64_t>(mm) * 10000 * scale; };
    if (bands.empty() || t.Raw() < units(bands.front().FromMm))
        return nullptr;
    for (const Sp16Band& band : bands)
        if (t.Raw() <= units(band.ToMm))
            return &band;
    return nullptr;
}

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

std::vector<std::string> DefaultSteelGradeItems(model::DesignCode code)
{
    if (code == model::DesignCode::Sp16) {
        std::vector<std::string> items{"Польз."};
        for (const Sp16Grade& grade : Sp16Grades())
            items.emplace_back(grade.Name);
        return items;
    }
    return {"Польз.", "C235", "C245", "C255", "C275", "C285", "C345", "C345K", "C375"};
}

std::vector<std::string> GradeItemsFor(const SteelSettings& steel, model::DesignCode code)
{
    if (code == model::DesignCode::Snip)
        return steel.GradeItems;
    std::vector<std::string> items = DefaultSteelGradeItems(code);
    if (!steel.GradeItems.empty())
        items.front() = steel.GradeItems.front(); // the user's item as the language words it
    return items;
}

std::optional<int> GradeIndexIn(const SteelSettings& steel, const std::string& name, model::DesignCode code)
{
    for (const std::vector<std::string>& names : {DefaultSteelGradeItems(code), GradeItemsFor(steel, code)})
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
    return std::nullopt;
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

bool IsTabulatedGrade(int steelIndex, model::DesignCode code)
{
    const std::size_t count = code == model::DesignCode::Sp16 ? Sp16Grades().size() : kRyTable.size();
    return steelIndex >= 1 && steelIndex <= static_cast<int>(count);
}

// Ry at the thickness t / scale, compared exactly on the fixed-point units.
int RyAtScaledThickness(const SteelSettings& steel, model::Fixed t, std::int64_t scale, model::DesignCode code)
{
    const int index = steel.SteelIndex;
    if (index == kUserSteelIndex)
        return UserRyError(steel.UserRy).empty() ? UserRyValue(steel.UserRy) : kNotRolled;
    if (code == model::DesignCode::Sp16) {
        const Sp16Band* band = Sp16BandAt(index, t, scale);
        return band ? band->Ry : kNotRolled;
    }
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

int RyByThickness(const SteelSettings& steel, const model::TS& section, bool doubleSection, model::DesignCode code)
{
    // A double section carries twice one profile's web: it is looked up at half of it.
    return RyAtScaledThickness(steel, section.Tst, doubleSection ? 2 : 1, code);
}

int RyAtThickness(const SteelSettings& steel, model::Fixed t, model::DesignCode code)
{
    return RyAtScaledThickness(steel, t, 1, code);
}

int RynAtThickness(const SteelSettings& steel, model::Fixed t, model::DesignCode code)
{
    if (code != model::DesignCode::Sp16)
        return kNotRolled;
    const Sp16Band* band = Sp16BandAt(steel.SteelIndex, t, 1);
    return band ? band->Ryn : kNotRolled;
}

SteelExplanation ExplainSteel(int steelIndex, model::DesignCode code)
{
    if (steelIndex == kUserSteelIndex)
        return {Txt(65113), true};
    std::string text = Txt(65112);
    if (code == model::DesignCode::Sp16) {
        if (steelIndex >= 1 && steelIndex <= static_cast<int>(Sp16Grades().size()))
            for (const Sp16Band& band : Sp16Grades()[static_cast<std::size_t>(steelIndex - 1)].Bands)
                text += "\r\n" + std::to_string(band.FromMm) + ".." + std::to_string(band.ToMm) + "\t" +
                        std::to_string(band.Ry);
        return {text, false};
    }
    if (steelIndex >= 1 && steelIndex <= static_cast<int>(Explanations().size()))
        for (const ExplainedRange& r : Explanations()[static_cast<std::size_t>(steelIndex - 1)])
            text += std::string("\r\n") + r.range + "\t" + r.ry;
    return {text, false};
}

std::string GradeName(const SteelSettings& steel, model::DesignCode code)
{
    const int index = steel.SteelIndex;
    const std::vector<std::string> items = GradeItemsFor(steel, code);
    if (index >= 0 && index < static_cast<int>(items.size()) && !items[static_cast<std::size_t>(index)].empty())
        return items[static_cast<std::size_t>(index)];
    return Txt(65019);
}

} // namespace kolvar::design
