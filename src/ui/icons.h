#pragma once

#include <QIcon>
#include <QPixmap>

namespace kolvar::ui {

// The program's pictures, drawn in code so that they stay sharp at any size.
QPixmap SectionOkPixmap();    // status bar: the section passes
QPixmap SectionNoPixmap();    // status bar: it does not
QPixmap HintPixmap();         // the hint glyph of the status bar and its button
QIcon ApplicationIcon();      // a rolled I-section
QIcon PageIcon(int page);     // the four editing pages: options, supports, loads, material
QIcon OptionIcon(int row);    // rows 0 … 7 of the options grid
QIcon ToolIcon(const char* name); // "oy", "hint", "zoom", "alldiagrams"
QIcon FlagIcon(int position);     // language list: 0 Russian, 1 English

} // namespace kolvar::ui
