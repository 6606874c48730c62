#pragma once

#include "ui/parameter_dialog.h"

#include "model/fixed_point.h"

#include <QList>
#include <QPersistentModelIndex>

class QTreeWidget;
class QTreeWidgetItem;

namespace kolvar::ui {

// The working-conditions factor γc, with the reference tree of the design code's factors:
// clicking nodes (Ctrl+click adds one) writes the product of their factors into the field.
class TGCForm final : public ParameterDialog {
    Q_OBJECT

public:
    TGCForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent = nullptr);

    // What every opening does: the tree again from the numbered texts, fully expanded, and
    // the field showing γc.
    void Open(model::Fixed gC);
    // The accepted γc, four decimals; valid after "&Принять" closed the dialog.
    model::Fixed Value() const { return value_; }

    TCalculatorCombo* Field() const { return calccmbgC_; }
    QTreeWidget* Tree() const { return trvgC_; }

protected:
    bool CheckValues() override;

private:
    void TreeClicked();

    TCalculatorCombo* calccmbgC_;
    QTreeWidget* trvgC_;
    // The selected nodes in the order they were selected; the product follows that order.
    QList<QPersistentModelIndex> selectionOrder_;
    model::Fixed value_;
};

// The main window's command (button btgC, menu item mainMenugC): on "&Принять" the
// document takes γc, the captions follow, the task counts as changed and the analysis runs
// again with the report. True when accepted.
bool btgCClick(PageContext& context, QWidget* parent, const ModalRun& run = ExecModal);

} // namespace kolvar::ui
