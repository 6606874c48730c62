#pragma once

#include "model/task_document.h"
#include "ui/page_context.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kolvar::ui {

class TCalculatorCombo;

// The "Устойчивость" group of the material page: whether the general stability of the girder
// is checked (the title's box), the level the loads act at, and for each flange what holds it:
// nothing, a continuous rigid deck, or braces at coordinates kept in ascending order. Every
// edit is one change of the task; the group shows the document and why the check has no data.
class StabilityGroup final : public QGroupBox {
public:
    explicit StabilityGroup(PageContext context, QWidget* parent = nullptr);

    void Refresh();

    // One flange's controls.
    struct FlangeControls {
        QComboBox* Kind = nullptr;
        TCalculatorCombo* Field = nullptr;
        QPushButton* Add = nullptr;
        QPushButton* Delete = nullptr;
        QListWidget* List = nullptr;
    };
    QComboBox* LoadLevel() const { return level_; }
    const FlangeControls& Flange(bool top) const { return top ? top_ : bottom_; }
    QLabel* Status() const { return status_; }

private:
    void BuildFlange(FlangeControls& controls, bool top, int row);
    void AddBrace(bool top);
    void DeleteBrace(bool top);
    void Report(bool accepted, const std::string& error);

    PageContext context_;
    QComboBox* level_ = nullptr;
    FlangeControls top_;
    FlangeControls bottom_;
    QLabel* status_ = nullptr;
    bool programmatic_ = false;
};

} // namespace kolvar::ui
