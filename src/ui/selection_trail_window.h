#pragma once

#include "design/selection_trail.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

namespace kolvar::ui {

// Every profile a selection tried, in a sortable table: name, mass, each check's η, the
// governing check and the outcome, the chosen one in bold. Ctrl+C or the button copy the
// table as tab-separated text; Esc closes the window.
class SelectionTrailWindow final : public QDialog {
public:
    SelectionTrailWindow(const design::SelectionTrail& trail, QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }
    QLabel* Outcome() const { return outcome_; }
    // The table in its shown order, a line per row after the titles, cells split by tabs.
    QString TableText() const;
    void CopyToClipboard() const;

private:
    QTableWidget* table_ = nullptr;
    QLabel* outcome_ = nullptr;
};

// Opens the window of `trail` over `parent` in place of one opened before; it deletes itself
// when closed.
SelectionTrailWindow* ShowSelectionTrail(const design::SelectionTrail& trail, QWidget* parent);

} // namespace kolvar::ui
