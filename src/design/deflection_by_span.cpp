#include "design/deflection_by_span.h"

#include "model/texts.h"

#include <array>
#include <cmath>
#include <utility>

namespace kolvar::design {

namespace {

// Table Д.1, item 2a: span (m) and the ratio n of fu = l/n at the table's points.
constexpr std::array<std::pair<long double, long double>, 5> kSp20Points = {{
    {1, 120}, {3, 150}, {6, 200}, {24, 250}, {36, 300}}};

} // namespace

long double Sp20DeflectionLimit(long double span)
{
    const long double metres = span / 1000;
    if (metres <= kSp20Points.front().first)
        return span / kSp20Points.front().second;
    if (metres >= kSp20Points.back().first)
        return span / kSp20Points.back().second;
    for (std::size_t i = 1; i < kSp20Points.size(); ++i) {
        const auto [l1, n1] = kSp20Points[i];
        if (metres > l1)
            continue;
        const auto [l0, n0] = kSp20Points[i - 1];
        const long double f0 = l0 * 1000 / n0, f1 = l1 * 1000 / n1;
        return f0 + (f1 - f0) * (metres - l0) / (l1 - l0);
    }
    return span / kSp20Points.back().second;
}

int SpanLengthForLimit(const analysis::SpanPart& part)
{
    return part.Cantilever ? 2 * part.Length() : part.Length();
}

Check DeflectionBySpanCheck(std::span<const analysis::PointSums> points, const analysis::SpanLayout& spans,
                            const model::TS& section)
{
    Check check;
    check.Id = "deflection";
    check.Title = 65783;
    check.Clause = model::Txt(65826);
    check.Unit = CheckUnit::Relative;
    const std::vector<analysis::SpanPart> parts = analysis::SpanParts(spans);
    if (parts.empty() || points.empty() || spans.E <= 0 || !(section.Jx.ToReal() > 0)) {
        check.Status = CheckStatus::NoData;
        check.Reason = model::Txt(65836);
        return check;
    }
    const analysis::SectionFactors factors(spans.E, section);
    long double worst = -1;
    for (const analysis::SpanPart& part : parts) {
        long double largest = 0;
        int at = part.From;
        for (const analysis::PointSums& p : points) {
            if (p.X < part.From || p.X > part.To)
                continue;
            const long double f = std::fabs(analysis::DiagramAt(analysis::DiagramKind::P, p, factors).Left);
            if (f > largest) {
                largest = f;
                at = p.X;
            }
        }
        const long double l = SpanLengthForLimit(part);
        const long double limit = Sp20DeflectionLimit(l);
        const long double ratio = largest / limit;
        if (ratio > worst) {
            worst = ratio;
            check.Demand = largest / l;
            check.Capacity = limit / l;
            check.X = at;
            check.Span = Check::GoverningSpan{part, largest, limit};
        }
    }
    return check;
}

} // namespace kolvar::design
