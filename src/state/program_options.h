#pragma once

#include "model/task_document.h"

#include <string>

namespace kolvar::state {

// Bounds of the main window in pixels.
struct WindowBounds {
    int Left = 343;
    int Top = 144;
    int Width = 917;
    int Height = 766;
    bool operator==(const WindowBounds&) const = default;
};

// The program options of the options page and the settings file that are not part of the
// task (the display units and the number format live in the task document).
struct ProgramOptions {
    int StepZShow = 100;           // step along the girder, mm
    int BMPWidth = 800;            // width of exported pictures, px
    int JPGCompQ = 80;             // JPEG quality, percent
    std::string IsEpColor = "true"; // colour JPEG pictures
    int FibreSign = -1;            // −1 "++ (build)", +1 "-- (mech)"; one run only
    bool ShortReport = false;      // the short report of the View menu; not in the settings file
    WindowBounds Bounds;
    bool SelectionInFileOrder = false; // the selection tries the catalog in file order, not by mass
    bool ReportTrail = false;          // the report ends with the trail of the last selection
    model::DesignCode DefaultCode = model::DesignCode::Snip; // the code of a new task
    bool operator==(const ProgramOptions&) const = default;
};

} // namespace kolvar::state
