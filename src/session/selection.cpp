#include "session/selection.h"

#include "analysis/section_trials.h"
#include "design/checks.h"
#include "design/report.h"
#include "design/ry_by_flange.h"
#include "session/results.h"
#include "session/task_changes.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"

#include <cstddef>

namespace kolvar::session {

namespace {

using model::Txt;

const std::string kLineEnd = "\r\n";

bool CanBeChecked(const model::TS& profile)
{
    return profile.Q.Raw() >= 0 && profile.Jx.Raw() > 0 && profile.Wx.Raw() > 0 && profile.Sx.Raw() > 0 &&
           profile.Tst.Raw() > 0;
}

std::string NothingPassedText(const Session& session, const std::string& catalogName,
                                 const std::string& viewed, const std::string& skipped)
{
    std::string text = Txt(64987) + kLineEnd + catalogName + kLineEnd + kLineEnd + Txt(64988) + kLineEnd + kLineEnd +
                       viewed + kLineEnd + kLineEnd;
    if (!skipped.empty()) {
        const int index = session.Steel.SteelIndex;
        const std::vector<std::string> items = design::GradeItemsFor(session.Steel, session.Document.Code);
        const std::string grade =
            index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : std::string();
        text += Txt(64989) + grade + ":" + kLineEnd + kLineEnd + skipped + kLineEnd + kLineEnd;
    }
    return text + Txt(64990);
}

// The profile of the state's catalog row becomes the section, named with its catalog and
// paired when the paired section is on. Throws std::out_of_range for a row that is not there.
void TakeCatalogRow(const design::aTAllSort& allSort, TaskState& state)
{
    const design::TAllSort& catalog = allSort.at(static_cast<std::size_t>(state.SortamentIndex));
    model::TS section = catalog.Sort.at(static_cast<std::size_t>(state.SortamentRow - 1));
    section.SortName = catalog.Name;
    state.Document.Section = model::ApplyDoubleSection(std::move(section), state.Document.DoubleSection);
}

// A catalog choice that fails tells the user in bold red, as the grid click does.
void ChooseProfile(Session& session, ChangeKind kind, int index, int row, state::Messages& messages)
{
    if (session.AllSort.empty())
        return;
    const ChangeOutcome outcome = ApplyChange(
        session,
        {kind,
         [&](TaskState& state) {
             state.SortamentIndex = index;
             state.SortamentRow = row;
             TakeCatalogRow(session.AllSort, state);
             return std::string();
         }},
        messages);
    if (!outcome.Accepted)
        messages.ConS(Txt(65054), state::TextStyle::Bold, state::clRed);
}

} // namespace

void TakeFirstCatalogProfile(const design::aTAllSort& allSort, TaskState& state, state::Messages& messages)
{
    if (allSort.empty())
        return;
    TaskState first = state;
    first.SortamentIndex = 0;
    first.SortamentRow = 1;
    try {
        TakeCatalogRow(allSort, first);
    } catch (const std::exception&) {
        messages.ConS(Txt(65054), state::TextStyle::Bold, state::clRed);
        return;
    }
    state = std::move(first);
}

ChangeOutcome cbX2Click(Session& session, bool checked, state::Messages& messages)
{
    return ApplyChange(session,
                       {ChangeKind::DoubleSection,
                        [checked](TaskState& state) {
                            model::TaskDocument& doc = state.Document;
                            doc.DoubleSection = checked;
                            doc.Section = model::ApplyDoubleSection(doc.Section, checked);
                            return std::string();
                        }},
                       messages);
}

void sgSortamentClick(Session& session, int row, state::Messages& messages)
{
    ChooseProfile(session, ChangeKind::Profile, session.SortamentIndex, row, messages);
}

void cbSortamentChange(Session& session, int index, state::Messages& messages)
{
    ChooseProfile(session, ChangeKind::Catalog, index, 1, messages);
}

SelectionOutcome btNeedProfilClick(Session& session, state::Messages& messages, state::MessageBox& messageBox,
                                   NothingPassedMessage message, const TrialRunner& runTrials)
{
    SelectionOutcome outcome;
    if (session.AllSort.empty() || session.SortamentIndex < 0 ||
        session.SortamentIndex >= static_cast<int>(session.AllSort.size()))
        return outcome;
    outcome.Ran = true;
    // The trials read only copies: a runner may run them off the session's thread while the
    // session goes on taking changes.
    const design::TAllSort catalog = session.AllSort[static_cast<std::size_t>(session.SortamentIndex)];
    const design::SteelSettings steel = session.Steel;
    const model::TaskDocument started = session.Document;
    const int startedCatalog = session.SortamentIndex;
    const int N = static_cast<int>(catalog.Sort.size());
    // The profiles are tried on a scratch copy of the task: the session is not touched until
    // the choice enters as one change.
    model::TaskDocument doc = session.Document;
    // A run that ends in an error leaves the grid's row as it was.
    int chosenRow = session.SortamentRow;
    session.ForEachView([N](SessionView& view) { view.SelectionStarted(N - 1); });

    design::SelectionTrail trail;
    trail.Catalog = catalog.Name;
    trail.FileOrder = session.Options.SelectionInFileOrder;
    const std::vector<int> order = design::SelectionOrder(catalog.Sort, trail.FileOrder);
    trail.Candidates.reserve(order.size());
    std::string viewed, skipped;
    try {
        const auto tryProfiles = [&](state::Messages& trialMessages) {
            // The girder's own solution serves every profile. A profile whose trial is not
            // regular gets the whole run, as every profile does when the girder has no regular
            // solution: its console lines and errors are then the run's own.
            const std::optional<analysis::SectionTrials> trials = analysis::SectionTrials::Prepare(doc);
            for (int position = 0; position < N; ++position) {
                const int k = order[static_cast<std::size_t>(position)];
                const model::TS& profile = catalog.Sort[static_cast<std::size_t>(k)];
                design::TrailCandidate& candidate = trail.Candidates.emplace_back();
                candidate.Name = profile.Name;
                candidate.Mass = profile.Q.ToReal();
                candidate.CatalogIndex = k;
                const auto progress = [&session, position] {
                    session.ForEachView([position](SessionView& view) { view.SelectionProgress(position); });
                };
                // A damaged row (no stiffness, no moduli, no thickness) cannot be checked: it would
                // fail the analysis and end the run, or pass by division by zero.
                if (!CanBeChecked(profile)) {
                    candidate.Status = design::TrailStatus::CannotBeChecked;
                    candidate.Reason = model::Format(Txt(65746), {profile.Name});
                    trialMessages.ConS(candidate.Reason, state::TextStyle::Bold, state::clRed);
                    progress();
                    continue;
                }
                doc.Section = model::ApplyDoubleSection(profile, doc.DoubleSection);
                candidate.Name = doc.Section.Name;
                try {
                    std::optional<analysis::SectionTrial> trial;
                    if (trials)
                        trial = trials->Try(doc.Section);
                    std::optional<analysis::AnalysisResult> whole;
                    if (!trial) {
                        whole.emplace();
                        analysis::RunExecute(*whole, doc, trialMessages);
                        if (!whole->FindExtremes(doc.Section))
                            throw Error(model::Txt(65671));
                    }
                    progress();
                    const design::RyLookup ry =
                        design::RyOfSection(steel, doc.Section, doc.DoubleSection, doc.RyBy, doc.Code);
                    if (ry.Ry < 0) {
                        candidate.Status = design::TrailStatus::NoRy;
                        skipped += doc.Section.Name + ", ";
                        continue;
                    }
                    viewed += doc.Section.Name + ", ";
                    // A whole run is judged as the session judges its own (a mechanism checks
                    // nothing, so its profile cannot pass); a trial by its own sums.
                    candidate.Design =
                        whole ? DesignOfRun(steel, doc, *whole)
                              : design::RunDesign({trial->Extrema, true, trial->Points, doc.Section, doc.DoubleSection,
                                                   ry.Ry, doc.gC.ToReal(), doc.Progib, doc.Code, doc.Plastic,
                                                   doc.DeflectionRule, doc.E, doc.Stability,
                                                   design::LayoutOfRun(trials->OwnLoads(), trials->CarriesSelfWeight()),
                                                   ry.Ryn, trial->Spans});
                } catch (const std::exception& error) {
                    // Before a profile passed, the error ends the run as it always did; after,
                    // the choice stands and the failing heavier profile only says why.
                    if (!trail.Chosen)
                        throw;
                    candidate.Status = design::TrailStatus::Failed;
                    candidate.Reason = model::Format(Txt(65813), {std::string(error.what())});
                    progress();
                    continue;
                }
                if (!trail.Chosen && candidate.Passes())
                    trail.Chosen = trail.Candidates.size() - 1;
            }
        };
        if (runTrials)
            runTrials(tryProfiles);
        else
            tryProfiles(messages);
        if (!(session.Document == started) || session.SortamentIndex != startedCatalog) {
            // The choice was made for an earlier state of the task: it is not taken.
            session.ForEachView([](SessionView& view) { view.SelectionFinished(); });
            messages.ConS(Txt(65920), state::TextStyle::Bold, state::clRed);
            outcome.Dropped = true;
            return outcome;
        }
        if (const design::TrailCandidate* chosen = trail.ChosenCandidate()) {
            chosenRow = chosen->CatalogIndex + 1;
            outcome.ChosenIndex = chosen->CatalogIndex;
        } else {
            // The heaviest tried (the last row in file order) stays, as before.
            chosenRow = order.empty() ? N : order.back() + 1;
            messageBox.MsgBox(message == NothingPassedMessage::WithLists
                                  ? NothingPassedText(session, catalog.Name, viewed, skipped)
                                  : Txt(64987) + kLineEnd + catalog.Name + kLineEnd + kLineEnd + Txt(64990),
                              session.State.AppName, 48);
        }
        session.Trail = std::move(trail);
    } catch (const std::exception& error) {
        outcome.Error = error.what();
        session.Trail.reset();
    }

    session.ForEachView([](SessionView& view) { view.SelectionFinished(); });
    const ChangeOutcome chosen = ApplyChange(session,
                                             {ChangeKind::Selection,
                                              [&](TaskState& state) {
                                                  state.SortamentRow = chosenRow;
                                                  TakeCatalogRow(session.AllSort, state);
                                                  return std::string();
                                              }},
                                             messages);
    if (!chosen.Accepted)
        messages.ConS(Txt(65054), state::TextStyle::Bold, state::clRed);
    else if (!chosen.Changed && session.Trail && session.Options.ReportTrail)
        // The grid's profile was already the one chosen: the report still takes the new trail.
        RefreshResults(session, messages, Touched::Material, true);
    return outcome;
}

} // namespace kolvar::session
