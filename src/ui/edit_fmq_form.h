#pragma once

#include "editing/loads.h"
#include "model/task_document.h"
#include "state/messages.h"

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace kolvar::ui {

class TCalculatorCombo;

// A hint "short|long": the tooltip and the status bar text.
void SetHint(QWidget* widget, const QString& hint);

// The picture of a load kind, `size` pixels square: the load list, the type picture of the
// load page and the editor's type list show the same four.
QPixmap LoadKindPixmap(model::LoadKind kind, int size);

// The four load fields with a label above each: value and second value in the first row,
// start and end in the second. The load page and the load editor both hold one.
class LoadFieldGrid final : public QWidget {
public:
    explicit LoadFieldGrid(QWidget* parent = nullptr);

    // Labels, and which fields take input, for a kind in the units in force; the line under
    // the fields tells the sign of a downward load for the direction of Oy (FSgn).
    void Relabel(model::LoadKind kind, const model::DisplayUnits& units, int FSgn);
    void SetTexts(const editing::LoadFieldTexts& texts);
    // The field values as the load commands take them (TakeValue: an open calculator
    // operation is completed and shown).
    editing::LoadInput Input(model::LoadKind kind);

    TCalculatorCombo* ValueN() const { return calccmbValueN_; }
    TCalculatorCombo* ValueK() const { return calccmbValueK_; }
    TCalculatorCombo* Begin() const { return calccmbBegin_; }
    TCalculatorCombo* End() const { return calccmbEnd_; }
    QLabel* LabelValueN() const { return labelValueN_; }
    QLabel* LabelValueK() const { return labelValueK_; }
    QLabel* LabelBegin() const { return labelBegin_; }
    QLabel* LabelEnd() const { return labelEnd_; }
    QLabel* SignHint() const { return labelSignHint_; }

private:
    TCalculatorCombo* calccmbValueN_ = nullptr;
    TCalculatorCombo* calccmbValueK_ = nullptr;
    TCalculatorCombo* calccmbBegin_ = nullptr;
    TCalculatorCombo* calccmbEnd_ = nullptr;
    QLabel* labelValueN_ = nullptr;
    QLabel* labelValueK_ = nullptr;
    QLabel* labelBegin_ = nullptr;
    QLabel* labelEnd_ = nullptr;
    QLabel* labelSignHint_ = nullptr;
};

// The load editor: changes the numbers of one load row; its kind stays.
class TEditFMQForm final : public QDialog {
public:
    // The document gives the girder length and the units of the check; refusals go to the
    // console.
    TEditFMQForm(const model::TaskDocument& document, state::Messages& messages,
                 QWidget* parent = nullptr);

    // Shows the row modally; the edited row when it was closed with OK.
    std::optional<model::LoadRow> Edit(const model::LoadRow& row);

    // The help button; the main window shows the topic.
    std::function<void(const std::string& topic)> OnHelp = [](const std::string&) {};

    // Checks the fields: a refusal goes to the console and the editor stays open.
    void btOKClick();

    QComboBox* TypeSelect() const { return cbFMQSelect_; }
    LoadFieldGrid& Fields() const { return *fields_; }
    QPushButton* OkButton() const { return btOK_; }
    QPushButton* CancelButton() const { return btCancel_; }
    QPushButton* HelpButton() const { return btHelp_; }
    QComboBox* GroupChoice() const { return cbGroup_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    model::LoadKind Kind() const;

    const model::TaskDocument& document_;
    state::Messages& messages_;
    QComboBox* cbFMQSelect_ = nullptr;
    LoadFieldGrid* fields_ = nullptr;
    QPushButton* btOK_ = nullptr;
    QPushButton* btCancel_ = nullptr;
    QPushButton* btHelp_ = nullptr;
    std::optional<model::LoadRow> edited_;
    QLabel* labelGroup_ = nullptr;
    QComboBox* cbGroup_ = nullptr; // the load's group, shown where the task has groups
};

} // namespace kolvar::ui
