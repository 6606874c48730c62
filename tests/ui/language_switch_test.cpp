#include "ui/translate_form.h"

#include "session/session.h"
#include "lcf_writer.h"
#include "state/recording.h"
#include "ui/main_window.h"
#include "ui/rich_text_pane.h"
#include "localisation/lcf.h"
#include "qt_application.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvar::ui {
namespace {

namespace fs = std::filesystem;

KOLVAR_QT_APPLICATION_FOR_TESTS;

// A window with one component of each kind the language file can name.
struct SampleWindow {
    SampleWindow()
    {
        window.setObjectName("SampleForm");
        window.setWindowTitle("Окно");
        auto* layout = new QVBoxLayout(&window);
        button = Add<QPushButton>("btGo", "&Пуск");
        button->setToolTip("Пуск");
        button->setStatusTip("Запустить расчёт");
        label = Add<QLabel>("lblNote", "Строка 1\nСтрока 2");
        edit = Add<QLineEdit>("edValue", "");
        auto* buddy = Add<QLabel>("lblValueCaption", "Значение");
        buddy->setBuddy(edit);
        group = Add<QGroupBox>("gbKind", "Вид");
        auto* groupLayout = new QVBoxLayout(group);
        for (const char* text : {"Сила", "Момент"})
            groupLayout->addWidget(new QRadioButton(text, group));
        combo = Add<QComboBox>("cbMode", "");
        combo->addItems({"Первый", "Второй"});
        combo->setCurrentIndex(1);
        buttons = new QButtonGroup(&window);
        buttons->setObjectName("rgWhich");
        for (int id : {0, 1}) {
            auto* radio = new QRadioButton(id == 0 ? "Левая" : "Правая");
            layout->addWidget(radio);
            buttons->addButton(radio, id);
        }
        tabs = Add<QTabWidget>("pcPages", "");
        auto* page = new QWidget;
        page->setObjectName("tsFirst");
        tabs->addTab(page, "Первая");
        tabs->addTab(new QWidget, "Вторая");
        table = Add<QTableWidget>("sgGrid", "");
        table->setColumnCount(2);
        table->setHorizontalHeaderLabels({"Имя", "Значение"});
        action = new QAction("Открыть", &window);
        action->setObjectName("miOpen");
        menu = new QMenu("Файл", &window);
        menu->setObjectName("miFile");
        menu->addAction(action);
        // A dialog of its own below this window: its names belong to its own table.
        dialog = new QDialog(&window);
        dialog->setObjectName("OtherForm");
        auto* inner = new QPushButton("Чужая", dialog);
        inner->setObjectName("btForeign");
    }
    template <typename T>
    T* Add(const char* name, const QString& text)
    {
        T* widget = nullptr;
        if constexpr (std::is_constructible_v<T, QString, QWidget*>)
            widget = new T(text, &window);
        else
            widget = new T(&window);
        widget->setObjectName(name);
        window.layout()->addWidget(widget);
        return widget;
    }
    QString RadioText(int k) const { return group->findChildren<QRadioButton*>()[k]->text(); }

    QWidget window;
    QPushButton* button;
    QLabel* label;
    QLineEdit* edit;
    QGroupBox* group;
    QComboBox* combo;
    QButtonGroup* buttons;
    QTabWidget* tabs;
    QTableWidget* table;
    QAction* action;
    QMenu* menu;
    QDialog* dialog;
};

// A language file with Russian (built in) and English, and a table for the sample window.
struct LanguageFile {
    LanguageFile()
    {
        source.languages = {{1049, 1251, true}, {1033, 1252, false}};
        source.windows.push_back({"TSAMPLEFORM", {}});
    }
    void Entry(const std::string& target, const std::string& english)
    {
        source.windows.front().entries.push_back({target, {{1033, english}}});
    }
    void Load(int language)
    {
        const fs::path file = folder.Write("sample.lcf", lcfbuild::WriteLcf(source));
        ASSERT_EQ(localisation::LoadLanguageFile(file, language), 1);
    }
    ~LanguageFile() { localisation::UnloadLanguageFile(); }

