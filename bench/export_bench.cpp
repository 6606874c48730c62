// The exports of a large girder (100 supports, 1000 loads) and of the largest the limits
// allow (900 supports, 100 hinges, 10000 loads): the HTML page with eight 800 px JPEG
// pictures, the word-processor document, the PDF and the scheme as a PNG, each written to disk.
// Run: build/bench/export_bench
#include "export/figures.h"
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
    explicit LargeExport(const kolvar::testing::Girder& girder)
    {
        session.Document = girder.Doc();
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

// state.range(0): 0 the large girder, 1 the largest.
LargeExport& Large(const benchmark::State& state)
{
    if (state.range(0) == 0) {
        static LargeExport large(kolvar::bench::ContinuousGirder(101, 3000, 1000));
        return large;
    }
    static LargeExport largest(kolvar::bench::GerberGirder(901, 3000, 9, 10000));
    return largest;
}

void Check(benchmark::State& state, bool ok)
{
    if (!ok)
        state.SkipWithError("the export failed");
}

void BM_HtmlExport(benchmark::State& state)
{
    LargeExport& large = Large(state);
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
BENCHMARK(BM_HtmlExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WordExport(benchmark::State& state)
{
    LargeExport& large = Large(state);
    kolvar::state::RecordingPane console, unused;
    kolvar::state::Messages messages(console, unused);
    std::string error;
    for (auto _ : state)
        Check(state, kolvar::exports::WriteWordExport(large.Source(), large.folder / "doc.docx", messages, error));
}
BENCHMARK(BM_WordExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PdfExport(benchmark::State& state)
{
    LargeExport& large = Large(state);
    std::string error;
    for (auto _ : state)
        Check(state, kolvar::exports::WritePdfExport(large.Source(), large.folder / "r.pdf", error));
    state.counters["bytes"] = static_cast<double>(fs::file_size(large.folder / "r.pdf"));
}
BENCHMARK(BM_PdfExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PngExport(benchmark::State& state)
{
    LargeExport& large = Large(state);
    std::string error;
    for (auto _ : state)
        Check(state, kolvar::exports::WritePngPictures(large.Source(), large.folder / "png", error));
    state.counters["scheme height"] =
        kolvar::exports::FigureSize(kolvar::exports::ExportFigures(large.session.Document.Units).front(), 800,
                                    {large.session.Document, large.session.Result, large.options, large.art})
            .height();
}
BENCHMARK(BM_PngExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
