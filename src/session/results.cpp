#include "session/results.h"

#include "analysis/load_envelope.h"
#include "design/report.h"
#include "design/ry_by_flange.h"

namespace kolvar::session {

design::DesignResult DesignOfRun(const design::SteelSettings& steel, const model::TaskDocument& doc,
                                 const analysis::AnalysisResult& result)
{
    const design::RyLookup ry = design::RyOfSection(steel, doc.Section, doc.DoubleSection, doc.RyBy, doc.Code);
    const bool hasResult = result.EndReactions.size() >= 2;
    if (result.Envelope && hasResult) {
        // Strength on the design set's envelope, deflection on the characteristic set's.
        const analysis::EnvelopeExtrema& envelope = result.Envelope->Extrema;
        design::DesignInput input{envelope.Design, hasResult, envelope.Points, doc.Section, doc.DoubleSection, ry.Ry,
                                  doc.gC.ToReal(), doc.Progib, doc.Code, doc.Plastic, doc.DeflectionRule, doc.E,
                                  doc.Stability, design::LayoutOfRun(result), ry.Ryn, analysis::SpanLayoutOf(result)};
        input.DeflectionExtrema = &envelope.Characteristic;
        input.DeflectionPoints = envelope.CharacteristicPoints;
        return design::RunDesign(input);
    }
    const std::vector<analysis::PointSums> points = result.SwitchPointSums();
    return design::RunDesign({result, hasResult, points, doc.Section, doc.DoubleSection, ry.Ry,
                              doc.gC.ToReal(), doc.Progib, doc.Code, doc.Plastic, doc.DeflectionRule, doc.E,
                              doc.Stability, design::LayoutOfRun(result), ry.Ryn, analysis::SpanLayoutOf(result)});
}

design::DesignResult DesignOfSession(const Session& session)
{
    return DesignOfRun(session.Steel, session.Document, session.Result);
}

void OutResult(Session& session, state::Messages& /*messages*/)
{
    session.Design = DesignOfSession(session);
    if (!session.BuildsReport) {
        session.Report.Clear();
        return;
    }
    design::ReportOutcome outcome = design::WriteReport(
        {session.Document, session.Result, session.Steel, session.Design, session.FixingItems, session.DateTimeNow(),
         session.State.ProjectName, session.State.ObjectName, session.State.StructureName,
         session.Options.ShortReport, !session.AllSort.empty(),
         session.Options.ReportTrail && session.Trail ? &*session.Trail : nullptr});
    session.Report = std::move(outcome.Lines);
    if (outcome.RyStatusText)
        session.RyStatusText = std::move(*outcome.RyStatusText);
    if (outcome.SectionOk)
        session.State.IsSectionOk = *outcome.SectionOk;
}

namespace {

// The run's progress goes to every view of the session.
class ViewsOfRun final : public analysis::RunObserver {
public:
    explicit ViewsOfRun(const Session& session) : session_(session) {}
    void RunStarted() override { session_.ForEachView([](SessionView& v) { v.RunStarted(); }); }
    void DiagramsChanged() override { session_.ForEachView([](SessionView& v) { v.DiagramsChanged(); }); }
    void RunFinished() override { session_.ForEachView([](SessionView& v) { v.RunFinished(); }); }

private:
    const Session& session_;
};

} // namespace

void RunExecuteOutResult(Session& session, state::Messages& messages)
{
    ViewsOfRun views(session);
    analysis::RunExecuteOutResult(session.Result, session.Document, messages,
                                  [&] { OutResult(session, messages); }, &views);
}

void RunResults(Session& session, state::Messages& messages, bool reportOnly)
{
    try {
        if (reportOnly)
            OutResult(session, messages);
        else
            RunExecuteOutResult(session, messages);
    } catch (const std::exception& error) {
        // The views are told all the same: they show what the run left.
        messages.ConSError(error.what());
    }
}

} // namespace kolvar::session
