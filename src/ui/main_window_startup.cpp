// Start-up, first activation, closing, task files and the frame's small commands.
#include "ui/main_window.h"
#include "ui/look.h"

#include "design/load_all_sort.h"
#include "session/option_commands.h"
#include "session/task_file_commands.h"
#include "session/task_changes.h"
#include "session/selection.h"
#include "session/steel_commands.h"
#include "localisation/lcf.h"
#include "model/texts.h"
#include "model/format.h"
#include "model/sorted_text_list.h"
#include "model/units.h"
#include "model/version.h"
#include "storage/program_options.h"
#include "storage/settings_file.h"
#include "storage/task_file.h"
#include "qt_shared/file_dialog.h"
#include "ui/help_window.h"
#include "ui/hint_form.h"
#include "ui/icons.h"
#include "ui/geometry_page.h"
#include "ui/load_page.h"
#include "ui/material_page.h"
#include "ui/options_grid.h"
#include "ui/rich_text_pane.h"
#include "ui/status_bar.h"
#include "ui/checks_table.h"
#include "ui/task_notifier.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <unistd.h>
#include <algorithm>

namespace kolvar::ui {

namespace {

using model::Txt;
using model::Format;

// The task-file dialog; saving asks its own overwrite question.
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const QString& start)
{
    // The filter has two entries: the numbered name text with "(*.kolvar)", and all files.
    QFileDialog dialog(parent, title, start, Q(Txt(65105)) + "(*.kolvar);;*.* (*)");
    dialog.setAcceptMode(mode);
    // A save accepts any name, while an open accepts only a file that already exists.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    qt_shared::FitFileDialog(dialog);
    // A cancelled dialog, or one with nothing selected, gives an empty string, which the callers
    // read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QRect ClampedToScreen(const QRect& wanted, const QSize& minimum, const QRect& available)
{
    // The lower bound is min(least, room), so a screen area smaller than the minimum wins. With
    // least 800 and room 1280: a wanted 1600 gives 1280 and a wanted 600 gives 800. With least 800
    // and room 700, a wanted 600 gives 700.
    const auto span = [](int want, int least, int room) { return std::clamp(want, std::min(least, room), room); };
    const int width = span(wanted.width(), minimum.width(), available.width());
    const int height = span(wanted.height(), minimum.height(), available.height());
    // The left edge is kept between the area's left edge and the last position where the whole
    // width still fits. With the area at 0, 1920 wide, a window 1280 wide and a wanted left of
    // 1000, the result is 640. Because the width never exceeds the area, the upper bound is never
    // below the lower one.
    const int left = std::clamp(wanted.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(wanted.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

bool TMainForm::FormCreate()
{
    state::ProgramState& st = session_.State;
    // The starting task is built as a value; it becomes the first state of the history.
    session::TaskState starting = session::CurrentTaskState(session_);
    model::TaskDocument& doc = starting.Document;
    const std::string program = environment_.ProgramFile.filename().string();

    pageControl_->setCurrentIndex(0);
    pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);

    st.AppName = model::GetVersionString("ProductName");
    st.AppVersion = model::GetVersionString("FileVersion");
    SetCaption();

    // A writable program folder is used as the dialogs' start folder; otherwise the home folder is
    // used, with a trailing slash.
    st.AppDir = environment_.ProgramFile.parent_path().string() + "/";
    // An installed program's folder is no place for the user's tasks: the dialogs start at
    // home until the settings name a folder of the user's own.
    const std::string startFolder =
        ::access(st.AppDir.c_str(), W_OK) == 0 ? st.AppDir : QDir::homePath().toStdString() + "/";
    st.LastData = startFolder;
    st.LastResult = startFolder;
    // The defaults set here come before ReadSettings, which may replace the folders, the language
    // and the window bounds. If the settings leave the language at 0, it becomes 1049, the same
    // value as the built-in language in the language code.
    st.Lang = 0;

    storage::ReadSettings(session_.State, session_.Options, doc,
                         storage::SettingsPath(environment_.ProgramFile), *messages_);
    PlaceWindow(session_.Options.Bounds);
    if (st.Lang == 0)
        st.Lang = 1049;
    // On a missing language file, false is returned before the tray, the titles, the catalogs and
    // the tips window are made, so hintForm_ stays null.
    if (!CheckLanguageFile())
        return false;

    // Both fixings and the steel index are set after the settings were read, so the starting task
    // always has these values, whatever the settings held.
    doc.LeftFixingIndex = doc.RightFixingIndex = static_cast<int>(model::FixingKind::Hinged);
    starting.SteelIndex = 1;

    // The icon is made but not shown here; AppMinimize shows it.
    tray_ = new QSystemTrayIcon(ApplicationIcon(), this);
    tray_->setToolTip(Q(st.AppName));
    pMenuTray_ = new QMenu(this);
    pMenuTray_->setObjectName("pMenuTray");
    QAction* showWindow = pMenuTray_->addAction("&Показать окно", this, [this] { TrayIconClick(); });
    showWindow->setObjectName("pMenuTrayShow");
    pMenuTray_->setDefaultAction(showWindow);
    pMenuTray_->addAction("&Справка", this, [this] { ShowHelp("contents"); })->setObjectName("pMenuTrayHelp");
    pMenuTray_->addAction("&О программе", this, [this] { ShowAbout(); })->setObjectName("pMenuTrayAbout");
    pMenuTray_->addSeparator();
    pMenuTray_->addAction("&Выход", this, [this] { close(); })->setObjectName("pMenuTrayExit");
    tray_->setContextMenu(pMenuTray_);
    // Only a plain click or a middle click restores the window; the context menu comes from the
    // tray's own handling.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick)
            TrayIconClick();
    });

    // The help needs the program under its own name.
    const std::string recorded = model::AsciiLower(model::GetVersionString("OriginalFileName"));
    // The file names are compared lower-cased. A program running under another name gets a bold
    // red console warning that names the recorded name.
    if (model::AsciiLower(program) != recorded)
        messages_->ConS(Format(Txt(65077), {recorded}), state::TextStyle::Bold, state::clRed);
    QApplication::setApplicationName(Q(st.AppName));

    // The default titles go into the state, the starting document and the line edits alike, so the
    // apply button starts disabled: nothing typed differs.
    st.ProjectName = Txt(65082);
    st.ObjectName = Txt(65083);
    st.StructureName = Txt(65084);
    doc.KolvarProject = st.ProjectName;
    doc.KolvarObject = st.ObjectName;
    doc.KolvarStructure = st.StructureName;
    lbeKolvarProject_->setText(Q(st.ProjectName));
    lbeKolvarObject_->setText(Q(st.ObjectName));
    lbeKolvarStructure_->setText(Q(st.StructureName));
    btApplyKolvarNotes_->setEnabled(false);

    messages_->ConS(Txt(65079) + "\r\n");
    messages_->ConS(Txt(65080), state::TextStyle::Bold);
    const design::CatalogFolders sortament =
        design::CatalogFoldersOf(environment_.ProgramFile.parent_path());
    // Only when the catalogs load is the first catalog profile taken into the starting task and
    // the completion line written.
    if (design::LoadAllSort(sortament, st.Lang, session_.AllSort, *messages_)) {
        session::TakeFirstCatalogProfile(session_.AllSort, starting, *messages_);
        messages_->ConS(Txt(65081) + "\r\n");
    }
    (void)session::StartTask(session_, std::move(starting), *messages_);
    material_->ShowCatalogs();

    FillOptionsGrid();
    // The tips window is made with the start-up language, after CheckLanguageFile has settled it.
    hintForm_ = new THintForm(this, environment_.ProgramFile, st.Lang, *messages_);
    RefreshViews(true);
    return true;
}

void TMainForm::PlaceWindow(const state::WindowBounds& bounds)
{
    // A place kept from another screen (smaller, another monitor, a larger scale) is
    // brought onto the screen nearest to it and made no larger than its free area.
    const QRect wanted(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // The screen under the centre of the saved place is used, else the primary screen. With no
    // screen at all, the saved place is used unchanged.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect place = wanted;
    if (screen)
        place = ClampedToScreen(wanted, minimumSizeHint(), screen->availableGeometry());
    resize(place.size());
    move(place.topLeft());
}

void TMainForm::FormActivate()
{
    // Only the first activation does anything; later activations return here.
    if (activated_)
        return;
    activated_ = true;
    material_->ApplySteel();
    session::StartNewHistory(session_);
    // Only the first command-line argument is loaded, and a loading error becomes a console line.
    // Without arguments, the results of the starting task are computed.
    if (!environment_.Arguments.empty())
        Guarded([&] { session::LoadDataFile(session_, environment_.Arguments.front(), *messages_); });
    else
        session::RefreshResults(session_, *messages_, session::ChangeSet::All());
    // Activation means a window on the screen: one never shown has no tips to come over it.
    if (session_.State.IsShowHint == "true" && isVisible())
        mainMenuShowHintClick();
}

void TMainForm::mainMenuShowHintClick()
{
    // The tips window is null when FormCreate ended early on a missing language file.
    if (!hintForm_)
        return;
    if (environment_.RunModal)
        environment_.RunModal(*hintForm_);
    else
        hintForm_->exec();
    // A program setting, kept in the settings file; the task is not touched.
    session_.State.IsShowHint = hintForm_->ShowNextTime() ? "true" : "false";
}

void TMainForm::Guarded(const std::function<void()>& command)
{
    // Only std::exception is turned into a console line; anything else still propagates to the
    // caller.
    try {
        command();
    } catch (const std::exception& error) {
        messages_->ConSError(error.what());
    }
}

void TMainForm::SetCaption()
{
    const state::ProgramState& st = session_.State;
    // The title takes the form name, " - ", version, then the task file name in double quotes.
    setWindowTitle(Q(st.AppName + " - " + st.AppVersion + " \"" + st.DataFileName + "\""));
}

void TMainForm::SetECaption()
{
    // Each parameter setter passes the material page both cached captions. The other caption is
    // the last one built, so during the first RedrawEdIzm the P caption is still empty until
    // SetPCaption runs.
    eCaption_ = Q("= " + std::to_string(session_.Document.E) + Txt(65134));
    stBar_->SetPanelText(4, "E " + eCaption_);
    material_->SetParameterCaptions(pCaption_, eCaption_);
}

void TMainForm::SetPCaption()
{
    pCaption_ = Q("= L / " + std::to_string(session_.Document.Progib) + " " +
                  session_.Document.Units.LengthUnit.Name);
    stBar_->SetPanelText(5, "P " + pCaption_);
    material_->SetParameterCaptions(pCaption_, eCaption_);
}

void TMainForm::SetGCCaption()
{
    gCCaption_ = Q("= " + Format("%1.2f", {session_.Document.gC.ToReal()}));
    // The gC value is shown with two decimals, in panel 7 and on the loads page.
    stBar_->SetPanelText(7, "Yc " + gCCaption_);
    loads_->SetGammaCaption(gCCaption_);
}

void TMainForm::RedrawEdIzm()
{
    const model::TaskDocument& doc = session_.Document;
    const std::string& length = doc.Units.LengthUnit.Name;
    // Panels 1–3 show force, length and span, and the setters below fill panels 4, 5 and 7; panel
    // 6 is set in TaskChanged.
    stBar_->SetPanelText(1, Q(Format(Txt(65114), {doc.Units.ForceUnit.Name})));
    stBar_->SetPanelText(2, Q(Format(Txt(65115), {length})));
    stBar_->SetPanelText(3, Q(Format("L = %s %s", {model::MMToStr(doc.L, doc.Units), length})));
    SetECaption();
    SetPCaption();
    SetGCCaption();
}

void TMainForm::ApplyKolvarNotes()
{
    const std::string project = lbeKolvarProject_->text().toStdString();
    const std::string object = lbeKolvarObject_->text().toStdString();
    const std::string structure = lbeKolvarStructure_->text().toStdString();
    // The texts are read first; disabling the button marks them as applied, which the save and
    // open paths test before going on.
    btApplyKolvarNotes_->setEnabled(false);
    (void)session::ApplyChange(session_,
                              {session::ChangeKind::Titles,
                               [&](session::TaskState& state) {
                                   state.Document.KolvarProject = project;
                                   state.Document.KolvarObject = object;
                                   state.Document.KolvarStructure = structure;
                                   return std::string();
                               }},
                              *messages_);
}

void TMainForm::TaskChanged(session::ChangeSet what)
{
    using session::Touched;
    const model::TaskDocument& doc = session_.Document;
    // A changed result refreshes the report, the views and the status panels; only a changed task
    // also fits the views.
    if (what.Has(Touched::Results)) {
        ShowReport();
        // The scheme, its picture controls and the diagrams follow every change; a new or
        // opened task is fitted into the view.
        RefreshViews(what.Has(Touched::Task));
        stBar_->SetSectionOk(session_.State.IsSectionOk);
        stBar_->SetPanelText(6, Q(session_.RyStatusText));
        stBar_->SetPanelText(StatusBar::kUtilisationPanel, GoverningText(session_.Design));
    }
    if (what.Has(Touched::Titles) || what.Has(Touched::Task)) {
        lbeKolvarProject_->setText(Q(doc.KolvarProject));
        lbeKolvarObject_->setText(Q(doc.KolvarObject));
        lbeKolvarStructure_->setText(Q(doc.KolvarStructure));
        btApplyKolvarNotes_->setEnabled(false);
    }
    // FillOptionsGrid ends in RedrawEdIzm, so the units panels are drawn once more when the queued
    // refill runs.
    if (what.Has(Touched::Units) || what.Has(Touched::Task))
        // The grid is refilled after an editor of its own has closed.
        QMetaObject::invokeMethod(this, [this] { FillOptionsGrid(); }, Qt::QueuedConnection);
    // These three run on every notification, whatever it names.
    RedrawEdIzm();
    SetCaption();
    UpdateUndoActions();
}

void TMainForm::ShowReport()
{
    reResult_->SetLines(session_.Report.Lines());
}

void TMainForm::LongRunShown(bool running)
{
    // The report pane alone: disabling the pictures would touch every one of their thousands of
    // controls twice; they refuse input while the result is pending (PointerHandlers).
    reResult_->setEnabled(!running);
}

void TMainForm::SelectionProgressed(int position, int maximum)
{
    // One call shape per phase: maximum ≥ 0 starts the progress with a wait cursor, position ≥ 0
    // advances it, and both negative ends it. Each start pushes an override cursor that the end
    // pops, so starts and ends have to pair.
    if (maximum >= 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        stBar_->ShowProgress(maximum);
    } else if (position >= 0) {
        stBar_->SetProgress(position);
    } else {
        stBar_->HideProgress();
        trbrEpurScaleY_->setEnabled(false);
        pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);
        QApplication::restoreOverrideCursor();
    }
}

void TMainForm::UpdateUndoActions()
{
    const auto update = [](QAction* action, std::optional<session::ChangeKind> kind, int plain, int named) {
        if (!action)
            return;
        // With no kind to undo or redo, the action is disabled and shows the plain text; otherwise
        // it shows the named text filled with the change's name.
        action->setEnabled(kind.has_value());
        action->setText(kind ? Q(Format(Txt(named), {Txt(session::ChangeNameText(*kind))})) : Q(Txt(plain)));
    };
    update(Action("mainMenuUndo"), session_.History.UndoKind(), 65301, 65303);
    update(Action("mainMenuRedo"), session_.History.RedoKind(), 65302, 65304);
}

void TMainForm::SetUndoHints()
{
    for (const auto& [name, hint] : {std::pair{"mainMenuUndo", 65305}, std::pair{"mainMenuRedo", 65306}}) {
        QAction* action = Action(name);
        if (!action || !editBar_)
            continue;
        const QString text = Q(Txt(hint));
        // The text is split at '|': the first part is the toolbar button's tooltip and the last
        // part the status tip. A text without '|' gives both the same string.
        if (QWidget* button = editBar_->widgetForAction(action))
            button->setToolTip(text.section('|', 0, 0));
        action->setStatusTip(text.section('|', -1));
    }
}

void TMainForm::SetPageHints()
{
    const int hints[] = {65661, 65662, 65663, 65664};
    // Only the first four tabs get a hint; any further tab keeps none.
    for (int page = 0; page < pageControl_->count() && page < 4; ++page)
        pageControl_->setTabToolTip(page, Q(Txt(hints[page])));
}

void TMainForm::RelabelTexts()
{
    SetPageHints();
    SetUndoHints();
    UpdateUndoActions();
    if (QAction* edit = Action("mainMenuEdit"))
        edit->setText(Q(Txt(65300)));
    if (editBar_)
        editBar_->setWindowTitle(Q(Txt(65300)).remove('&'));
    geometry_->Relabel();
    loads_->RelabelTexts();
    material_->RelabelTexts();
    FillOptionsGrid(); // the option names, then RedrawEdIzm
    SetCaption();
    RefreshViews();
}

void TMainForm::FillOptionsGrid()
{
    vleOptions_->Fill(storage::FillOptionsGrid(session_.Document, session_.Options));
    RedrawEdIzm();
}

bool TMainForm::ValidateOption(int row, const std::string& value)
{
    return session::vleOptionsValidate(session_, row, value, *messages_);
}

bool TMainForm::AskToSaveChangedTask(int flags)
{
    // Titles typed but not applied yet are part of what the user would lose.
    if (btApplyKolvarNotes_->isEnabled())
        ApplyKolvarNotes();
    // The value that closeEvent passes picks a different question text from the one used by the
    // other callers.
    const std::string question = flags == 563 ? Txt(65085) : Txt(64985);
    const bool goOn = session::AskToSaveChangedTask(session_, question, flags,
                                                     [this] { return AskSaveDialog(); }, *messageBox_,
                                                     *messages_);
    // The caption is set again because a save during the question may change the task's file name.
    SetCaption();
    return goOn;
}

std::optional<std::filesystem::path> TMainForm::AskSaveDialog()
{
    const state::ProgramState& st = session_.State;
    // Only the file name of the suggestion is kept, and it is joined to the dialog's start folder.
    const std::filesystem::path name =
        std::filesystem::path(storage::SuggestedTaskFileName(st, storage::TodayText())).filename();
    const std::string suggested =
        (qt_shared::DialogStartFolder(st.LastData, st.DataFileName, st.AppDir, qt_shared::DocumentsFolder()) / name).string();
    if (environment_.AskSavePath)
        return environment_.AskSavePath(suggested);
    const QString path = RunFileDialog(this, QFileDialog::AcceptSave, Q(Txt(64980)), Q(suggested));
    if (path.isEmpty())
        return std::nullopt;
    std::filesystem::path file = path.toStdString();
    if (!file.has_extension())
        file += storage::kTaskFileExtension;
    return file;
}

bool TMainForm::SaveData()
{
    if (btApplyKolvarNotes_->isEnabled())
        ApplyKolvarNotes();
    try {
        // The save dialog runs before the save, and a cancelled dialog reaches SaveDataExecute as
        // nullopt. Any std::exception becomes a console line and the result false.
        const bool saved = session::SaveDataExecute(session_, AskSaveDialog(), *messageBox_, *messages_);
        SetCaption();
        return saved;
    } catch (const std::exception& error) {
        messages_->ConSError(error.what());
        return false;
    }
}

void TMainForm::OpenData()
{
    const session::FileDialog askOpen = [this]() -> std::optional<std::filesystem::path> {
        if (environment_.AskOpenPath)
            return environment_.AskOpenPath();
        const state::ProgramState& st = session_.State;
        const QString path = RunFileDialog(
            this, QFileDialog::AcceptOpen, Q(Txt(64986)),
            Q(qt_shared::DialogStartFolder(st.LastData, st.DataFileName, st.AppDir, qt_shared::DocumentsFolder()).string()));
        if (path.isEmpty())
            return std::nullopt;
        return std::filesystem::path(path.toStdString());
    };
    // Typed titles are applied before opening, so the save question sees them as changes.
    if (btApplyKolvarNotes_->isEnabled())
        ApplyKolvarNotes();
    Guarded([&] {
        session::OpenDataExecute(session_, [this] { return AskSaveDialog(); }, askOpen, *messageBox_,
                                  *messages_);
    });
    SetCaption();
}

void TMainForm::DropFile(const std::filesystem::path& path)
{
    // The extension is compared exactly, so "task.KOLVAR" is ignored.
    if (path.extension() != storage::kTaskFileExtension)
        return;
    if (!AskToSaveChangedTask(307))
        return;
    Guarded([&] { session::LoadDataFile(session_, path, *messages_); });
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted here; the choice of what to load is made at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL, and only a local file, is passed on; the drop is accepted even when
    // nothing is loaded.
    if (!urls.isEmpty() && urls.front().isLocalFile())
        DropFile(urls.front().toLocalFile().toStdString());
    event->acceptProposedAction();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // While an export runs, the close is refused without a message.
    if (exporting_) {
        event->ignore();
        return;
    }
    if (!AskToSaveChangedTask(563)) {
        event->ignore();
        return;
    }
    // The place and the language are written only after the save question let the close go on.
    // With no language selected, WriteSettings gets none.
    session_.Options.Bounds = {x(), y(), width(), height()};
    const QVariant language = cbLanguage_->currentData();
    try {
        storage::WriteSettings(session_.State, session_.Options, session_.Document,
                               storage::SettingsPath(environment_.ProgramFile),
                               language.isValid() ? std::optional<int>(language.toInt()) : std::nullopt);
    } catch (const std::exception& error) {
        // A failed settings write is shown, but the window still closes.
        messageBox_->MsgBox(error.what(), session_.State.AppName, 16);
    }
    if (tray_)
        tray_->hide();
    event->accept();
}

void TMainForm::changeEvent(QEvent* event)
{
    // Minimising is handled on a queued call, after the state change has been processed. When no
    // tray is available, AppMinimize leaves the window minimised.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, [this] { AppMinimize(); }, Qt::QueuedConnection);
    QMainWindow::changeEvent(event);
}

void TMainForm::AppMinimize()
{
    if (!tray_ || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray_->show(); // one icon, however often the window is minimised
    hide();
}

void TMainForm::TrayIconClick()
{
    // Every visible child dialog is rejected first, so the restored window comes back free of
    // them.
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible())
            dialog->reject();
    showNormal();
    raise();
    activateWindow();
}

void TMainForm::ShowHelp(const std::string& topic)
{
    // Help is read from the "help" folder beside the program file.
    HelpWindow::ShowTopic(this, environment_.ProgramFile.parent_path() / "help", topic);
}

void TMainForm::ShowAbout()
{
    QDialog about(this);
    about.setObjectName("AboutForm");
    about.setWindowTitle("О программе");
    // The layout and the labels belong to the dialog on the stack and go with it when this method
    // returns.
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel;
    icon->setPixmap(ApplicationIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* product = new QLabel(Q(session_.State.AppName + " " + session_.State.AppVersion));
    product->setObjectName("stextProduct");
    product->setAlignment(Qt::AlignCenter);
    layout->addWidget(product);
    auto* text = new QLabel("Расчёт многопролётной стальной балки\nи подбор прокатного сечения");
    text->setObjectName("stextDescription");
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btOK");
    connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    about.exec();
}

} // namespace kolvar::ui
