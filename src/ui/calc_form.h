#pragma once

#include "ui/parameter_dialog.h"

#include <QDialog>
#include <QString>

#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kolvar::ui {

class TCalculatorCombo;

// The quantity converter: a value of force, length, force per length or force times length
// (the length to a power 1 … 4) from one unit into another. It changes nothing in the task;
// its outputs are its own texts, the clipboard and a console line.
class TCalcForm final : public QDialog {
    Q_OBJECT

public:
    TCalcForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent = nullptr);

    // Enables and colours the unit lists for the mode, then converts.
    void cbModeChange();
    // Both results again from the value, the units and the precision.
    void Calc();
    // The two-line result to the clipboard, with a console line.
    void StaticTextClick();

    // The two-line result as the clipboard gets it (lines end in CR LF).
    const QString& ResultLines() const { return resultLines_; }

    QComboBox* Mode() const { return cbMode_; }
    QComboBox* Power() const { return cbPower_; }
    QLabel* PowerLabel() const { return powerLabel_; }
    QSlider* Precision() const { return trackBar_; }
    TCalculatorCombo* Value() const { return calccmbValue_; }
    QComboBox* SourceForce() const { return cbF1_; }
    QComboBox* TargetForce() const { return cbF2_; }
    QComboBox* SourceLength() const { return cbL1_; }
    QComboBox* TargetLength() const { return cbL2_; }
    QLineEdit* Result() const { return lbeResult_; }
    QLabel* StaticText() const { return staticText_; }
    QPushButton* CloseButton() const { return btClose_; }
    QPushButton* HelpButton() const { return btHelp_; }

protected:
    // Every opening starts in the force mode with the focus in the value field.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    state::Messages& messages_;
    std::filesystem::path helpFolder_;
    QComboBox* cbMode_;
    QComboBox* cbPower_;
    QLabel* powerLabel_;
    QSlider* trackBar_;
    TCalculatorCombo* calccmbValue_;
    QComboBox* cbF1_;
    QComboBox* cbF2_;
    QComboBox* cbL1_;
    QComboBox* cbL2_;
    QLineEdit* lbeResult_;
    QLabel* staticText_;
    QPushButton* btClose_;
    QPushButton* btHelp_;
    QString resultLines_;
};

// The main window's command (menu item mainMenuConvert): shows the converter modally.
void tbCalcEdIzmClick(PageContext& context, QWidget* parent, const ModalRun& run = ExecModal);

} // namespace kolvar::ui
