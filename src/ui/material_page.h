#pragma once

#include "session/selection.h"

#include "design/steel.h"
#include "ui/page_context.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kolvar::ui {

class TCalculatorCombo;
class ChecksTable;
class DesignCodePanel;

// The material page: deflection limit and modulus buttons, the steel grade with its Ry
// table or the user's Ry, the catalog with its profiles, the selection and the paired
// section.
class MaterialPage final : public QWidget {
public:
    explicit MaterialPage(PageContext context, QWidget* parent = nullptr);

    // The parameter dialogs belong to the main window; these open them.
    std::function<void()> OnProgibClicked = [] {};
    std::function<void()> OnEClicked = [] {};
    std::function<void()> OnUserElementClicked = [] {};
    // An error that ended the selection, for the program's error report.
    std::function<void(const std::string&)> OnSelectionError = [](const std::string&) {};
    // Runs the trials of the automatic selection (the window: off its thread); none runs them
    // at once.
    session::TrialRunner RunTrials;

    void SetParameterCaptions(const QString& progib, const QString& e);
    // Shows the loaded catalogs; the first is chosen by the start-up itself.
    void ShowCatalogs();
    // The grid row set by the program (selection, catalog change), without a new click.
    void ShowCatalogRow(int row);
    // After a task file: the paired-section box follows the document.
    void Refresh();
    // The grade list's first apply at the first activation.
    void ApplySteel();
    // The grid's title row and the steel's explanation in the language in force.
    void RelabelTexts();
    // Relabels the grade list in the language in force, keeping the chosen grade.
    void RelabelGrades();

    QComboBox* Steel() const { return cbSteel_; }
    QComboBox* Catalogs() const { return cbSortament_; }
    QTableWidget* Grid() const { return sgSortament_; }
    QCheckBox* Paired() const { return cbX2_; }
    QLabel* SteelText() const { return stSteelTStenka_; }
    TCalculatorCombo* UserRy() const { return calccmbRy_; }
    QPushButton* SetRy() const { return btSetRy_; }
    QPushButton* NeedProfil() const { return btNeedProfil_; }
    ChecksTable* Checks() const { return checks_; }
    QTabWidget* CatalogTabs() const { return checksTabs_; }
    DesignCodePanel* DesignCode() const { return designCode_; }

private:
    void SetGridTitles();
    // The grade list of the task's code as the language words it.
    std::vector<std::string> GradeItems() const;
    void FillGrid();
    void SteelChanged(int index);
    void ShowSteelText(const design::SteelExplanation& explanation);
    void ShowSteel(const design::SteelExplanation& explanation);

    PageContext context_;
    QPushButton* btProgib_ = nullptr;
    QPushButton* btE_ = nullptr;
    QComboBox* cbSteel_ = nullptr;
    QLabel* stSteelTStenka_ = nullptr;
    QLabel* labelRy_ = nullptr;
    TCalculatorCombo* calccmbRy_ = nullptr;
    QPushButton* btSetRy_ = nullptr;
    QComboBox* cbSortament_ = nullptr;
    QTableWidget* sgSortament_ = nullptr;
    QPushButton* btNeedProfil_ = nullptr;
    QPushButton* btUserElement_ = nullptr;
    QCheckBox* cbX2_ = nullptr;
    QTabWidget* checksTabs_ = nullptr;
    ChecksTable* checks_ = nullptr;
    int shownCatalog_ = -1; // the catalog whose profiles the grid shows
    bool programmatic_ = false; // a change made by the program runs no handler
    bool selecting_ = false;    // the selection's trials are running
    DesignCodePanel* designCode_ = nullptr;
    model::DesignCode shownCode_ = model::DesignCode::Snip; // the code whose grades the list shows
};

} // namespace kolvar::ui
