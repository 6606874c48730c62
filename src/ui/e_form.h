#pragma once

#include "ui/parameter_dialog.h"

class QTableWidget;

namespace kolvar::ui {

// The modulus of elasticity E in MPa, with a list of materials and their moduli:
// selecting a row copies its value into the field.
class TEForm final : public ParameterDialog {
    Q_OBJECT

public:
    TEForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent = nullptr);

    // What every opening does: the material names again from their numbered text, and the
    // field showing E.
    void Open(int modulus);
    // The accepted E, MPa; valid after "&Принять" closed the dialog.
    int Value() const { return value_; }

    TCalculatorCombo* Field() const { return calccmbE_; }
    QTableWidget* List() const { return lvE_; }

protected:
    bool CheckValues() override;

private:
    void FillList();

    TCalculatorCombo* calccmbE_;
    QTableWidget* lvE_;
    int value_ = 0;
};

// The main window's command (button btE, menu item mainMenuE): on "&Принять" the document
// takes E, the captions follow, the task counts as changed and the analysis runs again
// with the report. True when accepted.
bool btEClick(PageContext& context, QWidget* parent, const ModalRun& run = ExecModal);

} // namespace kolvar::ui
