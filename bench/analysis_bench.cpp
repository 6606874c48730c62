// Solution and extrema of girders of growing size, up to the limits of the analysis.
// Run: build/bench/analysis_bench
#include "girders.h"

#include <benchmark/benchmark.h>

namespace {

using kolvar::bench::ContinuousGirder;
using kolvar::model::FixingKind;
using kolvar::testing::Girder;

void RunGirder(benchmark::State& state, const Girder& girder)
{
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::analysis::AnalysisResult result;
    for (auto _ : state) {
        kolvar::analysis::RunExecute(result, girder.Doc(), messages);
        benchmark::DoNotOptimize(result.MaxValue);
    }
    if (!result.Calculated)
        state.SkipWithError("the girder was not solved");
    state.counters["points"] = static_cast<double>(result.SwitchPoints.size());
}

void BM_SixMetresOneForce(benchmark::State& state)
{
    Girder girder(6000, FixingKind::Hinged, FixingKind::Hinged);
    girder.Force(3000, -10);
    RunGirder(state, girder);
}

void BM_TwentySpans200Loads(benchmark::State& state)
{
    RunGirder(state, ContinuousGirder(20, 6000, 200));
}

void BM_HundredSupports1000Loads(benchmark::State& state)
{
    RunGirder(state, ContinuousGirder(101, 3000, 1000));
}

// At the limits: 900 supports and 100 hinges (1000 together), 10000 loads.
void BM_ThousandSupportsAndHinges10000Loads(benchmark::State& state)
{
    const Girder girder = kolvar::bench::GerberGirder(901, 3000, 9, 10000);
    if (girder.Doc().Supports.Count() + girder.Doc().Hinges.Count() != 1000)
        state.SkipWithError("the girder is not at the limit");
    RunGirder(state, girder);
}

BENCHMARK(BM_SixMetresOneForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentySpans200Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredSupports1000Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandSupportsAndHinges10000Loads)->Unit(benchmark::kMillisecond);

} // namespace
