#pragma once

#include "session/session.h"

#include <ostream>
#include <string>

namespace kolvar::app {

// The analysis result of the session as a JSON document, in internal units (mm, kN, kN·m,
// MPa, degrees): the solution, reactions, extrema and every switch point with the Left and
// Right values of the seven diagrams for the current section.
std::string AnalysisJson(const session::Session& session);
// The same text written to `out` piece by piece.
void WriteAnalysisJson(const session::Session& session, std::ostream& out);

// The checks of the current section and the trail of the last selection: every profile tried
// with its mass, whether it passes, its governing check and ratio, or why it was skipped.
std::string SelectionJson(const session::Session& session);

} // namespace kolvar::app
