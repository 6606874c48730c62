/*
 * Checks the tip-of-the-day dialog: reading the tips file from the program folder, choosing tips
 * through scripted random picks, captions, help pages, reporting of faulty files and the drawn
 * picture. The fixture writes a three-tip file and two help pages into a temporary folder. Make
 * builds a dialog for a language code and gives it a generator that hands out the scripted picks
 * in order, checking that each is asked for with the count 3. In these tests code 1049 gives the
 * Russian tips and 1033 the English ones.
 */
#include "ui/hint_form.h"

#include "model/texts.h"
#include "model/codepage.h"
#include "model/format.h"
#include "state/recording.h"
#include "qt_application.h"
#include "temp_folder.h"
#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <deque>
#include <set>

namespace kolvar::ui {
namespace {

namespace fs = std::filesystem;
using model::Txt;

KOLVAR_QT_APPLICATION_FOR_TESTS;

// Three tips in both languages; names in mixed letter case, a value holding "=", and the
// English tip 2 left empty.
const std::string kThreeTips = "Number_Tips=3\r\n"
                               "a line without a name\r\n"
                               "TCRU_0=Совет ноль\r\n"
                               "TCRU_1=Совет один\r\n"
                               "tcru_2=Совет два: a=b\r\n"
                               "TCEN_0=Tip zero\r\n"
                               "tcen_1=Tip one\r\n"
                               "TCEN_2=\r\n"
                               "HR_0=gt\r\n"
                               "HR_1=table_of_loads\r\n"
                               "hr_2=unit_converter\r\n";

// The caption the dialog shows for a count of shown tips out of a total, built from the same text
// and format the dialog uses.
std::string Caption(int shown, int count) { return model::Format(Txt(65162), {shown, count}); }

// A program folder with the tips file and two help pages; the window's random choice
// comes from a script.
struct HintFormTest : ::testing::Test {
    HintFormTest()
    {
        // The tips file is written in Windows-1251, converted from this source's UTF-8.
        folder.Write("kolvar.hnt", model::Utf8ToCp1251(kThreeTips));
        fs::create_directories(folder.Path() / "help/html");
        // "gt" is tip 0's topic; "contents" is the topic once no tips are left.
        for (const char* page : {"gt", "contents"})
            folder.Write(std::string("help/html/") + page + ".html", "<p>page</p>");
    }
    std::unique_ptr<THintForm> Make(int lang)
    {
        // The program path lies in the temporary folder, so the tips file and the help pages
        // written beside it are the ones found.
        auto form = std::make_unique<THintForm>(nullptr, folder.Path() / "Kolvar", lang, messages, [this](int count) {
            EXPECT_EQ(count, 3);
            // More calls than scripted picks fail the test and fall back to tip 0.
            if (picks.empty()) {
                ADD_FAILURE() << "more random picks than scripted";
                return 0;
            }
            const int k = picks.front();
            picks.pop_front();
            return k;
        });
        return form;
    }
    static std::string TextOf(const QWidget& form, const char* name)
    {
        return form.findChild<QLabel*>(name)->text().toStdString();
    }
    static void Click(const QWidget& form, const char* button)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    testing::TempFolder folder;
    state::RecordingPane console, report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
    std::deque<int> picks;
};

TEST_F(HintFormTest, ShowsEachTipOnceThenNoMoreAndStartsOverAtEveryOpening)
{
    auto form = Make(1049);
    EXPECT_EQ(form->objectName(), "HintForm");
    EXPECT_EQ(form->windowTitle(), "Подсказка");
    EXPECT_TRUE(form->findChild<QCheckBox*>("cbShowNextTime")->isChecked());
    EXPECT_TRUE(form->findChild<QPushButton*>("btNextTip")->isDefault());
    EXPECT_TRUE(form->findChild<QLabel*>("lblCaption")->font().bold());
    EXPECT_TRUE(form->findChild<QLabel*>("stTip")->wordWrap());

    // The two openings must give the same results, because each opening starts over.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        form->show();
        EXPECT_EQ(TextOf(*form, "stTip"), "Совет ноль");
        EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(0, 3));
        EXPECT_EQ(form->Tips().HelpTopic(), "gt");

