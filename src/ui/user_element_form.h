#pragma once

#include "ui/parameter_dialog.h"

#include "model/scheme.h"

#include <array>

class QPushButton;

namespace kolvar::ui {

// A section of the user's own: mass, web thickness, Jx, Wx and Sx, and optionally the
// geometry after them (an empty field is "no data"). The fields keep what was typed last;
// they are never filled from the current section.
class TUserElementForm final : public ParameterDialog {
    Q_OBJECT

public:
    TUserElementForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent = nullptr);

    // The accepted section; valid after "&Принять" closed the dialog.
    const model::TS& Value() const { return value_; }

    // calccmbQ, calccmbTst, calccmbJx, calccmbWx, calccmbSx in this order.
    const std::array<TCalculatorCombo*, 5>& Fields() const { return fields_; }
    // The optional fields in the catalog's column order (h, b, tf, R, A, Iy, Wy, iy, ix, It, Iw).
    const std::array<TCalculatorCombo*, model::kGeometryColumnCount>& GeometryFields() const
    {
        return geometryFields_;
    }
    QPushButton* ClearButton() const { return btClear_; }

protected:
    // A refusal goes to the console, as the values are checked together.
    bool CheckValues() override;

private:
    void Clear();

    std::array<TCalculatorCombo*, 5> fields_{};
    std::array<TCalculatorCombo*, model::kGeometryColumnCount> geometryFields_{};
    QPushButton* btClear_;
    model::TS value_;
};

// The main window's command (button btUserElement, menu item mainMenuUserElement): on
// "&Принять" the section becomes the user section, undoubled whatever the double-section
// box says, and the analysis runs again with the report. True when accepted.
bool btUserElementClick(PageContext& context, QWidget* parent, const ModalRun& run = ExecModal);

} // namespace kolvar::ui
