#pragma once

#include "design/checks.h"

#include <optional>
#include <string>
#include <vector>

namespace kolvar::design {

// How a candidate of a selection came out.
enum class TrailStatus {
    Checked,         // the checks ran: Design holds them
    NoRy,            // the grade is not rolled at its thickness: skipped
    CannotBeChecked, // a damaged catalog row (no stiffness, moduli or thickness): skipped
    Failed,          // its analysis ended in an error (Reason); only after a passing profile
};

// One profile of the catalog as the selection saw it.
struct TrailCandidate {
    std::string Name;
    long double Mass = 0; // kg/m as in the catalog (one profile, also for a pair)
    int CatalogIndex = 0; // position in the catalog file
    TrailStatus Status = TrailStatus::Checked;
    std::string Reason; // why it was skipped or failed
    DesignResult Design;

    bool Passes() const { return Status == TrailStatus::Checked && Design.Passes(); }
};

// Every candidate of one selection in the order it was tried, and the chosen one.
struct SelectionTrail {
    std::string Catalog;
    bool FileOrder = false; // tried in file order instead of by mass
    std::vector<TrailCandidate> Candidates;
    std::optional<std::size_t> Chosen; // into Candidates

    const TrailCandidate* ChosenCandidate() const { return Chosen ? &Candidates[*Chosen] : nullptr; }
};

// The catalog positions in the order a selection tries them: by mass, equal masses in file
// order; or the file order itself.
std::vector<int> SelectionOrder(const std::vector<model::TS>& catalog, bool fileOrder);

// The candidate's short outcome: "проходит", "не проходит", or the reason it was skipped.
std::string TrailOutcomeText(const TrailCandidate& candidate);

// A check's η as the trail shows it: "0,87", with φb of a stability check "2,15 (φb = 0,431)",
// "-" where it was not evaluated.
std::string TrailRatioText(const Check& check);

// The trail as report lines: a heading, a line naming the columns, one line per candidate,
// followed where it has an evaluated stability check by how φb of its worst segment came about.
std::vector<std::string> TrailReportLines(const SelectionTrail& trail);

} // namespace kolvar::design