        // Tip 0 was not counted by the opening, so the random search may take it.
        picks = {2, /**/ 2, 2, 1, /**/ 0, 1, /**/ 1, 0, 2};
        const struct {
            const char* text;
            int shown;
            const char* topic;
        } clicks[] = {
            {"Совет два: a=b", 1, "unit_converter"}, // found on the first try
            {"Совет ноль", 2, "gt"},                 // tip 1 found on the last try is too late: the first unshown
            {"Совет один", 3, "table_of_loads"},     // found on the second try
            {"Подсказок больше нет...", 3, "contents"},
        };
        std::set<std::string> seen;
        for (const auto& c : clicks) {
            Click(*form, "btNextTip");
            EXPECT_EQ(TextOf(*form, "stTip"), c.text);
            EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(c.shown, 3));
            EXPECT_EQ(form->Tips().HelpTopic(), c.topic);
            seen.insert(c.text);
        }
        // Three tips plus the closing text make four different texts.
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_TRUE(picks.empty());
        Click(*form, "btClose");
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(HintFormTest, EnglishTipsForAnyOtherLanguageAndAnEmptyTipMeansNoMore)
{
    auto form = Make(1033);
    form->show();
    EXPECT_EQ(TextOf(*form, "stTip"), "Tip zero");
    // Pick 2 takes the empty English tip, so "no more" shows, but one tip now counts as shown.
    picks = {2};
    Click(*form, "btNextTip");
    EXPECT_EQ(TextOf(*form, "stTip"), "Подсказок больше нет...");
    EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(0, 3)) << "the caption stays";
    EXPECT_EQ(form->Tips().ShownCount(), 1) << "tip 2 was taken";
    // The next click skips tip 2 and finds tip 1.
    picks = {2, 1};
    Click(*form, "btNextTip");
    EXPECT_EQ(TextOf(*form, "stTip"), "Tip one");
    EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(2, 3));
}

TEST_F(HintFormTest, HelpOpensThePageOfTheShownTip)
{
    auto form = Make(1049);
    form->show();
    Click(*form, "btHelpReference");
    auto* help = form->findChild<HelpWindow*>("HelpWindow");
    // The help window is looked up as a child of the dialog.
    ASSERT_NE(help, nullptr) << "a child of the modal window, so it can be used";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser()->source().fileName(), "gt.html");
}

TEST_F(HintFormTest, AFaultyFileIsShownAndToldOnTheConsoleAndTheButtonDoesNothing)
{
    const fs::path file = folder.Path() / "kolvar.hnt";
    // Every error text starts with this prefix, the file path and CRLF.
    const std::string prefix = Txt(65164) + file.string() + "\r\n";
    const struct {
        const char* name;
        std::optional<std::string> content; // none: no file
        std::string error;
    } cases[] = {
        {"missing", std::nullopt, Txt(65165) + file.string() + "\"."},
        {"zero tips", "NUMBER_TIPS=0\r\nTCRU_0=x\r\n", Txt(65163)},
        {"negative", "NUMBER_TIPS=-2\r\n", Txt(65163)},
        {"no integer", "NUMBER_TIPS=3x\r\n", "\"3x\" не является правильным целым числом"},
        {"no count", "TCRU_0=x\r\n", "\"\" не является правильным целым числом"},
        {"too many", "NUMBER_TIPS=2000000000\r\n", model::Format(Txt(65620), {localisation::kMaxTips})},
    };
    auto form = Make(1049);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good opening first: its count must not outlive the bad file.
        form->show();
        ASSERT_EQ(form->Tips().Count(), 3);
        form->hide();
        // The good file is removed, and the case's content is written in its place unless the case
        // has no file.
        fs::remove(file);
        if (c.content)
            folder.Write("kolvar.hnt", *c.content);
        console.Clear();
        form->show();
        const std::string text = prefix + c.error;
        // The label shows CRLF as a line feed, while the console keeps the text as it was.
        EXPECT_EQ(TextOf(*form, "stTip"), QString::fromStdString(text).replace("\r\n", "\n").toStdString());
        EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(0, 0));
        EXPECT_EQ(console.Text(), "[12:00:00] - " + text);
        for (const auto& line : console.Lines()) {
            EXPECT_EQ(line.Style, state::TextStyle::Bold);
            EXPECT_EQ(line.Color, state::clRed);
        }
        // With no tips, the next-tip button leaves the error in place.
        Click(*form, "btNextTip");
        EXPECT_EQ(TextOf(*form, "stTip"), QString::fromStdString(text).replace("\r\n", "\n").toStdString());
        form->hide();
        // The good file comes back for the next case's good opening.
        folder.Write("kolvar.hnt", model::Utf8ToCp1251(kThreeTips));
    }
    // A folder in the file's place.
    fs::remove(file);
    fs::create_directory(file);
    form->show();
    // rfind at position 0 returning 0 checks that the label starts with the prefix; the rest of
    // the message is not checked.
    EXPECT_EQ(TextOf(*form, "stTip").rfind(QString::fromStdString(prefix).replace("\r\n", "\n").toStdString(), 0), 0u);
    EXPECT_EQ(TextOf(*form, "lblCaption"), Caption(0, 0));
}

