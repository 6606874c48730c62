#pragma once

class QFileDialog;

namespace kolvar::qt_shared {

// Qt's own file dialog starts small, with narrow columns and side bar that cut names,
// sizes and dates short: this gives it room (within the screen) and fits the columns to
// their texts. A native dialog of the desktop is left alone.
void FitFileDialog(QFileDialog& dialog);

} // namespace kolvar::qt_shared
