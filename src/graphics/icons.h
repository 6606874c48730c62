#pragma once

#include <QIcon>
#include <QPixmap>

namespace kolvar::graphics {

// The pictures of the windows' buttons, pages and lists, drawn in code so that they stay
// sharp at any size. The scheme's pictures are in artwork.h.
QPixmap SectionOkPixmap();    // status bar: the section passes
QPixmap SectionNoPixmap();    // status bar: it does not
QPixmap HintPixmap();         // the hint glyph of the status bar and its button
// The tips window's picture: a lit bulb over a girder on two supports, `size` pixels square.
QPixmap TipOfTheDayPixmap(int size = 48);
QIcon ApplicationIcon();      // a rolled I-section
QIcon PageIcon(int page);     // the four editing pages: options, supports, loads, material
QIcon OptionIcon(int row);    // rows 0 … 7 of the options grid
QIcon ToolIcon(const char* name); // "oy", "hint", "zoom", "alldiagrams"
QIcon FlagIcon(int position);     // language list: 0 Russian, 1 English

} // namespace kolvar::graphics