    lcfbuild::LangSource source;
    testing::TempFolder folder;
};

TEST(TranslateForm, EveryPathKindIsAppliedAndTheBuiltInTextsComeBack)
{
    SampleWindow sample;
    LanguageFile language;
    const struct {
        const char* target;
        const char* english;
        std::function<QString()> read;
    } cases[] = {
        {"SampleForm-Caption", "Window", [&] { return sample.window.windowTitle(); }},
        {"btGo-Caption", "&Go", [&] { return sample.button->text(); }},
        {"btGo-Hint", "Go|Start the analysis", [&] { return sample.button->toolTip() + '/' + sample.button->statusTip(); }},
        {"lblNote-Lines(1)", "Line 2", [&] { return sample.label->text(); }},
        {"edValue-EditLabel.Caption", "Value", [&] { return sample.window.findChild<QLabel*>("lblValueCaption")->text(); }},
        {"gbKind-Caption", "Kind", [&] { return sample.group->title(); }},
        {"gbKind-Items(1)", "Moment", [&] { return sample.RadioText(1); }},
        {"cbMode-Items(0)", "First", [&] { return sample.combo->itemText(0); }},
        {"rgWhich-Items(1)", "Right", [&] { return sample.buttons->button(1)->text(); }},
        {"pcPages-Tabs(1)", "Second", [&] { return sample.tabs->tabText(1); }},
        {"tsFirst-Caption", "First", [&] { return sample.tabs->tabText(0); }},
        {"sgGrid-Columns<1>.Caption", "Value", [&] { return sample.table->horizontalHeaderItem(1)->text(); }},
        {"sgGrid-TitleCaptions(0)", "Name", [&] { return sample.table->horizontalHeaderItem(0)->text(); }},
        {"miOpen-Caption", "Open", [&] { return sample.action->text(); }},
        {"miFile-Caption", "File", [&] { return sample.menu->title(); }},
    };
    std::vector<QString> builtin;
    for (const auto& c : cases) {
        language.Entry(c.target, c.english);
        builtin.push_back(c.read());
    }
    language.Load(1033);
    EXPECT_TRUE(TranslateForm(sample.window));
    const std::vector<QString> english = {"Window", "&Go", "Go/Start the analysis", "Строка 1\nLine 2", "Value",
                                          "Kind", "Moment", "First", "Right", "Second", "First", "Value",
                                          "Name", "Open", "File"};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].read(), english[i]) << cases[i].target;
    EXPECT_EQ(sample.combo->currentIndex(), 1) << "renaming an item keeps the choice";

    // Twice in a row changes nothing more; back in Russian every text is the built-in one.
    EXPECT_TRUE(TranslateForm(sample.window));
    EXPECT_EQ(sample.button->text(), "&Go");
    language.Load(1049);
    EXPECT_TRUE(TranslateForm(sample.window));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].read(), builtin[i]) << cases[i].target;
}

TEST(TranslateForm, SkipsWhatItCannotApplyAndLeavesMarkedTexts)
{
    SampleWindow sample;
    LanguageFile language;
    sample.button->setText("Задано программой");
    language.Entry("btGo-Caption", "#");
    language.Entry("btNowhere-Caption", "Lost");
    language.Entry("lblNote-Colour", "Red");
    language.Entry("cbMode-Items(7)", "Seventh");
    language.Entry("lblNote-Lines(9)", "Tenth");
    language.Entry("cbMode-Items(x)", "Bad index");
    language.Entry("btForeign-Caption", "Not mine");
    language.Entry("edValue-Text", "typed");
    language.Load(1033);
    EXPECT_TRUE(TranslateForm(sample.window));
    EXPECT_EQ(sample.button->text(), "Задано программой");
    EXPECT_EQ(sample.combo->count(), 2);
    EXPECT_EQ(sample.label->text(), "Строка 1\nСтрока 2");
    EXPECT_EQ(sample.dialog->findChild<QPushButton*>("btForeign")->text(), "Чужая")
        << "a dialog below the window is not the window's component";
    EXPECT_EQ(sample.edit->text(), "typed") << "the entry after the skipped ones still applies";

    // A window without a table, and no language at all: nothing happens.
    QWidget other;
    other.setObjectName("NoTableForm");
    other.setWindowTitle("Без таблицы");
    EXPECT_FALSE(TranslateForm(other));
    EXPECT_EQ(other.windowTitle(), "Без таблицы");
    localisation::UnloadLanguageFile();
    EXPECT_FALSE(TranslateForm(sample.window));
    EXPECT_EQ(sample.edit->text(), "typed") << "without a language a translated window keeps its texts";
}

