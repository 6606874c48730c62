#pragma once

#include "ui/parameter_dialog.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kolvar::ui {

// The deflection limit n of span/n, with the reference tree of the design code's limits: a
// click on a limit "L/n" copies n into the field.
class TProgibForm final : public ParameterDialog {
    Q_OBJECT

public:
    TProgibForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent = nullptr);

    // What every opening does: the tree again from the numbered texts (they follow the
    // interface language), fully expanded, and the field showing n.
    void Open(int progib);
    // The accepted n; valid after "&Принять" closed the dialog.
    int Value() const { return value_; }

    TCalculatorCombo* Field() const { return calccmbProgib_; }
    QTreeWidget* Tree() const { return trvProgib_; }

protected:
    bool CheckValues() override;

private:
    void TreeClicked(QTreeWidgetItem* item);

    TCalculatorCombo* calccmbProgib_;
    QTreeWidget* trvProgib_;
    int value_ = 0;
};

// The main window's command (button btProgib, menu item mainMenuProgib): on "&Принять" the
// document takes n, the captions follow, the task counts as changed and the report is
// rebuilt without a new analysis. True when accepted.
bool btProgibClick(PageContext& context, QWidget* parent, const ModalRun& run = ExecModal);

} // namespace kolvar::ui
