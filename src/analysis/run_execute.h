#pragma once

#include "analysis/analysis_result.h"
#include "model/task_document.h"
#include "state/messages.h"

#include <functional>

namespace kolvar::analysis {

// What the window does around a run: the busy cursor and the diagram panes. The default
// does nothing, which is what a batch run or a test needs.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void RunStarted() {}
    // The result changed: recompute the diagram views and repaint them.
    virtual void DiagramsChanged() {}
    virtual void RunFinished() {}
};

// Kilograms-force in one kN.
inline constexpr long double kKgfPerKN = 101.9716212978L;

// The self weight of `section` as a distributed load in the stored frame, kN/m: downward.
long double SelfWeightIntensity(const model::TS& section, int FSgn);

// Appends the load of one row of the load list (texts in `units`) to the arrays of `epur`,
// scaled by `factor`. Throws kolvar::Error for a row that does not read.
void AppendRowLoad(CalcEpur& epur, const model::LoadRow& row, const model::DisplayUnits& units,
                   long double factor = 1);

// Reads the scheme from the document (its list texts in the document's display units),
// builds the load arrays and the self weight, tests for a mechanism, solves, samples and
// finds the extrema. A task beyond the limits of model/limits.h is refused. Never throws:
// failures go to the console in bold red and leave `result.Calculated` false.
void RunExecute(AnalysisResult& result, const model::TaskDocument& document,
                state::Messages& messages, RunObserver* observer = nullptr);

// The report step that follows a run; until the report exists this may be empty.
using OutResultStep = std::function<void()>;

// RunExecute, then the report. Every change of the scheme ends here.
void RunExecuteOutResult(AnalysisResult& result, const model::TaskDocument& document,
                         state::Messages& messages, const OutResultStep& outResult,
                         RunObserver* observer = nullptr);

} // namespace kolvar::analysis
