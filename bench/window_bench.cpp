// Opening a task in the main window, as a drop of the file does: reading, the analysis, the
// report, the report pane, the scheme and the diagrams laid out and painted (offscreen), until
// the result is shown. Arg 0: 100 supports and 1000 loads; arg 1: the largest girder the limits
// allow (900 supports, 100 hinges, 10000 loads). An edit of the large task: how long the window's
// thread is held at once, also with the all-diagrams window open. The automatic selection on
// both. Run: build/bench/window_bench
#include "girders.h"
#include "model/file_io.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"
#include "ui/main_window.h"
#include "ui/rich_text_pane.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace kolvar;

std::string TaskFileText(const testing::Girder& girder)
{
    state::ProgramState st;
    st.AppName = model::GetVersionString("ProductName");
    st.AppVersion = model::GetVersionString("FileVersion");
    return storage::WriteTaskFile(girder.Doc(), st);
}

struct Window {
    Window()
    {
        folder = fs::temp_directory_path() / ("kolvar-window-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::copy(fs::path(KOLVAR_PROGRAM_DIR) / "Sortament", folder / "Sortament");
        fs::copy_file(fs::path(KOLVAR_PROGRAM_DIR) / "kolvar.lcf", folder / "kolvar.lcf");
        const auto write = [this](const char* name, const std::string& text) {
            model::WriteFileReplacing(folder / name, text, name);
            return folder / name;
        };
        small = write("small.kolvar", TaskFileText(bench::ContinuousGirder(2, 3000, 1)));
        tasks[0] = write("large.kolvar", TaskFileText(bench::ContinuousGirder(101, 3000, 1000)));
        tasks[1] = write("largest.kolvar", TaskFileText(bench::GerberGirder(901, 3000, 9, 10000)));
        form = std::make_unique<ui::TMainForm>(ui::MainFormEnvironment{
            folder / "kolvar", {}, &box, [](const std::string&) { return std::nullopt; },
            [] { return std::nullopt; }, [](const fs::path&) {}, [](QDialog&) { return 0; }});
        form->FormCreate();
        form->resize(1400, 900);
        form->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        form.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder, small;
    fs::path tasks[2];
    state::ScriptedMessageBox box;
    std::unique_ptr<ui::TMainForm> form;
};

// Made by the first benchmark, dropped before the application ends.
std::unique_ptr<Window>& WindowHolder()
{
    static std::unique_ptr<Window> window;
    return window;
}

Window& TheWindow()
{
    if (!WindowHolder())
        WindowHolder() = std::make_unique<Window>();
    return *WindowHolder();
}

// CPU time of the calling thread in ms.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the event loop, sleeping while it has nothing to do, until the window shows the task's
// result and the report pane has laid it out; the most CPU time one turn of the loop took (how
// long input waits at most when a core is free: the time other programs take the core from the
// window's thread is left out, as is the time it sleeps waiting for the analysis).
double ShowResult(ui::TMainForm& form)
{
    double longest = 0;
    const auto turn = [&longest](QEventLoop::ProcessEventsFlags flags) {
        const double cpu = ThreadCpuMs();
        QApplication::processEvents(flags);
        longest = std::max(longest, ThreadCpuMs() - cpu);
    };
    while (form.Session().ResultPending())
        turn(QEventLoop::WaitForMoreEvents);
    turn(QEventLoop::AllEvents); // what the result's arrival posted: painting
    while (form.Report().LayingOut())
        turn(QEventLoop::WaitForMoreEvents);
    turn(QEventLoop::AllEvents);
    return longest;
}

// Counters: open_call_ms, the time until the drop returns to the event loop; longest_turn_ms,
// the longest turn of the loop after it (in the window thread's CPU time).
void BM_OpenTask(benchmark::State& state)
{
    Window& w = TheWindow();
    double call = 0, longest = 0;
    for (auto _ : state) {
        QElapsedTimer drop;
        drop.start();
        w.form->DropFile(w.tasks[state.range(0)]);
        call = std::max(call, drop.nsecsElapsed() / 1e6);
        longest = std::max(longest, ShowResult(*w.form));
        state.PauseTiming();
        w.form->DropFile(w.small);
        ShowResult(*w.form);
        state.ResumeTiming();
    }
    state.counters["open_call_ms"] = call;
    state.counters["longest_turn_ms"] = longest;
}
// CPU time of the whole process: the analysis thread's included.
BENCHMARK(BM_OpenTask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The way back: a small task replaces the large one, whose picture controls go.
void BM_LeaveTask(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        state.PauseTiming();
        w.form->DropFile(w.tasks[state.range(0)]);
        QApplication::processEvents();
        state.ResumeTiming();
        w.form->DropFile(w.small);
        ShowResult(*w.form);
    }
}
BENCHMARK(BM_LeaveTask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An edit of the open task (the Oy turn) until its result is shown. Counters: change_ms, the
// time until the change point returns to the window; longest_turn_ms, the longest turn of the
// event loop after it (the arrival of the result: report pane, scheme, diagrams), in the window
// thread's CPU time. The second
// argument 0 takes the runner away, so every run is done on the window's thread (for comparison).
void BM_EditTask(benchmark::State& state)
{
    Window& w = TheWindow();
    session::ResultRunner* runner = w.form->Session().Runner;
    if (state.range(1) == 0)
        w.form->Session().Runner = nullptr;
    w.form->DropFile(w.tasks[state.range(0)]);
    ShowResult(*w.form);
    double change = 0, longest = 0;
    for (auto _ : state) {
        QElapsedTimer call;
        call.start();
        w.form->btOYAxisClick();
        change = std::max(change, call.nsecsElapsed() / 1e6);
        longest = std::max(longest, ShowResult(*w.form));
    }
    state.counters["change_ms"] = change;
    state.counters["longest_turn_ms"] = longest;
    w.form->DropFile(w.small);
    ShowResult(*w.form);
    w.form->Session().Runner = runner;
}
BENCHMARK(BM_EditTask)->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The all-diagrams window beside the largest girder: shown, then an Oy turn until its result is
// shown. Counters: show_turn_ms and edit_turn_ms, the longest turn of the event loop in each (in
// the window thread's CPU time).
void BM_AllDiagramsWindow(benchmark::State& state)
{
    Window& w = TheWindow();
    w.form->DropFile(w.tasks[1]);
    ShowResult(*w.form);
    auto* button = w.form->findChild<QAbstractButton*>("btShowAllEpur");
    // Turns of the loop for what is left to paint; the longest.
    const auto settle = [] {
        double longest = 0;
        for (int i = 0; i < 20; ++i) {
            const double cpu = ThreadCpuMs();
            QApplication::processEvents();
            longest = std::max(longest, ThreadCpuMs() - cpu);
        }
        return longest;
    };
    double show = 0, edit = 0;
    for (auto _ : state) {
        button->click();
        show = std::max(show, settle());
        w.form->btOYAxisClick();
        edit = std::max({edit, ShowResult(*w.form), settle()});
        state.PauseTiming();
        button->click();
        settle();
        state.ResumeTiming();
    }
    state.counters["show_turn_ms"] = show;
    state.counters["edit_turn_ms"] = edit;
    w.form->DropFile(w.small);
    ShowResult(*w.form);
}
BENCHMARK(BM_AllDiagramsWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The automatic selection over the first catalog on the open task. Counters: click_ms, how long
// the click took (the whole selection: the window runs its event loop meanwhile);
// longest_gap_ms, the most window-thread CPU time between two ticks of a 10 ms timer during it
// (how long input would have waited).
void BM_SelectProfile(benchmark::State& state)
{
    Window& w = TheWindow();
    w.form->DropFile(w.tasks[state.range(0)]);
    ShowResult(*w.form);
    auto* button = w.form->findChild<QAbstractButton*>("btNeedProfil");
    double click = 0, gap = 0;
    for (auto _ : state) {
        double last = ThreadCpuMs();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const double now = ThreadCpuMs();
            gap = std::max(gap, now - last);
            last = now;
        });
        ticks.start(10);
        QElapsedTimer clicked;
        clicked.start();
        button->click();
        click = std::max(click, clicked.nsecsElapsed() / 1e6);
        ticks.stop();
        state.PauseTiming();
        ShowResult(*w.form);
        state.ResumeTiming();
    }
    state.counters["click_ms"] = click;
    state.counters["longest_gap_ms"] = gap;
    w.form->DropFile(w.small);
    ShowResult(*w.form);
}
BENCHMARK(BM_SelectProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    WindowHolder().reset();
    benchmark::Shutdown();
    return 0;
}
