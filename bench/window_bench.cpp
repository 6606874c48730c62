// Opening a task in the main window, as a drop of the file does: reading, the analysis, the
// report, the report pane, the scheme and the diagrams laid out and painted (offscreen), until
// the result is shown. Arg 0: 100 supports and 1000 loads; arg 1: the largest girder the limits
// allow (900 supports, 100 hinges, 10000 loads). An edit of the large task: how long the window's
// thread is held at once. Run: build/bench/window_bench
#include "girders.h"
#include "model/file_io.h"
#include "model/version.h"
#include "state/recording.h"
#include "storage/task_file.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <memory>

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

// Runs the event loop until the window shows the task's result; the longest single turn of
// the loop in ms (how long input would have waited at most).
double ShowResult(ui::TMainForm& form)
{
    double longest = 0;
    QElapsedTimer turn;
    do {
        turn.start();
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        longest = std::max(longest, turn.nsecsElapsed() / 1e6);
    } while (form.Session().ResultPending());
    return longest;
}

void BM_OpenTask(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        w.form->DropFile(w.tasks[state.range(0)]);
        ShowResult(*w.form);
        state.PauseTiming();
        w.form->DropFile(w.small);
        ShowResult(*w.form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
// event loop after it (the arrival of the result: report pane, scheme, diagrams). The second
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
BENCHMARK(BM_EditTask)->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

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
