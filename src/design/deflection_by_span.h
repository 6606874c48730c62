#pragma once

#include "analysis/diagram_sweep.h"
#include "analysis/span_layout.h"
#include "design/checks.h"
#include "model/scheme.h"

#include <span>

namespace kolvar::design {

// The limit deflection fu (mm) of a span l (mm) after the loads code's table for beams open
// to view (SP 20.13330, Table Д.1, item 2a, the column for rooms over 6 m): l/120 up to 1 m,
// l/150 at 3 m, l/200 at 6 m, l/250 at 24 m, l/300 from 36 m; fu itself interpolated
// linearly between them (data/codes/sp20_deflection.csv).
long double Sp20DeflectionLimit(long double span);

// The span length the table is entered with: a cantilever by twice its reach.
int SpanLengthForLimit(const analysis::SpanPart& part);

// The deflection check by span length: in each span the largest deflection over the points
// against fu of that span; the span with the largest f / fu governs and is named. Demand and
// capacity are f / l and fu / l of that span (l as the table is entered). No data without
// the spans.
Check DeflectionBySpanCheck(std::span<const analysis::PointSums> points, const analysis::SpanLayout& spans,
                            const model::TS& section);

} // namespace kolvar::design
