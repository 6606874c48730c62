#pragma once

#include "analysis/analysis_result.h"
#include "analysis/diagram_sweep.h"
#include "design/girder_layout.h"
#include "analysis/span_layout.h"
#include "model/scheme.h"
#include "model/task_document.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kolvar::design {

enum class CheckStatus {
    Evaluated,     // demand and capacity are numbers
    NotApplicable, // the check does not concern this girder or section (Reason says why)
    NoData,        // a number it needs is not known (Reason says which)
};

// What Demand and Capacity measure, for their printing.
enum class CheckUnit {
    Stress,   // MPa
    Relative, // a deflection per span: printed as 1/n
};

// One condition of the design code, as a value: everything the report, the window, the
// selection, JSON and the exports show of it, and the only place its pass/fail is decided.
struct Check {
    std::string Id;     // stable, for JSON and tests: "bending", "shear", "reduced", "deflection"
    int Title = 0;      // numbered text of its title
    std::string Clause; // clause and formula of the code, e.g. "5.12 (28)"
    long double Demand = 0;
    long double Capacity = 0;
    std::optional<int> X; // mm, where it governs
    CheckUnit Unit = CheckUnit::Stress;
    CheckStatus Status = CheckStatus::Evaluated;
    std::string Reason; // why it is not applicable or has no data
    int Form = 0;       // numbered text of how it was evaluated; 0 when there is one way
    std::string Note;   // how its numbers came about, where a line says more than Form
    std::optional<std::pair<int, int>> Segment; // mm, the part of the girder it concerns
    std::string Detail; // the numbers of how it was evaluated (factors used), printed after Form
    std::optional<long double> PhiB; // φb of an evaluated stability check, for the trail and JSON

    // The span a deflection limit by span length governs in (mm).
    struct GoverningSpan {
        analysis::SpanPart Part;
        long double Deflection = 0; // mm, the largest in the span
        long double Limit = 0;      // mm, fu of the span as the table takes it
    };
    std::optional<GoverningSpan> Span;

    // Demand / capacity; infinite for a positive demand on no capacity.
    long double Ratio() const;
    // Only an evaluated check can fail, and only by its demand exceeding its capacity.
    bool Passes() const { return Status != CheckStatus::Evaluated || Demand <= Capacity; }
};

// The checks of the current section in the order the report lists them.
struct DesignResult {
    std::vector<Check> Checks;
    // Index of the evaluated check with the largest ratio (the first of equal ones); none
    // when no check was evaluated.
    std::optional<std::size_t> Governing;
    int Ry = -1; // MPa, −1 when the grade has no value for the section

    // Every check passes; never when nothing was checked (no Ry, no result).
    bool Passes() const;
    const Check* Find(const std::string& id) const;
    const Check* GoverningCheck() const { return Governing ? &Checks[*Governing] : nullptr; }
};

struct DesignInput {
    const analysis::DiagramExtrema& Extrema;
    // False when the analysis left no usable result: every check then has no data.
    bool HasResult = true;
    // The girder's sums at its points (M and Q at each side): with the section's geometry
    // they give the reduced stress at the web edge. Empty: the extreme-fibre form is used.
    std::span<const analysis::PointSums> Points;
    const model::TS& Section; // as analysed: paired already when DoubleSection
    bool DoubleSection = false;
    int Ry = -1;          // MPa; ≤ 0: no data
    long double gC = 1;   // γc
    int Progib = 250;     // n of the deflection limit span/n
    model::DesignCode Code = model::DesignCode::Snip;
    bool Plastic = false;
    model::DeflectionLimitRule DeflectionRule = model::DeflectionLimitRule::FixedRatio;
    int E = 206000; // MPa
    model::StabilityInput Stability{};
    // Where the girder is held and loaded; none: the stability check has no data.
    std::optional<GirderLayout> Layout{};
    int Ryn = -1; // MPa, where the code's table gives it; the plastic reserve needs it
    analysis::SpanLayout Spans{}; // the deflection limit by span needs them
    // With load groups: Extrema and Points are the design set's envelope (Points holds, for
    // each point, the sums of every arrangement that makes one of its values extreme, each
    // with the concomitant values of that arrangement), and this is the characteristic set's
    // envelope, on which the deflection is checked. None: Extrema serves every check.
    const analysis::DiagramExtrema* DeflectionExtrema = nullptr;
    // With DeflectionExtrema: the characteristic set's sums as Points holds the design set's,
    // on which the deflection by span is checked.
    std::span<const analysis::PointSums> DeflectionPoints{};
};

// The checks of the code for a bending element. SNiP II-23-81*: strength in bending (5.12,
// formula 28), in shear (5.12, formula 29), the reduced stress (5.14*, formula 33, limit
// 1,15·Ry·γc). SP 16.13330.2017: see sp16_checks.h. Then the deflection (span/n, or by span
// length). The report and the selection both judge a section by this one result.
DesignResult RunDesign(const DesignInput& input);

// A demand or capacity as the tables show it: "81,5 МПа" for a stress, "1/354" for a deflection.
std::string CheckValueText(const Check& check, long double value);

// The reduced stress where the code places it: at the edge of the web next to the flange,
// from M and Q of the same point; none when the section's h, b or tf is not known or the
// points are missing. The value and its X.
std::optional<analysis::TPointValue> WebEdgeReducedStress(std::span<const analysis::PointSums> points,
                                                          const model::TS& section, bool doubleSection);

// The point of the larger magnitude of a diagram's two extremes (as a magnitude); of equal
// ones the left.
analysis::TPointValue LargerExtreme(const analysis::TPointValue& a, const analysis::TPointValue& b);
// A stress check evaluated from its demand and capacity (MPa).
Check StressCheck(std::string id, int title, std::string clause, const analysis::TPointValue& demand,
                  long double capacity);

} // namespace kolvar::design
