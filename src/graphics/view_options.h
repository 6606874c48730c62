#pragma once

#include <string>

namespace kolvar::analysis {
struct AnalysisResult;
}
namespace kolvar::model {
struct TaskDocument;
}

namespace kolvar::graphics {

class Artwork;

// What the views show besides the task and its result: the marks of the "show" menu, the
// report mode, the verdict, the moment-fibre option and the zoom of the track bars. The
// window fills it from its controls; an export fills it from the same state.
struct ViewOptions {
    bool FShow = true;        // point forces on the scheme
    bool MShow = true;        // point moments on the scheme
    bool QShow = true;        // distributed loads on the scheme
    bool HatchShow = true;    // coloured hatching in the diagrams
    bool ShortReport = false; // report mode "Коротко/Целиком"
    bool IsSectionOk = false; // the section passes its checks
    int FibreSign = -1;       // −1 "++ (build)": positive moments below the axis; +1 "-- (mech)"
    int HorizontalZoom = 300; // px: width of the scheme and of every diagram view
    int EpurScaleY = 10;      // diagram height in tenths of its scroll box's client height
    std::string AppVersion;   // written in the scheme's top-right corner
};

// Height (px) of a diagram view whose scroll box has `clientHeight` px, at zoom 5 … 30.
inline int DiagramViewHeight(int clientHeight, int epurScaleY) { return clientHeight * epurScaleY / 10; }

// Everything a drawing reads. The drawing changes none of it.
struct DrawingContext {
    const model::TaskDocument& Document;
    const analysis::AnalysisResult& Result;
    const ViewOptions& Options;
    const Artwork& Art;
};

} // namespace kolvar::graphics
