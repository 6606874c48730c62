#include "session/results.h"

#include "design/report.h"

namespace kolvar::session {

void OutResult(Session& session, state::Messages& /*messages*/)
{
    design::ReportOutcome outcome = design::WriteReport(
        {session.Document, session.Result, session.Steel, session.FixingItems, session.DateTimeNow(),
         session.State.ProjectName, session.State.ObjectName, session.State.StructureName,
         session.ShortReport, !session.AllSort.empty()});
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

} // namespace kolvar::session
