#pragma once

#include "design/catalog_folders.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QWidget;

namespace kolvar::profilnik {

class CatalogGrid;

// The editor's one interface language (a Windows identifier): Russian.
inline constexpr int kInterfaceLanguage = 1049;

// The editor's one window: the two catalog names above a grid of profiles.
class TMainForm final : public QMainWindow {
    Q_OBJECT

public:
    // Both take the dialog title, the start folder and the filter; an empty result is Cancel.
    using FileDialog = std::function<QString(const QString& title, const QString& folder,
                                             const QString& filter)>;
    using MessageBox = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)>;

    // The file dialogs' places follow from the program folder and the environment.
    explicit TMainForm(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    explicit TMainForm(design::EditingPlaces places, QWidget* parent = nullptr);

    // Opens the catalog file as "Открыть" does after its dialog (also the command line's).
    void OpenCatalog(const QString& path);

    // Replaced by tests so that no modal window blocks them.
    FileDialog OpenDialog;
    FileDialog SaveDialog;
    MessageBox MsgBox;

    void menuNewFileClick();
    void menuOpenFileClick();
    void menuSaveFileClick();
    void menuAddClick();
    void menuDelClick();
    void menuExitClick();
    void menuAboutClick();
    void PanelUpResize();

    // Profile rows of the grid (the title row not counted).
    int ProfileCount() const;
    QString StatusText() const;
    QTableWidget* Grid() const;
    QLineEdit* NameRus() const { return lbeSortNameRus_; }
    QLineEdit* NameEng() const { return lbeSortNameEng_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void SetStatus(const QString& text);
    void SetCell(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    void SetProfileRows(int count);
    void RenumberFrom(int row);
    // Asks whether to save; false keeps the window open.
    bool FormClose();
    // The command "Сохранить": true when the file was written.
    bool SaveCatalog();
    QString StartFolder() const;
    // The start of the save dialog: a folder, or a file to propose.
    QString SaveStart() const;
    QString RunFileDialog(bool save, const QString& title);
    QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton);
    void ReportError(const QString& text);

    design::EditingPlaces places_;
    std::filesystem::path currentFile_; // the catalog last opened or saved
    QWidget* PanelUp_ = nullptr;
    QLineEdit* lbeSortNameRus_ = nullptr;
    QLineEdit* lbeSortNameEng_ = nullptr;
    CatalogGrid* sgSort_ = nullptr;
    QLabel* statusPanel_ = nullptr;
};

} // namespace kolvar::profilnik
