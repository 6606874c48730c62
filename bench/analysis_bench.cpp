// Solution and extrema of girders of growing size.
// Run: build/bench/analysis_bench
#include "girder.h"

#include <benchmark/benchmark.h>

namespace {

using kolvar::model::FixingKind;
using kolvar::testing::Girder;

// Mixed loads spread over the girder; every fourth kind, values and places vary.
void AddMixedLoads(Girder& girder, int L, int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>((static_cast<long long>(L) * (2 * i + 1)) / (2 * count));
        const long double v = -1 - (i % 7);
        switch (i % 4) {
        case 0: girder.Force(x, v); break;
        case 1: girder.Moment(x, v / 2); break;
        case 2: girder.Uniform(x, std::min(L, x + L / 10), v); break;
        default: girder.Trapezoid(x, std::min(L, x + L / 7), v, -v / 2); break;
        }
    }
}

Girder ContinuousGirder(int spans, int spanLength, int loads)
{
    const int L = spans * spanLength;
    Girder girder(L, FixingKind::Hinged, FixingKind::Hinged);
    for (int s = 1; s < spans; ++s)
        girder.Support(s * spanLength);
    AddMixedLoads(girder, L, loads);
    return girder;
}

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

BENCHMARK(BM_SixMetresOneForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentySpans200Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredSupports1000Loads)->Unit(benchmark::kMillisecond);

} // namespace
