#pragma once

#include "ui/page_context.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kolvar::ui {

// The code the section is checked by, its plastic reserve (SP 16 only) and the rule of the
// deflection limit: three choices of the task beside the grade list. Each choice is a change
// of the task; the controls follow the task through the notifier.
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
    QLabel* codeLabel_ = nullptr;
    QComboBox* cbCode_ = nullptr;
    QCheckBox* cbPlastic_ = nullptr;
    QLabel* deflectionLabel_ = nullptr;
    QComboBox* cbDeflection_ = nullptr;
    bool programmatic_ = false; // a change made by the program runs no handler
};

} // namespace kolvar::ui
