// The automatic selection over the largest shipped catalog: on a 20-span, 200-load girder and
// on a 100-support, 1000-load girder, with and without the self weight. Every profile is
// tried and left in the trail with its checks; "trail" counts them.
// Run: build/bench/selection_bench
#include "design/load_all_sort.h"
#include "session/selection.h"
#include "girders.h"
#include "state/recording.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void RunSelection(benchmark::State& state, kolvar::model::TaskDocument document)
{
    kolvar::state::RecordingPane console, report;
    kolvar::state::Messages messages(console, report);
    kolvar::state::ScriptedMessageBox messageBox;

    kolvar::session::Session session;
    session.Document = std::move(document);
    if (!kolvar::design::LoadAllSort(KOLVAR_SORTAMENT_DIR, 1049, session.AllSort, messages)) {
        state.SkipWithError("no shipped catalogs in " KOLVAR_SORTAMENT_DIR);
        return;
    }
    const auto largest = std::max_element(
        session.AllSort.begin(), session.AllSort.end(),
        [](const auto& a, const auto& b) { return a.Sort.size() < b.Sort.size(); });
    session.SortamentIndex = static_cast<int>(largest - session.AllSort.begin());

    int tried = 0;
    std::size_t trail = 0;
    for (auto _ : state) {
        session.SortamentRow = 1;
        const auto outcome = kolvar::session::btNeedProfilClick(session, messages, messageBox);
        tried = outcome.ChosenIndex ? *outcome.ChosenIndex + 1 : static_cast<int>(largest->Sort.size());
        trail = session.Trail ? session.Trail->Candidates.size() : 0;
    }
    state.counters["profiles"] = static_cast<double>(largest->Sort.size());
    state.counters["tried"] = tried;
    state.counters["trail"] = static_cast<double>(trail);
}

// Arg 1: the loads of the girder as built; arg 100: a hundred times heavier, so that no
// profile passes and every one is tried.
void BM_SelectionOverTheLargestCatalog(benchmark::State& state)
{
    RunSelection(state, kolvar::bench::ContinuousGirder(20, 6000, 200, static_cast<long double>(state.range(0))).Doc());
}

// Arg 0 or 1: the self weight off or on.
void BM_SelectionOnHundredSupports1000Loads(benchmark::State& state)
{
    kolvar::testing::Girder girder = kolvar::bench::ContinuousGirder(101, 3000, 1000);
    if (state.range(0) != 0)
        girder.SelfWeight();
    RunSelection(state, girder.Doc());
}

BENCHMARK(BM_SelectionOverTheLargestCatalog)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionOnHundredSupports1000Loads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