TEST(TranslateForm, AWindowTakesTheLanguageWhenItIsShown)
{
    SampleWindow sample;
    LanguageFile language;
    language.Entry("SampleForm-Caption", "Window");
    language.Load(1033);
    QWidget owner;
    WindowTranslator translator(&owner);
    sample.window.show();
    EXPECT_EQ(sample.window.windowTitle(), "Window");
    sample.window.hide();
    language.Load(1049);
    sample.window.show();
    EXPECT_EQ(sample.window.windowTitle(), "Окно");
}

// Every text a user can see on a window and its parts, by object and kind: captions, items,
// tabs, column titles, hints. Typed values and the panes' contents are data, not captions.
std::map<QString, QString> VisibleTexts(QWidget& window)
{
    std::map<QString, QString> texts;
    const auto put = [&](const QObject* object, const char* kind, const QString& text) {
        if (!text.isEmpty())
            texts[window.objectName() + '/' + object->objectName() + '/' + object->metaObject()->className() + '/' + kind] += text + '\n';
    };
    put(&window, "title", window.windowTitle());
    std::vector<QObject*> pending(window.children().begin(), window.children().end());
    while (!pending.empty()) {
        QObject* object = pending.back();
        pending.pop_back();
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        pending.insert(pending.end(), object->children().begin(), object->children().end());
        if (auto* action = qobject_cast<QAction*>(object)) {
            put(action, "text", action->text());
            put(action, "tip", action->toolTip() + '|' + action->statusTip());
            continue;
        }
        if (!widget)
            continue;
        put(widget, "tip", widget->toolTip() + '|' + widget->statusTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            put(button, "text", button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            put(label, "text", label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            put(group, "title", group->title());
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            put(menu, "title", menu->title());
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                put(combo, "items", combo->itemText(i));
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                put(tabs, "tabs", tabs->tabText(i));
        else if (auto* table = qobject_cast<QTableWidget*>(widget))
            for (int i = 0; i < table->columnCount(); ++i)
                put(table, "columns", table->horizontalHeaderItem(i) ? table->horizontalHeaderItem(i)->text() : QString());
        else if (auto* tree = qobject_cast<QTreeWidget*>(widget))
            for (int i = 0; i < tree->columnCount(); ++i)
                put(tree, "columns", tree->headerItem()->text(i));
    }
    return texts;
}

// Data that stays in the start-up language by design: the languages' own names, the
// catalog names (read once at start-up), profile names, and the about box's program name.
bool IsData(const QString& key)
{
    static const QRegularExpression data("/(cbLanguage|cbSortament)/");
    return data.match(key).hasMatch();
}

// The texts of every window, the modal ones opened by their menu items and closed again.
std::map<QString, QString> AllWindowTexts(TMainForm& form)
{
    std::map<QString, QString> texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu*>(window) && !window->objectName().isEmpty())
            texts.merge(VisibleTexts(*window));
    for (const char* opener : {"mainMenuProgib", "mainMenuE", "mainMenugC", "mainMenuUserElement",
                               "mainMenuAbout", "mainMenuShowHint", "mainMenuConvert"}) {
        QAction* action = form.Action(opener);
        if (!action || !action->isEnabled()) {
            ADD_FAILURE() << opener << " opens nothing";
            continue;
        }
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = true;
                // What it shows when opened, not what it kept from its last opening.
                for (auto& [key, text] : VisibleTexts(*modal))
                    texts[key] = text;
                modal->close();
            }
        });
        action->trigger();
        EXPECT_TRUE(seen) << opener << " showed no window";
    }
    // The help window stays open beside the main window.
    form.Action("mainMenuCallHelp")->trigger();
    QWidget* help = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow" && window->isVisible())
            help = window;
    if (help) {
        for (auto& [key, text] : VisibleTexts(*help))
            texts[key] = text;
        help->close();
    } else {
        ADD_FAILURE() << "F1 showed no help window";
    }
    return texts;
}

