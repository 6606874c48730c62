#pragma once

#include "graphics/view_options.h"

#include <QImage>

#include <string>
#include <vector>

namespace kolvar::model {
struct DisplayUnits;
}

namespace kolvar::exports {

// One exported figure: its picture file name, its title line and what draws it.
struct Figure {
    std::string FileName; // "kolvar.jpg", "progib.jpg", …
    std::string Title;    // "Рис.1 Расчётная схема балки", with its unit in brackets
    std::string ViewName; // "pbKolvar" for the scheme, else the diagram's view name
    bool IsScheme() const { return ViewName == "pbKolvar"; }
};

// The eight figures in the order the documents show them: the scheme, then the diagrams
// P, U, M, Q, N, K, S. Titles in the active language with the task's unit names.
std::vector<Figure> ExportFigures(const model::DisplayUnits& units);

// The figure's size at picture width `width`: the scheme is width × SchemeHeight, each
// diagram width × (width div 3).
QSize FigureSize(const Figure& figure, int width, const graphics::DrawingContext& context);

// The figure drawn in picture mode on a white image; a null image when the system has no
// room for it.
QImage DrawFigure(const Figure& figure, int width, const graphics::DrawingContext& context);

// Draws the figure into `rect` of any painter (a PDF page draws it as vector graphics).
void PaintFigure(QPainter& painter, const QRect& rect, const Figure& figure,
                 const graphics::DrawingContext& context);

// The view options an export draws with when it has no window: every load shown, the
// settings' fibre sign, the verdict of the report.
graphics::ViewOptions ExportViewOptions(bool isSectionOk, int fibreSign, bool shortReport,
                                        const std::string& appVersion);

} // namespace kolvar::exports
