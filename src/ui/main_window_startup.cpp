// Start-up, first activation, closing, task files and the frame's small commands.
#include "ui/main_window.h"
#include "ui/look.h"

#include "design/load_all_sort.h"
#include "design/report.h"
#include "design/selection.h"
#include "design/steel_commands.h"
#include "localisation/lcf.h"
#include "localisation/texts.h"
#include "model/format.h"
#include "model/units.h"
#include "model/version.h"
#include "storage/program_options.h"
#include "storage/settings_file.h"
#include "storage/task_file.h"
#include "ui/help_window.h"
#include "ui/icons.h"
#include "ui/geometry_page.h"
#include "ui/load_page.h"
#include "ui/material_page.h"
#include "ui/options_grid.h"
#include "ui/qt_message_box.h"
#include "ui/rich_text_pane.h"
#include "ui/scheme_pictures.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

using localisation::Txt;
using model::Format;

std::filesystem::path WithExtension(std::filesystem::path file, const char* extension)
{
    return file.replace_extension(extension);
}

} // namespace

bool TMainForm::FormCreate()
{
    state::ProgramState& st = session_.State;
    model::TaskDocument& doc = session_.Document;
    const std::string program = environment_.ProgramFile.filename().string();

    pageControl_->setCurrentIndex(0);
    pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);

    st.AppName = model::GetVersionString("ProductName", program);
    st.AppVersion = model::GetVersionString("FileVersion", program);
    SetCaption();

    st.AppDir = environment_.ProgramFile.parent_path().string() + "/";
    st.LastData = st.AppDir;
    st.LastResult = st.AppDir;
    st.Lang = 0;

    storage::ReadSettings(session_, storage::SettingsPath(environment_.ProgramFile), *messages_);
    resize(session_.Options.Bounds.Width, session_.Options.Bounds.Height);
    move(session_.Options.Bounds.Left, session_.Options.Bounds.Top);
    if (st.Lang == 0)
        st.Lang = 1049;
    if (ownMessageBox_)
        static_cast<QtMessageBox*>(ownMessageBox_.get())->SetLanguage(st.Lang);

    if (!CheckLanguageFile())
        return false;

    doc.LeftFixingIndex = doc.RightFixingIndex = static_cast<int>(model::FixingKind::Hinged);
    session_.Steel.SteelIndex = 1;

    tray_ = new QSystemTrayIcon(ApplicationIcon(), this);
    tray_->setToolTip(Q(st.AppName));
    pMenuTray_ = new QMenu(this);
    pMenuTray_->setObjectName("pMenuTray");
    QAction* showWindow = pMenuTray_->addAction("&Показать окно", this, [this] { TrayIconClick(); });
    pMenuTray_->setDefaultAction(showWindow);
    pMenuTray_->addAction("&Справка", this, [this] { ShowHelp("contents"); });
    pMenuTray_->addAction("&О программе", this, [this] { ShowAbout(); });
    pMenuTray_->addSeparator();
    pMenuTray_->addAction("&Выход", this, [this] { close(); });
    tray_->setContextMenu(pMenuTray_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick)
            TrayIconClick();
    });

    // The help needs the program under its own name.
    std::string recorded = model::GetVersionString("OriginalFileName", "kolvar");
    std::string actual = program;
    for (std::string* name : {&recorded, &actual})
        for (char& c : *name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (actual != recorded)
        messages_->ConS(Format(Txt(65077), {recorded}), state::TextStyle::Bold, state::clRed);
    QApplication::setApplicationName(Q(st.AppName));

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
    st.IsDataChanged = false;

    messages_->ConS(Txt(65079) + "\r\n");
    messages_->ConS(Txt(65080), state::TextStyle::Bold);
    const std::filesystem::path sortament =
        environment_.ProgramFile.parent_path() / design::kSortamentFolderName;
    if (design::LoadAllSort(sortament, st.Lang, session_.AllSort, *messages_)) {
        design::cbSortamentChange(session_, 0, *messages_);
        messages_->ConS(Txt(65081) + "\r\n");
    }
    material_->ShowCatalogs();

    FillOptionsGrid();
    return true;
}

