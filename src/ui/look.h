#pragma once

#include <QString>

#include <string>

class QWidget;

namespace kolvar::ui {

// A core text (UTF-8) as a Qt string.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// A hint "short|long": the short part is the tool tip, the long part goes to the status bar.
void SetHint(QWidget* widget, const QString& hint);

// Fills the widget's background with its window colour darkened by `percent` (headers,
// the button column, the splitter).
void DarkenBackground(QWidget* widget, int percent = 20);

} // namespace kolvar::ui
