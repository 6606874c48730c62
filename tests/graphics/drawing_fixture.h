#pragma once

#include "analysis/run_execute.h"
#include "girder.h"
#include "graphics/artwork.h"
#include "graphics/view_options.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace kolvar::testing {

// A GUI application for the whole test program (fonts need one); no widgets.
class QtGuiApplication final : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[24] = "kolvar_graphics_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// A girder, its analysis and the view options, drawn onto white images.
struct Drawing {
    explicit Drawing(const Girder& girder) : document(girder.Doc()), run(document) {}

    // Runs the analysis again (after the document changed).
    void Reanalyse() { analysis::RunExecute(run.result, document, run.messages); }

    graphics::DrawingContext Context() const { return {document, run.result, options, artwork}; }

    QImage Paint(int W, int H, const std::function<void(QPainter&, const QRect&)>& draw) const
    {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter, QRect(0, 0, W, H));
        return image;
    }

    model::TaskDocument document;
    Analysed run;
    graphics::ViewOptions options;
    graphics::Artwork artwork = graphics::LoadGraphics();
};

inline bool IsBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }
inline bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
inline bool IsGreen(QRgb c) { return qGreen(c) > 90 && qRed(c) < 60 && qBlue(c) < 60; }
inline bool IsWhite(QRgb c) { return c == qRgb(255, 255, 255); }

// Pixels in the rectangle [x0, x1) × [y0, y1) that satisfy `test`.
inline int CountPixels(const QImage& image, int x0, int y0, int x1, int y1, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace kolvar::testing

#define KOLVAR_QT_GUI_APPLICATION_FOR_TESTS                                                      \
    [[maybe_unused]] static const auto* const kolvarQtGuiApplication =                           \
        ::testing::AddGlobalTestEnvironment(new ::kolvar::testing::QtGuiApplication)