bool TMainForm::CheckLanguageFile()
{
    const std::filesystem::path language = WithExtension(environment_.ProgramFile, ".lcf");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(language, ec)) {
        messageBox_->MsgBox("Language file \"" + language.string() + "\" not found. Programm terminated...",
                            session_.State.AppName, 4112);
        return false;
    }
    cbLanguage_->clear();
    const int result = localisation::LoadLanguageFile(
        language, session_.State.Lang, [this](int position, const localisation::LcfHeader&, int id) {
            cbLanguage_->addItem(FlagIcon(position), Q(localisation::LanguageDisplayName(id)), id);
            return 1;
        });
    // Without the language in the file nothing is selected and the built-in texts stay.
    cbLanguage_->setCurrentIndex(result == 1 ? cbLanguage_->findData(session_.State.Lang) : -1);
    session_.State.IsFirstLangApply = false;
    return true;
}

void TMainForm::FormActivate()
{
    if (activated_)
        return;
    activated_ = true;
    material_->ApplySteel();
    if (!environment_.Arguments.empty())
        Guarded([&] { storage::LoadDataFile(session_, environment_.Arguments.front(), *messages_); });
}

void TMainForm::Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        messages_->ConSError(error.what());
    }
}

void TMainForm::SetCaption()
{
    const state::ProgramState& st = session_.State;
    setWindowTitle(Q(st.AppName + " - " + st.AppVersion + " \"" + st.DataFileName + "\""));
}

void TMainForm::SetECaption()
{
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
    stBar_->SetPanelText(7, "Yc " + gCCaption_);
    loads_->SetGammaCaption(gCCaption_);
}

void TMainForm::RedrawEdIzm()
{
    const model::TaskDocument& doc = session_.Document;
    const std::string& length = doc.Units.LengthUnit.Name;
    stBar_->SetPanelText(1, Q(Format(Txt(65114), {doc.Units.ForceUnit.Name})));
    stBar_->SetPanelText(2, Q(Format(Txt(65115), {length})));
    stBar_->SetPanelText(3, Q(Format("L = %s %s", {model::MMToStr(doc.L, doc.Units), length})));
    SetECaption();
    SetPCaption();
    SetGCCaption();
    geometry_->Relabel();
    loads_->Relabel();
}

void TMainForm::ApplyKolvarNotes()
{
    model::TaskDocument& doc = session_.Document;
    doc.KolvarProject = lbeKolvarProject_->text().toStdString();
    doc.KolvarObject = lbeKolvarObject_->text().toStdString();
    doc.KolvarStructure = lbeKolvarStructure_->text().toStdString();
    design::ApplyKolvarNotes(session_, *messages_);
    btApplyKolvarNotes_->setEnabled(false);
}

void TMainForm::OutResult()
{
    Guarded([&] { design::OutResult(session_, *messages_); });
}

void TMainForm::RunExecuteOutResult()
{
    Guarded([&] { design::RunExecuteOutResult(session_, *messages_); });
}

void TMainForm::ReportFinished()
{
    // Every change of the task ends in the report: the scheme's picture controls follow it.
    if (pbKolvar_)
        SyncSchemePictures(*pbKolvar_, session_.Document);
    stBar_->SetSectionOk(session_.State.IsSectionOk);
    stBar_->SetPanelText(6, Q(session_.RyStatusText));
}

void TMainForm::SelectionStarted(int maximum)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    stBar_->ShowProgress(maximum);
}

void TMainForm::SelectionProgress(int position) { stBar_->SetProgress(position); }

void TMainForm::CatalogRowChanged(int row)
{
    if (material_)
        material_->ShowCatalogRow(row);
}

void TMainForm::SelectionFinished()
{
    stBar_->HideProgress();
    trbrEpurScaleY_->setEnabled(false);
    pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);
    QApplication::restoreOverrideCursor();
}

void TMainForm::TaskReplaced()
{
    const model::TaskDocument& doc = session_.Document;
    lbeKolvarProject_->setText(Q(doc.KolvarProject));
    lbeKolvarObject_->setText(Q(doc.KolvarObject));
    lbeKolvarStructure_->setText(Q(doc.KolvarStructure));
    btApplyKolvarNotes_->setEnabled(false);
    SetCaption();
    geometry_->Refresh();
    loads_->Refresh();
    material_->Refresh();
    FillOptionsGrid(); // the task's units show in the grid too
}

void TMainForm::FillOptionsGrid()
{
    vleOptions_->Fill(storage::FillOptionsGrid(session_));
    RedrawEdIzm();
}

