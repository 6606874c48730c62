// One change through the change point: the rule, the record for undo, the analysis, the
// report and the notification of an observer.
#include "session/task_changes.h"
#include "girders.h"
#include "model/file_io.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace kolvar;

struct CountingView final : session::SessionView {
    void TaskChanged(session::ChangeSet) override { ++told; }
    long told = 0;
};

model::TaskDocument ExampleTask(const char* name)
{
    state::ProgramState st;
    st.AppName = model::GetVersionString("ProductName");
    st.AppVersion = model::GetVersionString("FileVersion");
    const std::optional<std::string> bytes = model::ReadFileBytes(std::string(KOLVAR_EXAMPLES) + "/" + name);
    if (!bytes)
        throw std::runtime_error("example missing");
    const storage::TaskFileParse parse =
        storage::ParseTaskFile(*bytes, storage::TaskFileVersionLine(st), model::TaskDocument{});
    if (parse.Result != storage::TaskFileParse::Outcome::Read)
        throw std::runtime_error("example unreadable");
    return parse.Document;
}

// Alternates E between two values, so that every change is accepted and runs everything.
void EditModulus(benchmark::State& state, model::TaskDocument document)
{
    session::Session session;
    session.Document = std::move(document);
    CountingView view;
    session.AddView(&view);
    state::RecordingPane console, report;
    state::Messages messages(console, report, [] { return std::string("12:00:00"); });
    int step = 0;
    for (auto _ : state) {
        const int E = 206000 + (++step % 2);
        const session::ChangeOutcome outcome = session::ApplyChange(
            session, {session::ChangeKind::Modulus, [E](session::TaskState& s) {
                          s.Document.E = E;
                          return std::string();
                      }},
            messages);
        benchmark::DoNotOptimize(outcome);
        // The undo history of a long run is not what is measured.
        if (session.History.UndoDepth() > 256) {
            state.PauseTiming();
            session::StartNewHistory(session);
            state.ResumeTiming();
        }
    }
    state.counters["report lines"] = static_cast<double>(session.Report.Lines().size());
    if (view.told == 0)
        state.SkipWithError("no notification");
}

void BM_ChangeThreeSpanExample(benchmark::State& state) { EditModulus(state, ExampleTask("continuous_beam.kolvar")); }
void BM_Change100Supports1000Loads(benchmark::State& state)
{
    EditModulus(state, bench::ContinuousGirder(101, 3000, 1000).Doc());
}

void BM_UndoRedo100Supports1000Loads(benchmark::State& state)
{
    session::Session session;
    session.Document = bench::ContinuousGirder(101, 3000, 1000).Doc();
    state::RecordingPane console, report;
    state::Messages messages(console, report, [] { return std::string("12:00:00"); });
    (void)session::ApplyChange(session, {session::ChangeKind::Modulus, [](session::TaskState& s) {
                                            s.Document.E = 70000;
                                            return std::string();
                                        }},
                              messages);
    bool back = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back ? session::Undo(session, messages) : session::Redo(session, messages));
        back = !back;
    }
}

} // namespace

BENCHMARK(BM_ChangeThreeSpanExample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change100Supports1000Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo100Supports1000Loads)->Unit(benchmark::kMillisecond);
