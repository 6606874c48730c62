#pragma once

#include "session/session.h"
#include "graphics/artwork.h"
#include "ui/page_context.h"
#include "state/message_box.h"
#include "state/messages.h"

#include <QMainWindow>
#include <QRect>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QDockWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSystemTrayIcon;
class QTabWidget;
class QToolBar;
class QMenu;

namespace kolvar::exports {
struct ExportSource;
}

namespace kolvar::ui {

class GeometryPage;
class LoadPage;
class MaterialPage;
class OptionsGrid;
class PointerHandlers;
class ResultViews;
class TAllEpurForm;
class RichTextPane;
class StatusBar;
class TaskNotifier;
class ThreadResultRunner;
class TCalculatorEdit;
class THintForm;

// Where the program runs and what it was given: its own file (the folder holds the
// catalogs, the language file, the settings), the command-line arguments, and the
// message box and file dialogs (tests script them).
struct MainFormEnvironment {
    std::filesystem::path ProgramFile;
    std::vector<std::string> Arguments;
    state::MessageBox* MessageBox = nullptr; // none: the windows' own
    std::function<std::optional<std::filesystem::path>(const std::string& suggested)> AskSavePath;
    std::function<std::optional<std::filesystem::path>()> AskOpenPath;
    // Opens an exported document; none: with the desktop's handler for its type.
    std::function<void(const std::filesystem::path&)> OpenDocument;
    // Runs a modal window (the tips) and returns its result; none: the window's own exec().
    std::function<int(QDialog&)> RunModal;
};

// A window place `wanted` made to fit the free area of a screen: no larger than the area
// (nor smaller than `minimum` where the area allows), moved inside it.
QRect ClampedToScreen(const QRect& wanted, const QSize& minimum, const QRect& available);

// The main window: the editing pages on the left, the scheme and the diagram pages on the
// right, the console at the bottom, the menus, keys and the status bar.
class TMainForm final : public QMainWindow {
public:
    explicit TMainForm(MainFormEnvironment environment, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up steps; false when the program must end (no language file).
    bool FormCreate();
    // What the first activation does: the steel, the command-line task file, the tips.
    void FormActivate();
    // The tips window, modal; its check box decides whether it comes again at the next start.
    void mainMenuShowHintClick();
    THintForm* HintForm() const { return hintForm_; }

    session::Session& Session() { return session_; }
    state::Messages& Messages() { return *messages_; }
    RichTextPane& Console() const { return *reConsole_; }
    RichTextPane& Report() const { return *reResult_; }
    MaterialPage& Material() const { return *material_; }
    GeometryPage& Geometry() const { return *geometry_; }
    LoadPage& Loads() const { return *loads_; }
    QWidget& SchemeView() const { return *pbKolvar_; }
    StatusBar& StatusBarWidget() const { return *stBar_; }
    OptionsGrid& Options() const { return *vleOptions_; }
    QTabWidget& PageControl() const { return *pageControl_; }
    QTabWidget& PageControlEpur() const { return *pageControlEpur_; }
    QAction* Action(const std::string& name) const;

    void SetCaption();
    void SetECaption();
    void SetPCaption();
    void SetGCCaption();
    void RedrawEdIzm();
    // Sets again every text of the window and its pages that the program builds from
    // numbered texts (captions, hints, labels, titles that depend on the state), in the
    // language in force: what a language switch runs after translating the windows.
    void RelabelTexts();
    // The typed titles become the task's: one change through the change point.
    void ApplyKolvarNotes();
    // Loads a dropped file: only the extension ".kolvar", asking to save a changed task first.
    void DropFile(const std::filesystem::path& path);
    void ShowAppHint(const QString& hint);

    // The scheme and diagram views follow the task and its result: the one place that
    // refreshes them; fitToWindow also fits them (new or loaded task, start-up).
    void RefreshViews(bool fitToWindow = false);
    ResultViews& Views() const { return *views_; }
    PointerHandlers& Pointer() const { return *pointer_; }
    TAllEpurForm& AllEpurForm() const { return *allEpur_; }
    // The Oy button and F7: turns the Oy axis of the task, one change through the change point.
    void btOYAxisClick();
    // The exports: the results page with its pictures, the word-processor document, the PDF.
    void HTMLExecute();
    void WordExecute();
    void PdfExecute();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F4 … F6 of the window; true when the key was one of them.
    bool HandleKey(int key);

private:
    void BuildLayout();
    // The restored window place, fitted to the screen.
    void PlaceWindow(const state::WindowBounds& bounds);
    QWidget* BuildOptionsPage();
    void BuildMenus();
    void BuildPopupMenus();
    void BuildViews();
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut = {});
    void FillOptionsGrid();
    bool ValidateOption(int row, const std::string& value);
    bool CheckLanguageFile();
    // The live language switch: every window, the item lists, the labels built at run time,
    // then (after start-up) the console cleared and the analysis and report in the new language.
    void cbLanguageChange();
    void pmConsClearClick();
    // What every notification of the session refreshes in the window's own widgets.
    void TaskChanged(session::ChangeSet what);
    void ShowReport();
    // A run of a large task lasts: its result panes are greyed until the new result is shown.
    void LongRunShown(bool running);
    void SelectionProgressed(int position, int maximum);
    void UpdateUndoActions();
    void SetUndoHints();
    // The hints of the icon tabs of the editing pages.
    void SetPageHints();
    // The save question before the task is replaced or left: true when the caller may go on.
    bool AskToSaveChangedTask(int flags);
    // Runs a command of loading; an error it lets escape becomes a console line.
    void Guarded(const std::function<void()>& command);
    std::optional<std::filesystem::path> AskSaveDialog();
    bool SaveData();
    void OpenData();
    void TrayIconClick();
    void AppMinimize();
    void ShowHelp(const std::string& topic);
    void ShowAbout();
    // The save dialog of an export with the overwrite question; none when the user declines.
    std::optional<std::filesystem::path> AskExportPath(int titleText, int filterText, const std::string& extension);
    // The console line, the last result folder and the "view it?" question of a written export.
    void Exported(const std::filesystem::path& file);
    void OpenExported(const std::filesystem::path& file);
    // Runs an export on a copy of the task, off the window's thread, with the console and the
    // message box reached through forwarders. False (nothing run) while another export runs.
    bool RunExport(const std::function<void(const exports::ExportSource&, state::Messages&, state::MessageBox&)>& work);