bool TMainForm::ValidateOption(int row, const std::string& value)
{
    if (!storage::vleOptionsValidate(session_, row, value, *messages_))
        return false;
    // A unit change rewrote the list texts.
    geometry_->Refresh();
    loads_->Refresh();
    // The grid is refilled after its editor has closed.
    QMetaObject::invokeMethod(this, [this] { FillOptionsGrid(); }, Qt::QueuedConnection);
    RedrawEdIzm();
    return true;
}

bool TMainForm::AskToSaveChangedTask(int flags, bool& cancelled)
{
    cancelled = false;
    if (!session_.State.IsDataChanged)
        return true;
    const std::string question = flags == 563 ? Txt(65085) : Txt(64985);
    const int answer = messageBox_->MsgBox(question, session_.State.AppName, flags);
    if (answer == state::IDCANCEL) {
        cancelled = true;
        return false;
    }
    if (answer == state::IDYES)
        SaveData();
    return true;
}

std::optional<std::filesystem::path> TMainForm::AskSaveDialog()
{
    const state::ProgramState& st = session_.State;
    const std::string suggested = storage::SuggestedTaskFileName(st, storage::TodayText());
    if (environment_.AskSavePath)
        return environment_.AskSavePath(suggested);
    const QString start = st.DataFileName == "none" ? Q(st.LastData + suggested) : Q(suggested);
    const QString path = QFileDialog::getSaveFileName(this, Q(Txt(64980)), start,
                                                      Q(Txt(65105)) + "(*.kolvar);;*.* (*)", nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    std::filesystem::path file = path.toStdString();
    if (!file.has_extension())
        file += storage::kTaskFileExtension;
    return file;
}

bool TMainForm::SaveData()
{
    try {
        const bool saved = storage::SaveDataExecute(session_, AskSaveDialog(), *messageBox_, *messages_);
        SetCaption();
        return saved;
    } catch (const std::exception& error) {
        messages_->ConSError(error.what());
        return false;
    }
}

void TMainForm::OpenData()
{
    const storage::FileDialog askOpen = [this]() -> std::optional<std::filesystem::path> {
        if (environment_.AskOpenPath)
            return environment_.AskOpenPath();
        const QString path = QFileDialog::getOpenFileName(this, Q(Txt(64986)), Q(session_.State.LastData),
                                                          Q(Txt(65105)) + "(*.kolvar);;*.* (*)");
        if (path.isEmpty())
            return std::nullopt;
        return std::filesystem::path(path.toStdString());
    };
    Guarded([&] {
        storage::OpenDataExecute(session_, [this] { return AskSaveDialog(); }, askOpen, *messageBox_,
                                 *messages_);
    });
    SetCaption();
}

void TMainForm::DropFile(const std::filesystem::path& path)
{
    if (path.extension() != storage::kTaskFileExtension)
        return;
    bool cancelled = false;
    AskToSaveChangedTask(307, cancelled);
    if (cancelled)
        return;
    Guarded([&] { storage::LoadDataFile(session_, path, *messages_); });
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        DropFile(urls.front().toLocalFile().toStdString());
    event->acceptProposedAction();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool cancelled = false;
    AskToSaveChangedTask(563, cancelled);
    if (cancelled) {
        event->ignore();
        return;
    }
    session_.Options.Bounds = {x(), y(), width(), height()};
    const QVariant language = cbLanguage_->currentData();
    try {
        storage::WriteSettings(session_, storage::SettingsPath(environment_.ProgramFile),
                               language.isValid() ? std::optional<int>(language.toInt()) : std::nullopt);
    } catch (const std::exception& error) {
        messageBox_->MsgBox(error.what(), session_.State.AppName, 16);
    }
    if (tray_)
        tray_->hide();
    event->accept();
}

void TMainForm::changeEvent(QEvent* event)
{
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
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible())
            dialog->reject();
    showNormal();
    raise();
    activateWindow();
}

void TMainForm::ShowHelp(const std::string& topic)
{
    HelpWindow::ShowTopic(this, environment_.ProgramFile.parent_path() / "help", topic);
}

void TMainForm::ShowAbout()
{
    QDialog about(this);
    about.setObjectName("AboutForm");
    about.setWindowTitle("О программе");
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel;
    icon->setPixmap(ApplicationIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* text = new QLabel(Q(session_.State.AppName + " " + session_.State.AppVersion) +
                            "\nРасчёт многопролётной стальной балки\nи подбор прокатного сечения");
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* ok = new QPushButton("OK");
    connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    about.exec();
}

} // namespace kolvar::ui