// The shipped file: enough tips, each in both languages with a help page that exists, and
// each fits the tip's field whole.
TEST_F(HintFormTest, ShippedTipsAreCompleteAndFitTheWindow)
{
    // The shipped tips file replaces the test file before the dialogs are made.
    fs::copy_file(KOLVAR_TIPS_FILE, folder.Path() / "kolvar.hnt", fs::copy_options::overwrite_existing);
    for (const int lang : {1049, 1033}) {
        SCOPED_TRACE(lang);
        auto form = Make(lang);
        form->show();
        const localisation::TipsOfTheDay& tips = form->Tips();
        ASSERT_EQ(tips.Error(), "");
        EXPECT_GE(tips.Count(), 15);
        auto* stTip = form->findChild<QLabel*>("stTip");
        std::set<std::string> texts;
        for (int i = 0; i < tips.Count(); ++i) {
            const localisation::Tip tip = tips.GetTip(i);
            EXPECT_FALSE(tip.Text.empty()) << i;
            texts.insert(tip.Text);
            EXPECT_TRUE(fs::is_regular_file(fs::path(KOLVAR_HELP_PAGES) / (tip.HelpTopic + ".html")))
                << i << " names " << tip.HelpTopic;
            stTip->setText(QString::fromStdString(tip.Text));
            // The text fits whole when the height it needs at the label's width is no more than
            // the label's height.
            EXPECT_LE(stTip->heightForWidth(stTip->width()), stTip->height()) << i << ": " << tip.Text;
        }
        EXPECT_EQ(static_cast<int>(texts.size()), tips.Count()) << "no tip twice";
    }
}

// The window's picture is drawn: the bulb's glass is lit and the girder below it is steel.
TEST_F(HintFormTest, ThePictureShowsALitBulbOverAGirder)
{
    auto form = Make(1049);
    const QImage picture = form->findChild<QLabel*>("imgHint")->pixmap().toImage();
    ASSERT_EQ(picture.width(), 40);
    // The picture is drawn on a 16-unit grid at 2,5 pixels a unit, so the glass is sampled at (20,
    // 13) and the girder at (20, 31).
    const double u = 40 / 16.0;
    const QColor glass = picture.pixelColor(static_cast<int>(8 * u), static_cast<int>(5.5 * u));
    EXPECT_EQ(glass.alpha(), 255);
    EXPECT_GT(glass.red(), 230);
    EXPECT_GT(glass.green(), 200);
    EXPECT_LT(glass.blue(), 220);
    const QColor girder = picture.pixelColor(static_cast<int>(8 * u), static_cast<int>(12.75 * u));
    EXPECT_EQ(girder, QColor(70, 90, 120));
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0) << "transparent around it";
}

} // namespace
} // namespace kolvar::ui
