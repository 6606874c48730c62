// The exports of the largest girder (100 supports, 1000 loads): the HTML page with eight
// 800 px JPEG pictures, the word-processor document and the PDF, each written to disk.
// Run: build/bench/export_bench
#include "session/results.h"
#include "session/session.h"
#include "export/html_export.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "girders.h"
#include "graphics/artwork.h"
#include "state/recording.h"

#include <benchmark/benchmark.h>


#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct LargeExport {
    LargeExport()
    {
        session.Document = kolvar::bench::ContinuousGirder(101, 3000, 1000).Doc();
        session.State.AppName = "Kolvar";
        session.State.AppVersion = "0.1.0";
        session.State.DataFileName = "/tmp/large.kolvar";
        session.Options.BMPWidth = 800;
        kolvar::state::RecordingPane console, unused;
        kolvar::state::Messages messages(console, unused);
        kolvar::session::RunExecuteOutResult(session, messages);
        options.IsSectionOk = session.State.IsSectionOk;
        folder = fs::temp_directory_path() / ("kolvar-export-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~LargeExport() { fs::remove_all(folder); }
    kolvar::exports::ExportSource Source() const { return {session, options, art}; }

    kolvar::session::Session session;
    kolvar::graphics::ViewOptions options;
    kolvar::graphics::Artwork art = kolvar::graphics::LoadGraphics();
    fs::path folder;
};

LargeExport& Large()
{
    static LargeExport large;
    return large;
}

void Check(benchmark::State& state, bool ok)
{
    if (!ok)
        state.SkipWithError("the export failed");
}

void BM_HtmlExport(benchmark::State& state)
{
    LargeExport& large = Large();
    kolvar::state::RecordingPane console, unused;
    kolvar::state::Messages messages(console, unused);
    kolvar::state::ScriptedMessageBox box;
    std::string error;
    state.counters["points"] = static_cast<double>(large.session.Result.SwitchPoints.size());
    state.counters["report lines"] = static_cast<double>(large.session.Report.Lines().size());
    for (auto _ : state)
        Check(state, kolvar::exports::WriteHtmlExport(large.Source(), large.folder / "page.htm", messages, box,
                                                      error) == kolvar::exports::HtmlOutcome::Written);
}
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond);

void BM_WordExport(benchmark::State& state)
{
    LargeExport& large = Large();
    kolvar::state::RecordingPane console, unused;
    kolvar::state::Messages messages(console, unused);
    std::string error;
    for (auto _ : state)
        Check(state, kolvar::exports::WriteWordExport(large.Source(), large.folder / "doc.docx", messages, error));
}
BENCHMARK(BM_WordExport)->Unit(benchmark::kMillisecond);

void BM_PdfExport(benchmark::State& state)
{
    LargeExport& large = Large();
    std::string error;
    for (auto _ : state)
        Check(state, kolvar::exports::WritePdfExport(large.Source(), large.folder / "r.pdf", error));
    state.counters["bytes"] = static_cast<double>(fs::file_size(large.folder / "r.pdf"));
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond);

} // namespace
