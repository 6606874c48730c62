/*
 * Converts forces, lengths, moments and distributed loads between the display units of a task and
 * the internal mm and kN, and formats them as text. A unit's factor is how many of it make one kN
 * or one mm, so display = internal × factor. Moments use force × length and distributed loads
 * force / length, with a 1000 between mm and m.
 */
#include "model/units.h"

#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/number_text.h"

#include <array>
#include <cmath>
#include <limits>

namespace kolvar::model {

namespace {

struct UnitRow {
    std::string_view name;
    long double factor;
};

constexpr std::array kForceUnits{
    UnitRow{"kN", 1.0L},
    UnitRow{"N", 1000.0L},
    UnitRow{"kg", 101.9716212978L},
    UnitRow{"t", 0.1019716212978L},
    UnitRow{"pound", 224.7191011235955L},
};

constexpr std::array kLengthUnits{
    UnitRow{"mm", 1.0L},
    UnitRow{"cm", 0.1L},
    UnitRow{"dm", 0.01L},
    UnitRow{"m", 0.001L},
    UnitRow{"inch", 1.0L / 25.4L},
    UnitRow{"feet", 1.0L / 304.8L},
    UnitRow{"yard", 1.0L / 914.4L},
};

template <std::size_t N>
long double Lookup(const std::array<UnitRow, N>& table, std::string_view name)
{
    for (const auto& row : table)
        if (row.name == name)
            return row.factor;
    // An unknown name counts as 1, the factor of kN and of mm.
    return 1.0L;
}

long double Ff(const DisplayUnits& units)
{
    // The factor stored in the TEd is used, not the table's, so a DisplayUnits built with its own
    // factor keeps that factor.
    return units.ForceUnit.Factor;
}

long double Lf(const DisplayUnits& units)
{
    return units.LengthUnit.Factor;
}

} // namespace

long double ForceFactor(std::string_view name)
{
    return Lookup(kForceUnits, name);
}

long double LengthFactor(std::string_view name)
{
    return Lookup(kLengthUnits, name);
}

TEd ForceUnitNamed(std::string_view name)
{
    return {std::string(name), ForceFactor(name)};
}

TEd LengthUnitNamed(std::string_view name)
{
    return {std::string(name), LengthFactor(name)};
}

long double ForceToKN(long double force, const DisplayUnits& units)
{
    return force / Ff(units);
}

long double KNToForce(long double kN, const DisplayUnits& units)
{
    return kN * Ff(units);
}

long double MomentToKNm(long double moment, const DisplayUnits& units)
{
    // E.g. 12 with force in kN and length in m: 12 / (1 × 0.001) / 1000 = 12 kN·m.
    return moment / (Ff(units) * Lf(units)) / 1000;
}

long double DistToKNPerM(long double load, const DisplayUnits& units)
{
    // E.g. 5 N/mm (force in N, length in mm): 5 × 1 × 1000 / 1000 = 5 kN/m.
    return load * Lf(units) * 1000 / Ff(units);
}

int CurrToMM(Fixed value, const DisplayUnits& units)
{
    // raw / (10000·lf) rather than (raw / 10000) / lf: for the decimal units 10000·lf is
    // a whole number held exactly, so a typed 0,0025 m meets its tie 2,5 mm exactly.
    const long double mm =
        RoundHalfEven(static_cast<long double>(value.Raw()) / (Fixed::kScale * Lf(units)));
    // Rejects NaN, infinity and values outside int, e.g. a huge coordinate in m or the result of a
    // zero length factor.
    if (!std::isfinite(mm) || mm > std::numeric_limits<int>::max() ||
        mm < std::numeric_limits<int>::min())
        throw Error(model::Txt(65660));
    return static_cast<int>(mm);
}

Fixed MMToCurr(int mm, const DisplayUnits& units)
{
    // E.g. 2500 mm with length in m gives 2.5.
    return Fixed::FromReal(static_cast<long double>(mm) * Lf(units));
}

std::string MMToStr(int mm, const DisplayUnits& units)
{
    // Prints four decimals and passes them to TrimZeros, e.g. 2500 mm in m becomes "2.5".
    return TrimZeros(Format("%0.4f", {MMToCurr(mm, units).ToReal()}));
}

std::string ForceToStr(long double kN, const DisplayUnits& units)
{
    return TrimZeros(Format(units.fmt, {KNToForce(kN, units)}));
}

std::string MomentToStr(long double kNm, const DisplayUnits& units)
{
    // kNm × Lf × 1000 gives kN times the display length unit; ForceToStr then applies the force
    // factor.
    return ForceToStr(kNm * Lf(units) * 1000, units);
}

std::string DistToStr(long double kNPerM, const DisplayUnits& units)
{
    return ForceToStr(kNPerM / Lf(units) / 1000, units);
}

std::string ConvertLengthText(std::string_view text, const DisplayUnits& units,
                              std::string_view newUnit)
{
    // Goes through whole mm, so the result is rounded to the millimetre: 0.0025 m becomes 2 mm
    // (halves to even), which is 0.2 in cm.
    const int mm = CurrToMM(TextToFixed(text), units);
    return TrimZeros(Format("%0.8f", {static_cast<long double>(mm) * LengthFactor(newUnit)}));
}

std::pair<long double, long double> ParseTwoValues(std::string_view text)
{
    // The caption is "a : b": one blank before the colon is taken for granted.
    const auto colon = text.find(':');
    // colon < 1 keeps colon - 1 below from wrapping; no colon or a colon at 0 gives 0 and 0.
    if (colon == std::string_view::npos || colon < 1)
        return {0, 0};
    try {
        // colon - 1 drops the one blank before the colon, so "2,5 : 4" yields "2,5" and " 4".
        const long double a = TextToReal(text.substr(0, colon - 1));
        const long double b = TextToReal(text.substr(colon + 1));
        return {a, b};
    } catch (const Error&) {
        return {0, 0};
    }
}

} // namespace kolvar::model
