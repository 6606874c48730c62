#pragma once

#include "ui/page_context.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace kolvar::ui {

// The code the section is checked by, its plastic reserve (SP 16 only) and the rule of the
// deflection limit: three choices of the task on the material page. Each choice is a change
// of the task; the controls follow the task through the notifier. The controls are children
// of `parent`, which lays them out.
class DesignCodePanel final : public QWidget {
public:
    explicit DesignCodePanel(PageContext context, QWidget* parent = nullptr);

    // Shows the choices of the task in force.
    void Refresh();
    // The labels and items in the language in force.
    void RelabelTexts();

    QComboBox* Code() const { return cbCode_; }
    QCheckBox* Plastic() const { return cbPlastic_; }
    QComboBox* DeflectionRule() const { return cbDeflection_; }

private:
    PageContext context_;
    QComboBox* cbCode_ = nullptr;
    QCheckBox* cbPlastic_ = nullptr;
    QComboBox* cbDeflection_ = nullptr;
    bool programmatic_ = false; // a change made by the program runs no handler
};

} // namespace kolvar::ui
