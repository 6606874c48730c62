#pragma once

#include "graphics/artwork.h"
#include "graphics/view_mapping.h"
#include "graphics/view_options.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <span>

class QPainter;

namespace kolvar::analysis {
struct AnalysisResult;
}

namespace kolvar::graphics {

// The kind of a picture control on the scheme view.
enum class TImg { iOpora, iSharnir, iForce, iMoment, iNil };

// One picture control of the scheme view as the screen drawing sees it. The drawing moves
// it (TopLeft, in the view's coordinates) and shows or hides it; a control being dragged
// (isMoved) keeps its place and gets no label.
struct SchemePicture {
    TImg Img = TImg::iNil;
    int Coord = 0;         // mm
    long double Value = 0; // kN for a force, kN·m for a moment
    bool isMoved = false;
    QPoint TopLeft;
    bool Visible = false;
};

// Height of the scheme with all its distributed-load bands: 24 px per entry of QLoads
// (the self weight included) + 160.
int SchemeHeight(const analysis::AnalysisResult& result);

// Draws the scheme into Rect (left = top = 0) of the painter and returns the view mapping
// it used. Screen mode (OnScreen): supports, hinges, forces and moments are picture
// controls, which are placed from `pictures` (in the order of the lists: supports, hinges,
// then the loads) with the labels of the visible loads, and hidden loads are named in a red
// notice. Picture mode paints every element and every load, whatever the show marks.
ViewMapping DrawScheme(QPainter& painter, const QRect& Rect, bool OnScreen, const DrawingContext& context,
                       std::span<SchemePicture> pictures = {});

// The picture of a force or moment control: by the sign of Value × FSgn, "F_UP" when
// positive, else "F_DOWN"; "M_CW" when positive, else "M_CCW". Supports and hinges have
// theirs; none for iNil.
std::optional<Art> SetLoadPicture(TImg img, long double Value, int FSgn);

} // namespace kolvar::graphics