    MainFormEnvironment environment_;
    std::unique_ptr<state::MessageBox> ownMessageBox_;
    state::MessageBox* messageBox_ = nullptr;
    session::Session session_;
    std::unique_ptr<state::Messages> messages_;
    // Declared after the session, so it leaves the session's observer list before the
    // session goes.
    std::unique_ptr<TaskNotifier> notifier_;
    // Runs a large task's analysis and report off the window's thread; goes before the session.
    std::unique_ptr<ThreadResultRunner> resultRunner_;
    bool activated_ = false;
    bool exporting_ = false; // an export runs: the window stays open until it ends

    QTabWidget* pageControl_ = nullptr;
    QTabWidget* pageControlEpur_ = nullptr;
    RichTextPane* reConsole_ = nullptr;
    RichTextPane* reResult_ = nullptr;
    QLabel* labelWarn_ = nullptr;
    StatusBar* stBar_ = nullptr;
    OptionsGrid* vleOptions_ = nullptr;
    QComboBox* cbLanguage_ = nullptr;
    QLineEdit* lbeKolvarProject_ = nullptr;
    QLineEdit* lbeKolvarObject_ = nullptr;
    QLineEdit* lbeKolvarStructure_ = nullptr;
    QPushButton* btApplyKolvarNotes_ = nullptr;
    QDockWidget* consoleDock_ = nullptr;
    QToolBar* calcBar_ = nullptr;
    QToolBar* editBar_ = nullptr;
    TCalculatorEdit* calcMain_ = nullptr;
    QSlider* trbrEpurScaleY_ = nullptr;
    QWidget* pbKolvar_ = nullptr;
    GeometryPage* geometry_ = nullptr;
    LoadPage* loads_ = nullptr;
    MaterialPage* material_ = nullptr;
    std::unique_ptr<PageContext> pageContext_;
    QSystemTrayIcon* tray_ = nullptr;
    QMenu* pMenuTray_ = nullptr;
    std::map<std::string, QAction*> actions_;
    std::unique_ptr<graphics::Artwork> artwork_;
    ResultViews* views_ = nullptr;
    PointerHandlers* pointer_ = nullptr;
    TAllEpurForm* allEpur_ = nullptr;
    // Made once the start-up language is known: its tips stay in that language.
    THintForm* hintForm_ = nullptr;
    // Caption texts of the parameter buttons, kept until the material page shows them.
    QString eCaption_, pCaption_, gCCaption_;
};

} // namespace kolvar::ui
