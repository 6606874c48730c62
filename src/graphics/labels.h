#pragma once

#include "analysis/calc_epur.h"
#include "model/units.h"

#include <QColor>

#include <optional>
#include <string>
#include <string_view>

namespace kolvar::graphics {

// Labels of the scheme in the display units. The number format comes from the settings, so
// a format that cannot print a real falls back to two decimals: a drawing never throws.
std::string ForceLabel(long double kN, const model::DisplayUnits& units);     // "12kN"
std::string MomentLabel(long double kNm, const model::DisplayUnits& units);   // "12kN·m"
// Intensity of a distributed load: "q" or, for a trapezoid (|K| > 1e-9), "q1:q2", then
// "kN/m".
std::string DistLoadLabel(const analysis::TDistLoad& load, const model::DisplayUnits& units);

// The diagram of a paint box name ("pbProgib", "pbUgol", "pbM", "pbQ", "pbNorm", "pbKas",
// "pbSigma"); none for any other name.
std::optional<analysis::DiagramKind> DiagramKindByName(std::string_view name);
// The paint box name of a diagram kind.
const char* DiagramName(analysis::DiagramKind kind);
// The round caption ("M,kN·m"); empty for no kind.
std::string DiagramCaption(std::optional<analysis::DiagramKind> kind, const model::DisplayUnits& units);
// The hatching colour; grey for no kind.
QColor DiagramColour(std::optional<analysis::DiagramKind> kind);
// The text of a diagram value v as the diagram labels show it (P in thousandths of the
// length unit, U in hundredths of a degree, M and Q in the display units, stresses in MPa).
std::string DiagramValueText(analysis::DiagramKind kind, long double v, const model::DisplayUnits& units);

// The plotted values at a point: Left and Right times FibreSign for M and N, then times
// FSgn for every kind but S. A positive plotted value lies above the axis.
analysis::TDiagValue PlottedValue(analysis::DiagramKind kind, analysis::TDiagValue value, int FSgn,
                                  int FibreSign);
// The value a label shows for a plotted value: times FibreSign once more for M and N, so
// labels show value × FSgn whichever side the option plots on.
long double LabelValue(analysis::DiagramKind kind, long double plotted, int FibreSign);

} // namespace kolvar::graphics
