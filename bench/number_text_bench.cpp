// Number texts are made for every list row, label and diagram value on screen.
#include "model/format.h"
#include "model/number_text.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kolvar::model;

void BM_FormatFixed(benchmark::State& state)
{
    long double v = 1.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format("%1.2f", {v}));
        v += 0.37L;
    }
}
BENCHMARK(BM_FormatFixed);

void BM_MMToStr(benchmark::State& state)
{
    const DisplayUnits units;
    int mm = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MMToStr(mm++, units));
}
BENCHMARK(BM_MMToStr);

void BM_TextToFixed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToFixed("1234.5678"));
}
BENCHMARK(BM_TextToFixed);

} // namespace