// A program folder with the shipped catalogs and language file, as the main window tests have.
struct Switching : ::testing::Test {
    Switching()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        fs::copy_file(KOLVAR_LANGUAGE_FILE, folder.Path() / "kolvar.lcf");
        form = std::make_unique<TMainForm>(MainFormEnvironment{folder.Path() / "kolvar", {}, &box, {}, {}, {}, {}});
    }
    ~Switching() override { localisation::UnloadLanguageFile(); }
    QComboBox& Combo(const char* name) const { return *form->findChild<QComboBox*>(name); }
    void Choose(int language) const { Combo("cbLanguage").setCurrentIndex(Combo("cbLanguage").findData(language)); }

    testing::TempFolder folder;
    state::ScriptedMessageBox box;
    std::unique_ptr<TMainForm> form;
};

TEST_F(Switching, ToEnglishAndBackOnTheRunningWindow)
{
    ASSERT_TRUE(form->FormCreate());
    form->FormActivate();
    Combo("cbOporaLeft").setCurrentIndex(0);
    Combo("cbOporaRight").setCurrentIndex(2);
    Combo("cbSteel").setCurrentIndex(3);
    const std::map<QString, QString> russian = AllWindowTexts(*form);
    const std::size_t asked = box.Asked().size();

    Choose(1033);
    EXPECT_EQ(form->Session().State.Lang, 1049) << "the start-up language stays until the next start";
    const struct {
        const char* combo;
        int index;
        const char* text;
    } kept[] = {{"cbOporaLeft", 0, "fixed end"}, {"cbOporaRight", 2, "free end"}, {"cbSteel", 3, "C255"}};
    for (const auto& k : kept) {
        EXPECT_EQ(Combo(k.combo).currentIndex(), k.index) << k.combo;
        EXPECT_EQ(Combo(k.combo).currentText().toStdString(), k.text) << k.combo;
    }
    const std::string report = form->Report().PlainText();
    EXPECT_NE(report.find("- left: fixed end"), std::string::npos) << report.substr(0, 600);
    EXPECT_NE(report.find("- right: free end"), std::string::npos);
    const std::string console = form->Console().PlainText();
    EXPECT_NE(console.find("Console cleared..."), std::string::npos) << console;
    EXPECT_EQ(console.find("Параметры установлены"), std::string::npos) << "the console was cleared";
    ASSERT_EQ(box.Asked().size(), asked + 1);
    EXPECT_EQ(box.Asked().back().Text, "Restart the program to reload the catalogs");
    EXPECT_EQ(box.Asked().back().Flags, 48);

    // Nothing of the interface is left in Russian.
    static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    for (const auto& [key, text] : AllWindowTexts(*form)) {
        if (!IsData(key)) {
            EXPECT_FALSE(cyrillic.match(text).hasMatch()) << key.toStdString() << ": " << text.toStdString();
        }
    }

    Choose(1049);
    EXPECT_EQ(AllWindowTexts(*form), russian);
    EXPECT_EQ(Combo("cbOporaLeft").currentText().toStdString(), "жесткая заделка");
    EXPECT_NE(form->Report().PlainText().find("- слева: жесткая заделка"), std::string::npos);
}

} // namespace
} // namespace kolvar::ui
