#include "design/girder_layout.h"

namespace kolvar::design {

GirderLayout LayoutOfRun(const analysis::AnalysisResult& run, bool selfWeightApart)
{
    GirderLayout layout;
    layout.L = run.L;
    layout.FSgn = run.FSgn;
    layout.LeftHeld = run.LeftRestraint > 0;
    layout.RightHeld = run.RightRestraint > 0;
    layout.SupportX = run.SupportX;
    for (const analysis::TPointValue& f : run.FLoads)
        if (f.Value != 0)
            layout.ForceX.push_back(f.X);
    for (const analysis::TPointValue& m : run.MLoads)
        if (m.Value != 0)
            layout.MomentX.push_back(m.X);
    layout.Distributed = run.QLoads;
    if (selfWeightApart)
        layout.Distributed.push_back({0, run.L, 1, 1, 0});
    return layout;
}

} // namespace kolvar::design
