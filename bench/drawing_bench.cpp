// Drawing of the scheme and of each diagram of the largest girder (100 supports, 1000 loads)
// into a 1600 px wide image, as a repaint during a drag has to.
// Run: build/bench/drawing_bench
#include "girders.h"
#include "graphics/artwork.h"
#include "graphics/diagram_drawing.h"
#include "graphics/labels.h"
#include "graphics/pointer_mapping.h"
#include "graphics/scheme_drawing.h"
#include "model/number_text.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>


namespace {

using kolvar::analysis::DiagramKind;

constexpr int kWidth = 1600;

struct LargeGirder {
    LargeGirder() : girder(kolvar::bench::ContinuousGirder(101, 3000, 1000)), run(girder.Doc())
    {
        options.IsSectionOk = true;
        options.AppVersion = "0.1.0";
    }
    kolvar::graphics::DrawingContext Context() const { return {girder.Doc(), run.result, options, artwork}; }

    kolvar::testing::Girder girder;
    kolvar::testing::Analysed run;
    kolvar::graphics::ViewOptions options;
    kolvar::graphics::Artwork artwork = kolvar::graphics::LoadGraphics();
};

const LargeGirder& Girder()
{
    static const LargeGirder girder;
    return girder;
}

void Report(benchmark::State& state, const LargeGirder& g)
{
    if (!g.run.result.Calculated)
        state.SkipWithError("the girder was not solved");
    state.counters["points"] = static_cast<double>(g.run.result.SwitchPoints.size());
}

// The whole scheme as the picture export makes it: every band of its 500 distributed loads.
void BM_SchemePicture(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const int H = kolvar::graphics::SchemeHeight(g.run.result);
    QImage image(kWidth, H, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kolvar::graphics::DrawScheme(painter, image.rect(), false, g.Context());
    }
    state.counters["height"] = H;
    Report(state, g);
}

// One repaint of the scheme view: its full height, clipped to a 1600 × 400 window.
void BM_SchemeViewRepaint(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const int H = kolvar::graphics::SchemeHeight(g.run.result);
    QImage window(kWidth, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.translate(0, 400 - H); // scrolled to the girder at the bottom
        painter.setClipRect(QRect(0, H - 400, kWidth, 400));
        kolvar::graphics::DrawScheme(painter, QRect(0, 0, kWidth, H), false, g.Context());
    }
    Report(state, g);
}

// A repaint of a diagram view: the view keeps the values while the result stays.
void BM_Diagram(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const auto kind = static_cast<DiagramKind>(state.range(0));
    const auto values = kolvar::graphics::DiagramValues(kind, g.Context());
    QImage image(kWidth, kWidth / 3, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kolvar::graphics::DoPaintEpur(painter, image.rect(), true, kolvar::graphics::DiagramName(kind),
                                      g.Context(), &values);
    }
    state.SetLabel(kolvar::graphics::DiagramName(kind));
    Report(state, g);
}

// The first paint after an analysis, or a picture export: every value evaluated.
void BM_DiagramFirstPaint(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const auto kind = static_cast<DiagramKind>(state.range(0));
    QImage image(kWidth, kWidth / 3, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kolvar::graphics::DoPaintEpur(painter, image.rect(), true, kolvar::graphics::DiagramName(kind),
                                      g.Context());
    }
    state.SetLabel(kolvar::graphics::DiagramName(kind));
    Report(state, g);
}

// The picture controls of the scheme view as the window keeps them: supports, hinges, loads.
std::vector<kolvar::graphics::SchemePicture> Pictures(const kolvar::model::TaskDocument& doc)
{
    using kolvar::graphics::TImg;
    std::vector<kolvar::graphics::SchemePicture> pictures;
    const auto mm = [&doc](const std::string& text) {
        return kolvar::model::CurrToMM(kolvar::model::TextToFixed(text), doc.Units);
    };
    for (const std::string& text : doc.Supports.Items())
        pictures.push_back({TImg::iOpora, mm(text), 0, false, {}, false});
    for (const std::string& text : doc.Hinges.Items())
        pictures.push_back({TImg::iSharnir, mm(text), 0, false, {}, false});
    for (const kolvar::model::LoadRow& row : doc.LoadRows)
        if (row.ImageIndex <= 1 && !row.SubItems.empty())
            pictures.push_back({row.ImageIndex == 0 ? TImg::iForce : TImg::iMoment, mm(row.SubItems[0]),
                                kolvar::model::TextToReal(row.Caption), false, {}, false});
    return pictures;
}

// One step of a drag: the dragged support moves a pixel, its hint text is made, and the
// scheme view (1600 × 400 window of its full height) is repainted with every picture placed.
void BM_DragStep(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const int H = kolvar::graphics::SchemeHeight(g.run.result);
    const kolvar::graphics::ViewMapping m = kolvar::graphics::ViewMapping::For(kWidth, H, g.girder.Doc().L);
    std::vector<kolvar::graphics::SchemePicture> pictures = Pictures(g.girder.Doc());
    kolvar::graphics::SchemePicture& dragged = pictures.at(pictures.size() / 2);
    dragged.isMoved = true;
    dragged.TopLeft = QPoint(m.Px(dragged.Coord) - 8, H - 105 + 2);
    QImage window(kWidth, 400, QImage::Format_RGB32);
    int dx = 0;
    std::size_t hintLength = 0;
    for (auto _ : state) {
        dx = (dx + 1) % 200;
        dragged.TopLeft.setX(m.Px(dragged.Coord) - 8 - 100 + dx);
        const int x = kolvar::graphics::DragMm(dragged.TopLeft.x(), 8, m, 100, g.girder.Doc().L);
        hintLength += kolvar::graphics::DragHintText(dragged.Img, x, dragged.Coord, g.girder.Doc().Units).size();
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.translate(0, 400 - H);
        painter.setClipRect(QRect(0, H - 400, kWidth, 400));
        kolvar::graphics::DrawScheme(painter, QRect(0, 0, kWidth, H), true, g.Context(), pictures);
    }
    benchmark::DoNotOptimize(hintLength);
    state.counters["pictures"] = static_cast<double>(pictures.size());
    Report(state, g);
}

// One update of the value hint as the pointer moves: the coordinate and the seven diagrams
// evaluated there, turned into the eight lines.
void BM_ValueHint(benchmark::State& state)
{
    const LargeGirder& g = Girder();
    const int L = g.girder.Doc().L;
    int X = 60;
    std::size_t length = 0;
    for (auto _ : state) {
        X = X >= kWidth - 50 ? 60 : X + 7;
        const int x = kolvar::graphics::HintMm(X, kWidth, L, 100);
        length += kolvar::graphics::ValueHintText(g.run.result, x, g.girder.Doc().Section, g.girder.Doc().Units).size();
    }
    benchmark::DoNotOptimize(length);
    Report(state, g);
}

BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueHint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchemePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diagram)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagramFirstPaint)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
