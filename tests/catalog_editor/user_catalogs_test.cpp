// Profilnik of an installed program: its shipped catalogs cannot be written, so its dialogs
// start in the user's catalog folder, where Kolvar finds what it saves.
#include "catalog_editor/command_line.h"
#include "catalog_editor/main_form.h"

#include "design/catalog_file.h"
#include "design/catalog_folders.h"
#include "design/load_all_sort.h"
#include "state/recording.h"
#include "qt_application.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <sstream>

KOLVAR_QT_APPLICATION_FOR_TESTS;

namespace {

namespace fs = std::filesystem;
using kolvar::design::CatalogFolders;
using kolvar::profilnik::TMainForm;
using kolvar::testing::TempFolder;

// A program folder with one shipped catalog, and the user's (still missing) folder. Whether
// the shipped folder can be written is given, so that the tests hold also for root.
struct InstalledEditor {
    explicit InstalledEditor(bool shippedWritable)
        : form(kolvar::design::CatalogEditingPlaces(program, folders, shippedWritable))
    {
        form.OpenDialog = [this](const QString&, const QString& start, const QString&) {
            openStarts.push_back(start);
            return openPath;
        };
        form.SaveDialog = [this](const QString&, const QString& start, const QString&) {
            saveStarts.push_back(start);
            return savePath;
        };
        form.MsgBox = [](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons,
                         QMessageBox::StandardButton) {
            ADD_FAILURE() << text.toStdString();
            return QMessageBox::Ok;
        };
    }
    static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

    TempFolder folder;
    const fs::path program = folder.Path() / "usr/lib/kolvar";
    const CatalogFolders folders{program / "Sortament", folder.Path() / "home/.local/share/kolvar/Sortament"};
    // Made before the window, which looks at the folders.
    const bool made = fs::create_directories(folders.Shipped);
    TMainForm form;
    QString openPath;
    QString savePath;
    std::vector<QString> openStarts;
    std::vector<QString> saveStarts;
};

TEST(ProfilnikUserCatalogs, ReadOnlyProgramFolderSendsDialogsToTheUsersFolder)
{
    InstalledEditor editor(false);
    EXPECT_TRUE(fs::is_directory(editor.folders.User)) << "made for the dialogs to start in";

    // A new catalog is saved in the user's folder by default.
    editor.form.menuSaveFileClick();
    ASSERT_EQ(editor.saveStarts.size(), 1u);
    EXPECT_EQ(editor.saveStarts[0], InstalledEditor::Q(editor.folders.User));

    // A shipped catalog opened for a change is proposed under its own name in the user's folder.
    const fs::path shipped = editor.folders.Shipped / "beams.srt";
    editor.folder.Write(fs::relative(shipped, editor.folder.Path()).string(),
                        kolvar::design::WriteCatalogFile({"Двутавры", "I-beams",
                                                          {{"", "10Б1", kolvar::model::Fixed::FromReal(8.1),
                                                            kolvar::model::Fixed::FromReal(171),
                                                            kolvar::model::Fixed::FromReal(34.2),
                                                            kolvar::model::Fixed::FromReal(19.7),
                                                            kolvar::model::Fixed::FromReal(4.1)}}}));
    editor.openPath = InstalledEditor::Q(shipped);
    editor.form.menuOpenFileClick();
    ASSERT_EQ(editor.openStarts.size(), 1u);
    EXPECT_EQ(editor.openStarts[0], InstalledEditor::Q(editor.folders.User));
    editor.form.NameRus()->setText(QStringLiteral("Мои двутавры"));
    editor.savePath = QString();
    editor.form.menuSaveFileClick();
    ASSERT_EQ(editor.saveStarts.size(), 2u);
    EXPECT_EQ(editor.saveStarts[1], InstalledEditor::Q(editor.folders.User / "beams.srt"));

    // Saved there, Kolvar lists it in place of the shipped one.
    editor.savePath = editor.saveStarts[1];
    editor.form.menuSaveFileClick();
    kolvar::state::RecordingPane console;
    kolvar::state::Messages messages{console, console};
    kolvar::design::aTAllSort all;
    ASSERT_TRUE(kolvar::design::LoadAllSort(editor.folders, 1049, all, messages));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Name, "Мои двутавры");
    EXPECT_EQ(all[0].Sort.size(), 1u);
}

TEST(ProfilnikUserCatalogs, WritableProgramFolderKeepsTheProgramFolder)
{
    InstalledEditor editor(true);
    EXPECT_FALSE(fs::exists(editor.folders.User));
    editor.form.menuOpenFileClick();
    editor.form.menuSaveFileClick();
    ASSERT_EQ(editor.openStarts.size(), 1u);
    EXPECT_EQ(editor.openStarts[0], InstalledEditor::Q(editor.program));
    EXPECT_EQ(editor.saveStarts[0], InstalledEditor::Q(editor.program));

    // A catalog saved (or opened) is proposed again where it is.
    const fs::path saved = editor.folders.Shipped / "mine.srt";
    editor.savePath = InstalledEditor::Q(saved);
    editor.form.menuSaveFileClick();
    editor.savePath = QString();
    editor.form.menuSaveFileClick();
    EXPECT_EQ(editor.saveStarts.back(), InstalledEditor::Q(saved));
    // A new catalog forgets the name.
    editor.form.menuNewFileClick();
    editor.form.menuSaveFileClick();
    EXPECT_EQ(editor.saveStarts.back(), InstalledEditor::Q(editor.program));
}

TEST(ProfilnikCommandLine, OptionsAndTheirAnswers)
{
    using Action = kolvar::profilnik::Command::Action;
    const struct {
        std::vector<std::string> args;
        Action action;
        int exitCode;
    } cases[] = {
        {{}, Action::Window, 0},
        {{"catalog.srt"}, Action::Window, 0},
        {{"-platform", "offscreen", "catalog.srt"}, Action::Window, 0}, // the toolkit's own
        {{"--help"}, Action::Help, 0},
        {{"--version"}, Action::Version, 0},
        {{"--helpme"}, Action::Wrong, 2},
        {{"--help", "catalog.srt"}, Action::Wrong, 2},
        {{"catalog.srt", "--version"}, Action::Wrong, 2},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(kolvar::profilnik::ParseCommandLine(c.args).What, c.action) << line;
        std::ostringstream out, err;
        const auto answer = kolvar::profilnik::AnswerWithoutWindow(c.args, "profilnik", out, err);
        EXPECT_EQ(answer.Done, c.action != Action::Window) << line;
        EXPECT_EQ(answer.ExitCode, c.exitCode) << line;
        EXPECT_EQ(out.str().empty(), c.action == Action::Window || c.action == Action::Wrong) << line;
        EXPECT_EQ(err.str().find("Usage: profilnik [FILE]\n") != std::string::npos, c.action == Action::Wrong) << line;
    }
}

} // namespace
