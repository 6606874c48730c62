// The main window's language: the language list at start-up and the live switch.
#include "ui/main_window.h"

#include "session/language_items.h"
#include "ui/background_work.h"
#include "session/task_changes.h"
#include "localisation/lcf.h"
#include "model/texts.h"
#include "ui/geometry_page.h"
#include "ui/icons.h"
#include "ui/look.h"
#include "ui/material_page.h"
#include "ui/qt_message_box.h"
#include "qt_shared/qt_translation.h"
#include "ui/rich_text_pane.h"
#include "ui/translate_form.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>

namespace kolvar::ui {

namespace {

// The language of the built-in texts (a Windows identifier).
constexpr int kBuiltInLanguage = 1049;

std::filesystem::path LanguageFileOf(std::filesystem::path program) { return program.replace_extension(".lcf"); }

} // namespace

bool TMainForm::CheckLanguageFile()
{
    const std::filesystem::path language = LanguageFileOf(environment_.ProgramFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(language, ec)) {
        messageBox_->MsgBox("Language file \"" + language.string() + "\" not found. Programm terminated...",
                            session_.State.AppName, 4112);
        return false;
    }
    {
        const QSignalBlocker quiet(cbLanguage_);
        cbLanguage_->clear();
        const int result = localisation::LoadLanguageFile(
            language, session_.State.Lang, [this](int position, const localisation::LcfHeader&, int id) {
                cbLanguage_->addItem(FlagIcon(position), Q(localisation::LanguageDisplayName(id)), id);
                return 1;
            });
        // Without the language in the file nothing is selected and the built-in texts stay.
        cbLanguage_->setCurrentIndex(result == 1 ? cbLanguage_->findData(session_.State.Lang) : -1);
    }
    cbLanguageChange();
    return true;
}

void TMainForm::cbLanguageChange()
{
    state::ProgramState& st = session_.State;
    const QVariant selected = cbLanguage_->currentData();
    // Without a selection (the start-up language is not in the file) the built-in texts stay.
    const int language = selected.isValid() ? selected.toInt() : kBuiltInLanguage;
    // A run on the runner's thread reads the numbered texts that the switch replaces.
    if (resultRunner_)
        resultRunner_->WaitForWork();
    if (selected.isValid())
        localisation::LoadLanguageFile(LanguageFileOf(environment_.ProgramFile), language);
    const bool active = localisation::ActiveLanguage() != nullptr;
    // Qt's standard buttons and dialogs in the language of the texts.
    qt_shared::InstallQtTranslation(active ? language : kBuiltInLanguage);
    if (ownMessageBox_)
        static_cast<QtMessageBox*>(ownMessageBox_.get())->SetLanguage(active ? language : kBuiltInLanguage);

    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu*>(window))
            TranslateForm(*window);
    // The fixing and grade lists come back filled in the new language, their choices kept.
    session::ApplyLanguageItems(session_);
    geometry_->Refresh();
    material_->RelabelGrades();
    // The texts the window builds from numbered texts: labels, hints, the options grid, the
    // status bar, the caption, the views.
    RelabelTexts();

    if (st.IsFirstLangApply) {
        st.IsFirstLangApply = false;
        return;
    }
    pmConsClearClick();
    session::RefreshResults(session_, *messages_, session::ChangeSet::All());
    // Catalog names and tips are read in the start-up language.
    messageBox_->MsgBox(model::Txt(65076), st.AppName, 48);
}

void TMainForm::pmConsClearClick()
{
    reConsole_->Clear();
    messages_->ConS(model::Txt(64945), state::TextStyle::Bold);
}

} // namespace kolvar::ui
