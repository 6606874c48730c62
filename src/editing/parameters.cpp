#include "editing/parameters.h"

#include "model/texts.h"
#include "model/decimal_separator.h"
#include "model/format.h"
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kolvar::editing {

namespace {

using model::Txt;


// Round(value) as a 32-bit integer, or nothing when it does not fit.
std::optional<int> RoundToInt(long double value)
{
    const long double rounded = model::RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

Checked<int> CheckInteger(long double typed, int low, int high, const std::string& range)
{
    const std::optional<int> value = RoundToInt(typed);
    if (!value)
        return {std::nullopt, Txt(65660)};
    if (*value < low || *value > high)
        return {std::nullopt, Txt(65148) + range};
    return {value, {}};
}

// The value × 10000 when it fits the fixed point, else nothing (no throw: it is a refusal).
std::optional<model::Fixed> ToFixed(long double value)
{
    const long double raw = model::RoundHalfEven(value * model::Fixed::kScale);
    if (!std::isfinite(raw) || std::fabs(raw) >= 9.2e18L)
        return std::nullopt;
    return model::Fixed::FromRaw(static_cast<std::int64_t>(raw));
}

// The last `count` characters of a UTF-8 text (whole code points).
std::string_view LastCharacters(std::string_view text, std::size_t count)
{
    std::size_t start = text.size();
    while (count > 0 && start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            --count;
    }
    return text.substr(start);
}

// An integer as Delphi's StrToInt reads it: leading blanks, an optional sign, digits only.
std::optional<int> ReadInteger(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string FixedText(model::Fixed value)
{
    return model::TrimZeros(model::FormatFixed(value.ToReal(), 4));
}

} // namespace

Checked<int> CheckProgib(long double typed)
{
    return CheckInteger(typed, kMinProgib, kMaxProgib, "10 < x < 10000!");
}

Checked<int> CheckModulus(long double typed)
{
    return CheckInteger(typed, kMinModulus, kMaxModulus, "1 < x < 100000000" + Txt(65134));
}

Checked<model::Fixed> CheckGammaC(long double typed)
{
    const std::optional<model::Fixed> value = ToFixed(typed);
    if (!value)
        return {std::nullopt, Txt(65660)};
    if (value->Raw() < kMinGammaCRaw || value->Raw() > kMaxGammaCRaw)
        return {std::nullopt, Txt(65148) + "0.1 < x < 1.5!"};
    return {value, {}};
}

Checked<model::TS> MakeUserSection(const UserSectionInput& input)
{
    const long double typed[] = {input.Q, input.Tst, input.Jx, input.Wx, input.Sx};
    std::optional<model::Fixed> numbers[5];
    for (std::size_t i = 0; i < 5; ++i)
        numbers[i] = ToFixed(typed[i]);
    model::SectionGeometry geometry;
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        if (input.Geometry[i])
            geometry.Values[i] = ToFixed(*input.Geometry[i]);
    const auto rootRadius = static_cast<std::size_t>(model::GeometryColumn::R);
    // A number too small for four decimals would reach the analysis as zero, so the checks
    // look at the numbers as they would be stored.
    for (const auto& number : numbers)
        if (number && number->Raw() == 0)
            return {std::nullopt, Txt(65670) + "= 0"};
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        if (input.Geometry[i] && geometry.Values[i] && geometry.Values[i]->Raw() == 0 && i != rootRadius)
            return {std::nullopt, Txt(65670) + "= 0"};
    for (const auto& number : numbers)
        if (number && number->Raw() < 0)
            return {std::nullopt, Txt(65670) + "< 0"};
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        if (input.Geometry[i] && geometry.Values[i] && geometry.Values[i]->Raw() < 0)
            return {std::nullopt, Txt(65670) + "< 0"};
    for (const auto& number : numbers)
        if (!number)
            return {std::nullopt, Txt(65660)};
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        if (input.Geometry[i] && !geometry.Values[i])
            return {std::nullopt, Txt(65660)};
    model::TS section;
    section.SortName = model::kUserSectionSortName;
    section.Name = Txt(65149);
    section.Q = *numbers[0];
    section.Tst = *numbers[1];
    section.Jx = *numbers[2];
    section.Wx = *numbers[3];
    section.Sx = *numbers[4];
    section.Geometry = geometry;
    return {section, {}};
}

std::vector<OutlineNode> ReadOutline(std::span<const int> numbers)
{
    std::string joined;
    for (const int number : numbers) {
        if (!joined.empty())
            joined += "\r\n";
        joined += Txt(number);
    }
    for (char& c : joined)
        if (c == '#')
            c = '\t';
    std::vector<OutlineNode> nodes;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('\n', start);
        if (end == std::string::npos)
            end = joined.size();
        std::string_view line(joined.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t depth = std::min(line.find_first_not_of('\t'), line.size());
        if (depth < line.size())
            nodes.push_back({static_cast<int>(depth), std::string(line.substr(depth))});
        start = end + 1;
    }
    return nodes;
}

std::optional<std::string> ProgibFieldText(std::string_view node)
{
    if (node.find("L/") == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> n = ReadInteger(LastCharacters(node, 3));
    return n ? std::to_string(*n) : Txt(65147);
}

std::optional<std::string> GammaCFieldText(std::span<const std::string> nodes)
{
    std::optional<std::string> shown;
    model::Fixed product = model::Fixed::FromRaw(model::Fixed::kScale);
    for (const std::string& node : nodes) {
        if (node.find(" = ") == std::string::npos)
            continue;
        // The reference texts of another language may write the other decimal mark.
        const std::optional<model::Fixed> factor = model::ParseFixed(
            model::NormDecimal(LastCharacters(node, 4)), model::DecimalSeparator());
        if (!factor) {
            shown = Txt(65147);
            continue;
        }
        // Raw × raw is exact in a long double, so a tie such as 0,81225 rounds half to even
        // as a fixed-point product does, not by the binary noise of 0,9.
        product = model::Fixed::FromRaw(static_cast<std::int64_t>(model::RoundHalfEven(
            static_cast<long double>(product.Raw()) * static_cast<long double>(factor->Raw()) /
            model::Fixed::kScale)));
        shown = FixedText(product);
    }
    return shown;
}

std::vector<ModulusRow> ModulusList()
{
    static constexpr int kValues[] = {206000, 120000, 100000, 70000,   240000,
                                      410000, 330000, 100000, 1050000, 70000};
    std::vector<std::string> words;
    const std::string names = Txt(65180);
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        if (end > start)
            words.emplace_back(names, start, end - start);
        start = end + 1;
    }
    std::vector<ModulusRow> rows;
    for (std::size_t i = 0; i < std::size(kValues); ++i)
        rows.push_back({i < words.size() ? words[i] : std::string(), kValues[i]});
    return rows;
}

std::string GammaCFieldValue(model::Fixed gC)
{
    if (gC.Raw() % 100 == 0)
        return model::Format("%1.2f", {gC.ToReal()});
    return FixedText(gC);
}

} // namespace kolvar::editing
