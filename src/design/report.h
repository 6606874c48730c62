#pragma once

#include "analysis/analysis_result.h"
#include "design/checks.h"
#include "design/selection_trail.h"
#include "design/steel.h"
#include "model/task_document.h"
#include "state/recording.h"

#include <optional>
#include <string>
#include <vector>

namespace kolvar::design {

// "<" when the admissible Y is at least the acting X, else ">".
std::string CompareSign(long double X, long double Y);
// " - условие выполняется (к-т запаса = 1,5)" or " - условие НЕ выполняется."; empty for X = 0.
std::string ConditionText(long double X, long double Y);

// 1/span ratio of the largest relative deflection: 1000000 for a girder that does not
// deflect, else 1 / MaxRelProgib rounded (halves to even).
long long DeflectionRatio(const analysis::DiagramExtrema& result);

// Everything the report prints, as values.
struct ReportInput {
    const model::TaskDocument& Document;
    const analysis::AnalysisResult& Result;
    const SteelSettings& Steel;
    // The checks of the current section: the report prints them and takes its verdict from them.
    const DesignResult& Design;
    // The three fixing item texts, as the fixing lists show them.
    const std::vector<std::string>& FixingItems;
    std::string DateTime;
    std::string ProjectName, ObjectName, StructureName;
    bool ShortReport = false;
    // Without catalogs the section block is left out.
    bool HasCatalogs = false;
    // The trail of the last selection, printed at the end; none leaves it out.
    const SelectionTrail* Trail = nullptr;
};

struct ReportOutcome {
    state::RecordingPane Lines;
    // The verdict, when the section block reached it.
    std::optional<bool> SectionOk;
    // Text of status bar panel 6, when the section block was reached.
    std::optional<std::string> RyStatusText;
};

// The report of the task and its last analysis as styled lines.
ReportOutcome WriteReport(const ReportInput& input);

} // namespace kolvar::design
