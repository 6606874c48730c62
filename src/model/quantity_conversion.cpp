/*
 * Computes the factor between two units of one quantity kind from the force and length factors of
 * units.h. It applies that factor to the value and builds the unit labels and the two-line text
 * that the converter shows. Overflow is caught after the multiplication, so every text is built
 * from finite numbers.
 */
#include "model/quantity_conversion.h"

#include "model/format.h"
#include "model/number_text.h"
#include "model/units.h"

#include <cmath>

namespace kolvar::model {

namespace {

std::string UnitText(const QuantityQuery& q, const std::string& force, const std::string& length)
{
    // A power of 1 adds no suffix; a length in "mm" with power 2 gives "mm^2".
    const std::string power = q.Power > 1 ? "^" + std::to_string(q.Power) : std::string();
    switch (q.Kind) {
    case QuantityKind::Force: return force;
    case QuantityKind::Length: return length + power;
    case QuantityKind::ForcePerLength: return force + "/" + length + power;
    case QuantityKind::ForceTimesLength: return force + "\u00B7" + length + power;
    }
    // This is reached only for a kind outside the four enumerators.
    return force;
}

} // namespace

QuantityAnswer ConvertQuantity(const QuantityQuery& query)
{
    QuantityAnswer answer;
    const int n = query.Power;
    const long double kf = ForceFactor(query.TargetForce) / ForceFactor(query.SourceForce);
    // Each length factor is raised to the power before the division, so with power 2 the ratio is
    // the square of the length ratio.
    const long double kl = std::pow(LengthFactor(query.TargetLength), n) / std::pow(LengthFactor(query.SourceLength), n);
    switch (query.Kind) {
    case QuantityKind::Force: answer.Factor = kf; break;
    case QuantityKind::Length: answer.Factor = kl; break;
    // Quantities per length divide by the length ratio, and products with a length multiply by it.
    case QuantityKind::ForcePerLength: answer.Factor = kf / kl; break;
    case QuantityKind::ForceTimesLength: answer.Factor = kf * kl; break;
    }
    answer.SourceUnit = UnitText(query, query.SourceForce, query.SourceLength);
    answer.TargetUnit = UnitText(query, query.TargetForce, query.TargetLength);

    answer.Result = query.Value * answer.Factor;
    // A value near the largest real times a factor above 1 leaves the range: reported, and
    // counted as a factor of 0 rather than shown as "INF".
    if (!std::isfinite(answer.Factor) || !std::isfinite(answer.Result)) {
        answer.Overflow = true;
        answer.Factor = 0;
        answer.Result = 0;
    }
    answer.ResultText = FormatGeneral(answer.Result);
    // With Decimals 3 this gives "%1.3f": a width of 1 means no padding, and the real is written
    // with the process separator.
    const std::string f = "%1." + std::to_string(query.Decimals) + "f";
    answer.Text = TrimZeros(Format(f, {query.Value})) + " " + answer.SourceUnit + "\r\n = \r\n" +
                  TrimZeros(Format(f, {answer.Result})) + " " + answer.TargetUnit;
    return answer;
}

} // namespace kolvar::model
