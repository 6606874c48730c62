#pragma once

class QWidget;

namespace kolvar::ui {

// Fills the widget's background with its window colour darkened by `percent` (headers,
// the button column, the splitter).
void DarkenBackground(QWidget* widget, int percent = 20);

} // namespace kolvar::ui
