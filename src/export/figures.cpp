/*
 * Lists the exported figures and draws them. ExportFigures gives their file names, titles and view
 * names. FigureSize and PaintFigure choose the scheme drawing or a diagram by the view name, and
 * DrawFigure puts both together on a white image. ExportViewOptions fills the options that the
 * drawing context carries.
 */
#include "export/figures.h"

#include "graphics/diagram_drawing.h"
#include "graphics/scheme_drawing.h"
#include "model/texts.h"
#include "model/units.h"

#include <QPainter>

namespace kolvar::exports {

using model::Txt;

std::vector<Figure> ExportFigures(const model::DisplayUnits& units)
{
    const std::string force = units.ForceUnit.Name;
    const std::string length = units.LengthUnit.Name;
    const std::string stress = " [" + Txt(65134) + "]";
    // "pbKolvar" in the first entry is the value IsScheme tests for. The three stress diagrams
    // share one unit text.
    return {
        {"kolvar.jpg", Txt(65150), "pbKolvar"},
        {"progib.jpg", Txt(65151) + " [" + length + "-3]", "pbProgib"},
        {"ugol.jpg", Txt(65120), "pbUgol"},
        {"m.jpg", Txt(65121) + " [" + force + "·" + length + "]", "pbM"},
        {"q.jpg", Txt(65122) + " [" + force + "]", "pbQ"},
        {"n.jpg", Txt(65123) + stress, "pbNorm"},
        {"k.jpg", Txt(65124) + stress, "pbKas"},
        {"s.jpg", Txt(65125) + stress, "pbSigma"},
    };
}

QSize FigureSize(const Figure& figure, int width, const graphics::DrawingContext& context)
{
    // A diagram is a third of the width high, so width 600 gives 600 × 200. The scheme's height
    // comes from the result.
    return {width, figure.IsScheme() ? graphics::SchemeHeight(context.Result) : width / 3};
}

void PaintFigure(QPainter& painter, const QRect& rect, const Figure& figure,
                 const graphics::DrawingContext& context)
{
    if (figure.IsScheme())
        graphics::DrawScheme(painter, rect, false, context);
    else
        graphics::DoPaintEpur(painter, rect, true, figure.ViewName, context);
}

QImage DrawFigure(const Figure& figure, int width, const graphics::DrawingContext& context)
{
    const QSize size = FigureSize(figure, width, context);
    // A non-positive size, a failed allocation or an inactive painter each give a null image,
    // which the HTML export reports as out of resources.
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!painter.isActive())
        return {};
    PaintFigure(painter, QRect(QPoint(0, 0), size), figure, context);
    return image;
}

graphics::ViewOptions ExportViewOptions(bool isSectionOk, int fibreSign, bool shortReport,
                                        const std::string& appVersion)
{
    graphics::ViewOptions options;
    options.IsSectionOk = isSectionOk;
    options.FibreSign = fibreSign;
    options.ShortReport = shortReport;
    options.AppVersion = appVersion;
    return options;
}

} // namespace kolvar::exports
