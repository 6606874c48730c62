#include "design/selection.h"

#include "analysis/section_trials.h"
#include "design/report.h"
#include "localisation/texts.h"
#include "model/error.h"

#include <cstddef>

namespace kolvar::design {

namespace {

using analysis::DiagramKind;
using localisation::Txt;

const std::string CRLF = "\r\n";

// The selection's own conditions: the reduced stress is held to Ry·γc, without the 1,15
// that the report allows.
bool Passes(const analysis::DiagramExtrema& r, int Ry, long double gC, long long ratio, int progib)
{
    const long double sigma = analysis::MaxAbs(r.MaxOf(DiagramKind::N), r.MinOf(DiagramKind::N));
    const long double tau = analysis::MaxAbs(r.MaxOf(DiagramKind::K), r.MinOf(DiagramKind::K));
    const long double sMax = r.MaxOf(DiagramKind::S).Value;
    return Ry * gC >= sigma && 0.58L * Ry * gC >= tau && sMax <= Ry * gC && ratio >= progib;
}

std::string NothingPassedMessage(const Session& session, const std::string& catalogName,
                                 const std::string& viewed, const std::string& skipped)
{
    std::string text = Txt(64987) + CRLF + catalogName + CRLF + CRLF + Txt(64988) + CRLF + CRLF +
                       viewed + CRLF + CRLF;
    if (!skipped.empty()) {
        const int index = session.Steel.SteelIndex;
        const std::string grade =
            index >= 0 && index < static_cast<int>(session.Steel.GradeItems.size())
                ? session.Steel.GradeItems[static_cast<std::size_t>(index)]
                : std::string();
        text += Txt(64989) + grade + ":" + CRLF + CRLF + skipped + CRLF + CRLF;
    }
    return text + Txt(64990);
}

void SetRow(Session& session, int row)
{
    session.SortamentRow = row;
    if (session.View)
        session.View->CatalogRowChanged(row);
}

} // namespace

void cbX2Click(Session& session, state::Messages& messages)
{
    model::TaskDocument& doc = session.Document;
    doc.Section = model::ApplyDoubleSection(doc.Section, doc.DoubleSection);
    RunExecuteOutResult(session, messages);
}

void sgSortamentClick(Session& session, state::Messages& messages)
{
    if (session.AllSort.empty())
        return;
    try {
        const TAllSort& catalog = session.AllSort.at(static_cast<std::size_t>(session.SortamentIndex));
        model::TS section = catalog.Sort.at(static_cast<std::size_t>(session.SortamentRow - 1));
        section.SortName = catalog.Name;
        session.Document.Section = std::move(section);
        cbX2Click(session, messages);
    } catch (const std::exception&) {
        messages.ConS(Txt(65054), state::TextStyle::Bold, state::clRed);
    }
}

void cbSortamentChange(Session& session, int index, state::Messages& messages)
{
    session.SortamentIndex = index;
    SetRow(session, 1);
    sgSortamentClick(session, messages);
}

SelectionOutcome btNeedProfilClick(Session& session, state::Messages& messages,
                                   state::MessageBox& messageBox)
{
    SelectionOutcome outcome;
    if (session.AllSort.empty() || session.SortamentIndex < 0 ||
        session.SortamentIndex >= static_cast<int>(session.AllSort.size()))
        return outcome;
    outcome.Ran = true;
    const TAllSort& catalog = session.AllSort[static_cast<std::size_t>(session.SortamentIndex)];
    const int N = static_cast<int>(catalog.Sort.size());
    model::TaskDocument& doc = session.Document;
    if (session.View)
        session.View->SelectionStarted(N - 1);

    std::string viewed, skipped;
    try {
        // The girder's own solution serves every profile. A profile whose trial is not
        // regular gets the whole run, as every profile does when the girder has no regular
        // solution: its console lines and errors are then the run's own.
        const std::optional<analysis::SectionTrials> trials = analysis::SectionTrials::Prepare(doc);
        bool found = false;
        for (int k = 0; k < N && !found; ++k) {
            const model::TS& profile = catalog.Sort[static_cast<std::size_t>(k)];
            std::optional<analysis::DiagramExtrema> extrema;
            if (trials) {
                doc.Section = model::ApplyDoubleSection(profile, doc.DoubleSection);
                extrema = trials->Try(doc.Section);
            }
            if (!extrema) {
                doc.Section = profile;
                cbX2Click(session, messages);
            }
            if (session.View)
                session.View->SelectionProgress(k);
            if (!extrema) {
                if (!session.Result.FindExtremes(doc.Section))
                    throw Error("Слишком большой прогиб!");
                extrema = session.Result;
            }
            const long long ratio = DeflectionRatio(*extrema);
            const int Ry = RyByThickness(session.Steel, doc.Section, doc.DoubleSection);
            if (Ry < 0) {
                skipped += doc.Section.Name + ", ";
                continue;
            }
            viewed += doc.Section.Name + ", ";
            if (Passes(*extrema, Ry, doc.gC.ToReal(), ratio, doc.Progib)) {
                SetRow(session, k + 1);
                outcome.ChosenIndex = k;
                found = true;
            }
        }
        if (!found) {
            SetRow(session, N);
            messageBox.MsgBox(NothingPassedMessage(session, catalog.Name, viewed, skipped),
                              session.State.AppName, 48);
        }
    } catch (const std::exception& error) {
        outcome.Error = error.what();
    }

    if (session.View)
        session.View->SelectionFinished();
    sgSortamentClick(session, messages);
    return outcome;
}

} // namespace kolvar::design
