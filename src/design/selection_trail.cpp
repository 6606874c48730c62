#include "design/selection_trail.h"

#include "model/format.h"
#include "model/texts.h"

#include <algorithm>
#include <numeric>

namespace kolvar::design {

using model::Format;
using model::Txt;

std::vector<int> SelectionOrder(const std::vector<model::TS>& catalog, bool fileOrder)
{
    std::vector<int> order(catalog.size());
    std::iota(order.begin(), order.end(), 0);
    if (!fileOrder)
        std::stable_sort(order.begin(), order.end(), [&catalog](int a, int b) {
            return catalog[static_cast<std::size_t>(a)].Q.Raw() < catalog[static_cast<std::size_t>(b)].Q.Raw();
        });
    return order;
}

std::string TrailOutcomeText(const TrailCandidate& candidate)
{
    switch (candidate.Status) {
    case TrailStatus::Checked:
        return Txt(candidate.Design.Passes() ? 65797 : 65798);
    case TrailStatus::NoRy:
        return Txt(65796);
    case TrailStatus::CannotBeChecked:
    case TrailStatus::Failed:
        break;
    }
    return candidate.Reason;
}

std::string TrailRatioText(const Check& check)
{
    if (check.Status != CheckStatus::Evaluated)
        return "-";
    if (check.PhiB)
        return Format(Txt(65940), {check.Ratio(), *check.PhiB});
    return Format("%1.2f", {check.Ratio()});
}

std::vector<std::string> TrailReportLines(const SelectionTrail& trail)
{
    std::vector<std::string> lines;
    lines.push_back(Format(Txt(65793), {trail.Catalog, Txt(trail.FileOrder ? 65795 : 65794)}));
    // The columns of η are the checks of the first checked candidate; every candidate runs
    // the same checks.
    const auto checked = std::find_if(trail.Candidates.begin(), trail.Candidates.end(),
                                      [](const TrailCandidate& c) { return c.Status == TrailStatus::Checked; });
    std::string titles;
    if (checked != trail.Candidates.end())
        for (const Check& check : checked->Design.Checks)
            titles += (titles.empty() ? "" : " / ") + Txt(check.Title);
    lines.push_back(Format(Txt(65800), {titles}));
    for (std::size_t i = 0; i < trail.Candidates.size(); ++i) {
        const TrailCandidate& c = trail.Candidates[i];
        std::string line = "  " + c.Name + "; " + Format("%1.2f", {c.Mass}) + "; ";
        if (c.Status == TrailStatus::Checked) {
            std::string ratios;
            for (const Check& check : c.Design.Checks)
                ratios += (ratios.empty() ? "" : " / ") + TrailRatioText(check);
            const Check* governing = c.Design.GoverningCheck();
            line += ratios + "; " + (governing ? Txt(governing->Title) : std::string("-")) + "; ";
        } else {
            line += "-; -; ";
        }
        line += TrailOutcomeText(c);
        if (trail.Chosen == i)
            line += " - " + Txt(65799);
        lines.push_back(std::move(line));
        // How φb of the candidate's worst stability segment came about: lef, α, ψ and its row, φ1.
        const Check* worst = nullptr;
        if (c.Status == TrailStatus::Checked)
            for (const Check& check : c.Design.Checks)
                if (check.PhiB && (!worst || check.Ratio() > worst->Ratio()))
                    worst = &check;
        if (worst)
            lines.push_back("    (" + worst->Note + ")");
    }
    return lines;
}

} // namespace kolvar::design
