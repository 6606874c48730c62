// The envelope of patterned live load: N + 1 solutions on one elimination, against running
// every one of the 2^N arrangements as a task of its own.
// Run: build/bench/envelope_bench
#include "girders.h"

#include "analysis/load_envelope.h"
#include "model/load_groups.h"
#include "model/number_text.h"

#include <benchmark/benchmark.h>

namespace {

using kolvar::testing::Girder;

// Loads in two groups: every other row permanent, the rest one patterned live group.
Girder GroupedGirder(int spans, int spanLength, int loads)
{
    Girder girder = kolvar::bench::ContinuousGirder(spans, spanLength, loads);
    kolvar::model::TaskDocument& doc = girder.Doc();
    doc.Groups = {kolvar::model::SinglePermanentGroup(), kolvar::model::NewLiveGroup(1)};
    for (std::size_t r = 1; r < doc.LoadRows.size(); r += 2)
        doc.LoadRows[r].Group = 2;
    return girder;
}

void RunEnvelope(benchmark::State& state, const Girder& girder)
{
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::analysis::AnalysisResult result;
    for (auto _ : state) {
        kolvar::analysis::RunExecute(result, girder.Doc(), messages);
        benchmark::DoNotOptimize(result.Envelope);
    }
    if (!result.Calculated || !result.Envelope)
        state.SkipWithError("no envelope");
    else
    {
        state.counters["units"] = static_cast<double>(result.Envelope->Responses.Units.size());
        state.counters["points"] = static_cast<double>(result.Envelope->Responses.Xs.size());
    }
}

// The analysis with the envelope of 100 live units (one per span).
void BM_Envelope100Spans1000LoadsTwoGroups(benchmark::State& state)
{
    RunEnvelope(state, GroupedGirder(100, 3000, 1000));
}

// N spans: the envelope against every arrangement run alone (the way N + 1 is measured
// against 2^N); Arg = N.
void BM_EnvelopeOfNSpans(benchmark::State& state)
{
    RunEnvelope(state, GroupedGirder(static_cast<int>(state.range(0)), 4000, 4 * static_cast<int>(state.range(0))));
}

void BM_EveryArrangementOfNSpans(benchmark::State& state)
{
    const int spans = static_cast<int>(state.range(0));
    const Girder girder = GroupedGirder(spans, 4000, 4 * spans);
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::analysis::AnalysisResult result;
    // Each arrangement: the permanent rows and the live rows of the spans on, as a plain task
    // (a row goes with the span of its start: the cost is measured here, not the values).
    for (auto _ : state)
        for (unsigned on = 0; on < (1u << spans); ++on) {
            kolvar::model::TaskDocument doc = girder.Doc();
            doc.Groups.clear();
            doc.LoadRows.clear();
            for (const kolvar::model::LoadRow& row : girder.Doc().LoadRows) {
                const int x = static_cast<int>(kolvar::model::TextToReal(row.SubItems[0]) * 1000);
                if (row.Group == 1 || ((on >> std::min(spans - 1, x / 4000)) & 1u)) {
                    doc.LoadRows.push_back(row);
                    doc.LoadRows.back().Group = 1;
                }
            }
            kolvar::analysis::RunExecute(result, doc, messages);
            benchmark::DoNotOptimize(result.MaxValue);
        }
}

} // namespace

BENCHMARK(BM_Envelope100Spans1000LoadsTwoGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeOfNSpans)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryArrangementOfNSpans)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
