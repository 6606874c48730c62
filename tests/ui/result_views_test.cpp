#include "ui/main_window.h"

#include "qt_application.h"
#include "state/recording.h"
#include "temp_folder.h"
#include "ui/paint_boxes.h"
#include "ui/result_views.h"
#include "ui/scheme_pictures.h"

#include "session/task_changes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace kolvar::ui {
namespace {

namespace fs = std::filesystem;

KOLVAR_QT_APPLICATION_FOR_TESTS;

// A shown main window in a program folder of its own, with a solved girder.
struct Views : ::testing::Test {
    Views()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        folder.Write("kolvar.lcf", "");
        form = std::make_unique<TMainForm>(MainFormEnvironment{folder.Path() / "kolvar", {}, &box, {}, {}, {}, {}});
        EXPECT_TRUE(form->FormCreate());
        model::TaskDocument& doc = form->Session().Document;
        doc.Supports.Add("3");
        doc.AppendLoadRow({0, "-10", {"1,5", "-"}});
        doc.AppendLoadRow({1, "4", {"4,5", "-"}});
        doc.AppendLoadRow({2, "-2", {"0", "6"}});
        session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
        form->resize(1000, 760);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }
    ResultViews& V() { return form->Views(); }
    QSlider* Slider(const char* name) { return form->findChild<QSlider*>(name); }

    testing::TempFolder folder;
    state::ScriptedMessageBox box;
    std::unique_ptr<TMainForm> form;
};

TEST_F(Views, TurningOyTwiceRestoresEverythingButMarksTheTaskChanged)
{
    auto* oy = form->findChild<QAbstractButton*>("btOYAxis");
    const std::vector<TImageM*> pictures = SchemePictures(*V().SchemeBox());
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[1]->Picture, graphics::Art::FDown);
    EXPECT_EQ(pictures[2]->Picture, graphics::Art::MCw);
    EXPECT_FALSE(oy->isChecked());

    form->Session().State.IsDataChanged = false;
    form->Action("mainMenuOy1")->trigger(); // F7
    EXPECT_EQ(form->Session().Document.FSgn, -1);
    EXPECT_TRUE(oy->isChecked());
    EXPECT_TRUE(form->Session().State.IsDataChanged);
    EXPECT_EQ(pictures[1]->Picture, graphics::Art::FUp);
    EXPECT_EQ(pictures[2]->Picture, graphics::Art::MCcw);

    form->Session().State.IsDataChanged = false;
    oy->click();
    EXPECT_EQ(form->Session().Document.FSgn, 1);
    EXPECT_FALSE(oy->isChecked());
    EXPECT_TRUE(form->Session().State.IsDataChanged);
    EXPECT_EQ(pictures[1]->Picture, graphics::Art::FDown);
    EXPECT_EQ(pictures[2]->Picture, graphics::Art::MCw);
}

TEST_F(Views, VerticalZoomOnlyOnDiagramPagesAndAroundTheAxis)
{
    auto* pages = form->findChild<QTabWidget*>("PageControlEpur");
    QSlider* zoomY = Slider("trbrEpurScaleY");
    pages->setCurrentIndex(pages->count() - 1);
    EXPECT_FALSE(zoomY->isEnabled());
    pages->setCurrentIndex(2);
    EXPECT_TRUE(zoomY->isEnabled());
    QApplication::processEvents();

    zoomY->setValue(30);
    QScrollArea* box = V().DiagramScrollBox(2);
    EXPECT_EQ(V().DiagramBox(2)->height(), box->viewport()->height() * 3);
    EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum() / 2);
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
}

TEST_F(Views, FittingResetsBothZoomsAndAllViewsScrollTogether)
{
    QSlider* zoom = Slider("trbrHor");
    QSlider* zoomY = Slider("trbrEpurScaleY");
    QApplication::processEvents();
    zoom->setValue(3000);
    zoomY->setValue(20);
    for (int page = 0; page < ResultViews::kDiagramCount; ++page)
        EXPECT_EQ(V().DiagramBox(page)->width(), 3000);
    EXPECT_EQ(V().SchemeBox()->width(), 3000);

    auto* pages = form->findChild<QTabWidget*>("PageControlEpur");
    pages->setCurrentIndex(2);
    V().DiagramScrollBox(2)->horizontalScrollBar()->setValue(700);
    EXPECT_EQ(V().SchemeScrollBox()->horizontalScrollBar()->value(), 700);
    // A page shown afterwards joins them.
    for (const int page : {4, 0, 6}) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(V().DiagramScrollBox(page)->horizontalScrollBar()->value(), 700) << page;
    }
    EXPECT_EQ(V().SchemeScrollBox()->horizontalScrollBar()->value(), 700);

    form->Action("mainMenuViewAll")->trigger(); // F3
    EXPECT_EQ(zoom->value(), std::max(300, V().SchemeScrollBox()->viewport()->width()));
    EXPECT_EQ(zoomY->value(), 10);
    EXPECT_EQ(V().SchemeBox()->width(), zoom->value());
}

TEST_F(Views, ShowMenuHidesLoadsAndMirrorsTheHintButton)
{
    auto* hint = form->findChild<QAbstractButton*>("btHintShow");
    form->Action("mainMenuHintShow")->setChecked(true);
    EXPECT_TRUE(hint->isChecked());
    form->Action("mainMenuHintShow")->setChecked(false);
    EXPECT_FALSE(hint->isChecked());

    // The views' pop-up menu fits them with the main menu's own F3 item.
    auto* popup = form->findChild<QMenu*>("pMenuPic");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->actions().contains(form->Action("mainMenuViewAll")));
    EXPECT_EQ(V().SchemeBox()->contextMenuPolicy(), Qt::CustomContextMenu);

    // Without the distributed loads the scheme is 160 px high; the forces' pictures hide.
    const int full = V().SchemeBox()->height();
    EXPECT_EQ(full, 24 * 1 + 160);
    form->Action("mainMenuQShow")->setChecked(false);
    form->Action("mainMenuFShow")->setChecked(false);
    EXPECT_EQ(V().SchemeBox()->height(), 160);
    V().SchemeBox()->grab(); // paints, which places the pictures
    const std::vector<TImageM*> pictures = SchemePictures(*V().SchemeBox());
    EXPECT_FALSE(pictures[0]->isHidden()); // the support
    EXPECT_TRUE(pictures[1]->isHidden());  // the force
    EXPECT_FALSE(pictures[2]->isHidden()); // the moment
}

TEST_F(Views, PaperStaysWhiteUnderADarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    form->Session().State.IsSectionOk = true;
    const QImage scheme = V().SchemeBox()->grab().toImage();
    const QImage diagram = V().DiagramBox(2)->grab().toImage();
    QApplication::setPalette(QPalette());
    const graphics::ViewMapping& m = V().Mapping();
    EXPECT_EQ(scheme.pixel(m.GirderLeftX + 5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(scheme.pixel((m.GirderLeftX + m.GirderRightX) / 3, m.GirderY), qRgb(0, 0, 0));
    EXPECT_EQ(diagram.pixel(diagram.width() - 20, 5), qRgb(255, 255, 255));
    EXPECT_EQ(diagram.pixel(diagram.width() / 2, diagram.height() / 2), qRgb(0, 0, 0));
}

} // namespace
} // namespace kolvar::ui
