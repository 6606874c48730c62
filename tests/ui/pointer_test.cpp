#include "ui/main_window.h"

#include "qt_application.h"
#include "state/recording.h"
#include "temp_folder.h"
#include "session/task_changes.h"
#include "graphics/pointer_mapping.h"
#include "model/texts.h"
#include "ui/all_epur_form.h"
#include "ui/collapse_panel.h"
#include "ui/paint_boxes.h"
#include "ui/pointer_handlers.h"
#include "ui/result_views.h"
#include "ui/rich_text_pane.h"
#include "ui/scheme_pictures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <stdexcept>
#include <tuple>

namespace kolvar::ui {
namespace {

namespace fs = std::filesystem;
using model::Txt;

KOLVAR_QT_APPLICATION_FOR_TESTS;

std::string Mm(int x) { return model::MMToStr(x, model::DisplayUnits{}); }

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A shown main window with a solved 6 m girder: supports at 2 and 4 m, a hinge at 3 m, a
// force at 1 m.
struct Pointer : ::testing::Test {
    Pointer()
    {
        fs::copy(KOLVAR_SHIPPED_SORTAMENT, folder.Path() / "Sortament");
        folder.Write("kolvar.lcf", "");
        form = std::make_unique<TMainForm>(MainFormEnvironment{folder.Path() / "kolvar", {}, &box, {}, {}, {}, {}});
        EXPECT_TRUE(form->FormCreate());
        model::TaskDocument& doc = form->Session().Document;
        doc.Supports.Add(Mm(2000));
        doc.Supports.Add(Mm(4000));
        doc.Hinges.Add(Mm(3000));
        doc.AppendLoadRow({0, "-10", {"1", "-"}});
        session::RefreshResults(form->Session(), form->Messages(), session::ChangeSet::All());
        session::StartNewHistory(form->Session());
        form->resize(1000, 760);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        SetWidth(600);
    }
    ResultViews& V() { return form->Views(); }
    PointerHandlers& P() { return form->Pointer(); }
    session::Session& S() { return form->Session(); }
    void SetWidth(int W)
    {
        form->findChild<QSlider*>("trbrHor")->setValue(W);
        QApplication::processEvents();
        V().SchemeBox()->repaint(); // places the pictures and makes the mapping
    }
    TImageM* Picture(TImg img, int coord)
    {
        for (TImageM* p : SchemePictures(*V().SchemeBox()))
            if (p->Img == img && p->Coord == coord)
                return p;
        return nullptr;
    }
    // Drags the picture by whole pixels so that its centre comes to `target` mm, checking
    // the hint on the way; the mouse is released there.
    void Drag(TImageM* picture, int target)
    {
        ASSERT_NE(picture, nullptr);
        const graphics::ViewMapping m = V().Mapping();
        const int left0 = picture->x();
        const int d = m.Px(target) - m.Px(picture->Coord);
        const QPoint at(8, 10);
        Send(picture, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int step : {d / 2, d}) {
            const QPoint local(left0 + at.x() + step - picture->x(), at.y());
            Send(picture, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
        }
        hintDuringDrag = P().ValueHint().isVisible() ? P().ValueHint().text().toStdString() : std::string();
        Send(picture, QEvent::MouseButtonRelease, QPoint(left0 + at.x() + d - picture->x(), at.y()), Qt::LeftButton,
             Qt::NoButton);
        QApplication::processEvents();
    }
    std::string Console() const { return form->Console().PlainText(); }

    testing::TempFolder folder;
    state::ScriptedMessageBox box;
    std::unique_ptr<TMainForm> form;
    std::string hintDuringDrag;
};

TEST_F(Pointer, TheCursorLineFollowsTheLeftButtonInTheViewAndTheScheme)
{
    PaintBox* view = V().DiagramBox(2);
    ASSERT_EQ(view->width(), 600);
    const int L = S().Document.L;
    Send(view, QEvent::MouseButtonPress, {60, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(P().CursorMm, 0);
    EXPECT_EQ(view->CursorLine(), 60);
    EXPECT_EQ(V().SchemeBox()->CursorLine(), 60);
    Send(view, QEvent::MouseButtonRelease, {60, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view->CursorLine());
    EXPECT_FALSE(V().SchemeBox()->CursorLine());

    Send(view, QEvent::MouseButtonPress, {550, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(P().CursorMm, L);
    Send(view, QEvent::MouseMove, {580, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(P().CursorMm, L);
    Send(view, QEvent::MouseMove, {305, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(P().CursorMm, L / 2);
    EXPECT_EQ(view->CursorLine(), 305);

    // The line is painted inverted over the paper: black where the paper is white.
    const QImage picture = view->grab().toImage();
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        black += qGray(picture.pixel(305, y)) < 60 ? 1 : 0;
    EXPECT_GT(black, picture.height() / 2);
    Send(view, QEvent::MouseButtonRelease, {305, 20}, Qt::LeftButton, Qt::NoButton);
    const QImage after = view->grab().toImage();
    int blackAfter = 0;
    for (int y = 0; y < after.height(); ++y)
        blackAfter += qGray(after.pixel(305, y)) < 60 ? 1 : 0;
    EXPECT_LT(blackAfter, after.height() / 2);
}

TEST_F(Pointer, HintModeShowsTheValuesInsteadOfTheLine)
{
    auto* button = form->findChild<QAbstractButton*>("btHintShow");
    QAction* item = form->Action("mainMenuHintShow");
    ASSERT_TRUE(button && item);
    button->click();
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(button->isChecked());
    button->click();
    ASSERT_TRUE(P().HintMode());

    PaintBox* view = V().DiagramBox(0);
    Send(view, QEvent::MouseButtonPress, {300, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(view->CursorLine());
    EXPECT_FALSE(V().SchemeBox()->CursorLine());
    Send(view, QEvent::MouseButtonRelease, {300, 20}, Qt::LeftButton, Qt::NoButton);

    Send(view, QEvent::MouseMove, {300, 20}, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(P().ValueHint().isVisible());
    const int x = graphics::HintMm(300, 600, S().Document.L, S().Options.StepZShow);
    EXPECT_EQ(x % S().Options.StepZShow, 0);
    EXPECT_EQ(P().ValueHintText,
              graphics::ValueHintText(S().Result, x, S().Document.Section, S().Document.Units));
    EXPECT_EQ(P().ValueHint().text().count('\n'), 7);
    // Left edge 15 px right of the pointer, bottom edge 15 px above it.
    const QPoint pointer = view->mapToGlobal(QPoint(300, 20));
    EXPECT_EQ(P().ValueHint().x(), pointer.x() + 15);
    EXPECT_EQ(P().ValueHint().geometry().bottom() + 1, pointer.y() - 15);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(P().ValueHint().isVisible());
}

TEST_F(Pointer, TheMiddleButtonPansTheScrollBoxWithThePanningCursor)
{
    form->PageControlEpur().setCurrentIndex(2);
    SetWidth(3000);
    PaintBox* view = V().SchemeBox();
    QScrollBar* bar = V().SchemeScrollBox()->horizontalScrollBar();
    bar->setValue(500);
    Send(view, QEvent::MouseButtonPress, {800, 30}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(view->testAttribute(Qt::WA_SetCursor));
    Send(view, QEvent::MouseMove, {760, 30}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(bar->value(), 540);
    // The diagrams scroll with the scheme.
    EXPECT_EQ(V().DiagramScrollBox(2)->horizontalScrollBar()->value(), 540);
    Send(view, QEvent::MouseButtonRelease, {760, 30}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
}

TEST_F(Pointer, ASupportDraggedElsewhereMovesAndCanBeUndone)
{
    Drag(Picture(TImg::iOpora, 2000), 2500);
    EXPECT_EQ(hintDuringDrag, QString::fromStdString(graphics::DragHintText(TImg::iOpora, 2500, 2000, S().Document.Units))
                                  .replace("\r\n", "\n")
                                  .toStdString());
    EXPECT_EQ(hintDuringDrag.rfind(Txt(65048) + S().Document.Units.LengthUnit.Name, 0), 0u);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2500), Mm(4000)}));
    EXPECT_TRUE(S().State.IsDataChanged);
    EXPECT_FALSE(P().ValueHint().isVisible());
    // The picture stands at its new place after the refresh.
    V().SchemeBox()->repaint();
    TImageM* moved = Picture(TImg::iOpora, 2500);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x(), V().Mapping().Px(2500) - 8);

    ASSERT_TRUE(session::Undo(S(), form->Messages()));
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
    EXPECT_FALSE(S().State.IsDataChanged);
}

TEST_F(Pointer, ASupportDroppedOnAnotherIsRefusedWithTheConsoleLine)
{
    form->Console().Clear();
    Drag(Picture(TImg::iOpora, 2000), 4000);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
    EXPECT_NE(Console().find(Txt(65147) + Txt(65047)), std::string::npos) << Console();
    EXPECT_FALSE(S().State.IsDataChanged);
    EXPECT_FALSE(session::Undo(S(), form->Messages()));
    // It goes back to its place at the next drawing.
    V().SchemeBox()->repaint();
    EXPECT_EQ(Picture(TImg::iOpora, 2000)->x(), V().Mapping().Px(2000) - 8);
}

TEST_F(Pointer, AHingeDroppedOnASupportIsAccepted)
{
    Drag(Picture(TImg::iSharnir, 3000), 4000);
    EXPECT_EQ(S().Document.Hinges.Items(), (std::vector<std::string>{Mm(4000)}));
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
}

TEST_F(Pointer, APictureUnderThePointerHasAGreenFrame)
{
    TImageM* support = Picture(TImg::iOpora, 2000);
    ASSERT_NE(support, nullptr);
    const auto greenAt = [support](int x, int y) {
        return support->grab().toImage().pixelColor(x, y) == QColor(0, 128, 0);
    };
    EXPECT_FALSE(greenAt(1, 0));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(support, &enter);
    EXPECT_TRUE(greenAt(1, 0));
    EXPECT_TRUE(greenAt(14, 10)); // the right side of the 16 px bitmap
    EXPECT_FALSE(greenAt(15, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(support, &leave);
    EXPECT_FALSE(greenAt(1, 0));
}

TEST_F(Pointer, TheGreenFrameFollowsThePointerOnlyAndGoesWithTheDrop)
{
    const auto framed = [this] {
        std::vector<int> coords;
        for (TImageM* p : SchemePictures(*V().SchemeBox()))
            if (p->grab().toImage().pixelColor(1, 0) == QColor(0, 128, 0))
                coords.push_back(p->Coord);
        return coords;
    };
    TImageM* support = Picture(TImg::iOpora, 2000);
    ASSERT_NE(support, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(support, &enter);
    EXPECT_EQ(framed(), std::vector<int>{2000});
    // A click selects it for the arrow keys (as a real click gives it the focus) and the
    // drag moves it; the release takes the frame away, and nothing brings it back.
    support->setFocus();
    Drag(support, 2500);
    ASSERT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2500), Mm(4000)}));
    V().SchemeBox()->repaint();
    EXPECT_EQ(framed(), std::vector<int>{});
    TImageM* moved = Picture(TImg::iOpora, 2500);
    ASSERT_NE(moved, nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(moved, &leave);
    EXPECT_EQ(framed(), std::vector<int>{});
    ASSERT_TRUE(session::Undo(S(), form->Messages()));
    V().SchemeBox()->repaint();
    EXPECT_EQ(framed(), std::vector<int>{});

    // A picture control that now shows another element does not keep the frame of the old.
    TImageM* second = Picture(TImg::iOpora, 4000);
    ASSERT_NE(second, nullptr);
    QApplication::sendEvent(second, &enter);
    ASSERT_EQ(framed(), std::vector<int>{4000});
    ASSERT_TRUE(session::ApplyChange(S(), {session::ChangeKind::MoveElement, [this](session::TaskState& state) {
                                              state.Document.Supports.Replace(1, Mm(1000));
                                              return std::string();
                                          }},
                                    form->Messages())
                    .Accepted);
    V().SchemeBox()->repaint();
    EXPECT_EQ(framed(), std::vector<int>{});
}

TEST_F(Pointer, ADropThatRoundsBackChangesNothing)
{
    TImageM* support = Picture(TImg::iOpora, 2000);
    ASSERT_NE(support, nullptr);
    const int left = support->x();
    Send(support, QEvent::MouseButtonPress, {8, 10}, Qt::LeftButton, Qt::LeftButton);
    Send(support, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::LeftButton); // 2 px ≈ 24 mm
    EXPECT_EQ(support->x(), left + 2);
    Send(support, QEvent::MouseButtonRelease, {8, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
    EXPECT_FALSE(S().State.IsDataChanged);
    EXPECT_FALSE(session::Undo(S(), form->Messages()));
}

TEST_F(Pointer, AForceDraggedPastTheEndStopsInsideAndGetsL)
{
    TImageM* force = Picture(TImg::iForce, 1000);
    ASSERT_NE(force, nullptr);
    const graphics::ViewMapping m = V().Mapping();
    Send(force, QEvent::MouseButtonPress, {16, 10}, Qt::LeftButton, Qt::LeftButton);
    Send(force, QEvent::MouseMove, {16 + m.GirderRightX + 40 - force->x(), 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_LT(force->x(), m.GirderRightX - 16);
    Send(force, QEvent::MouseMove, {16 + m.GirderRightX - 17 - force->x(), 10}, Qt::NoButton, Qt::LeftButton);
    Send(force, QEvent::MouseButtonRelease, {16, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(S().Document.LoadRows[0].SubItems[0], Mm(6000));
}

TEST_F(Pointer, ArrowKeysMoveASelectedElementOneStepPerPress)
{
    TImageM* support = Picture(TImg::iOpora, 4000);
    ASSERT_NE(support, nullptr);
    support->setFocus();
    QTest::keyClick(support, Qt::Key_Right);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4100)}));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Right);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4200)}));
    ASSERT_TRUE(session::Undo(S(), form->Messages()));
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4100)}));
}

// Diagrams painted in one turn of the event loop past its budget (the all-diagrams window of a
// large task) are left white and painted in the next turn.
TEST_F(Pointer, ADiagramPaintedPastTheTurnsBudgetWaitsWhiteForTheNextTurn)
{
    const auto ink = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    QApplication::processEvents();
    QApplication::processEvents(); // no paint of an earlier turn counts
    qint64 now = 1000;
    V().PaintClockMs = [&now] { return now; };
    EXPECT_GT(ink(V().DiagramBox(2)->grab().toImage()), 50);
    now += ResultViews::kPaintBudgetMs - 1;
    EXPECT_GT(ink(V().DiagramBox(3)->grab().toImage()), 50); // still within the budget
    now += 1;
    EXPECT_EQ(ink(V().DiagramBox(0)->grab().toImage()), 0);
    QApplication::processEvents();
    EXPECT_GT(ink(V().DiagramBox(0)->grab().toImage()), 50);
}

// The same girder 30 m long with 600 more forces between 10 and 28 m: enough elements for the
// scheme view to draw the pictures itself; the first four stand 100 px apart.
struct DrawnPointer : Pointer {
    DrawnPointer()
    {
        model::TaskDocument& doc = S().Document;
        doc.L = 30000;
        for (int i = 0; i < 600; ++i)
            doc.AppendLoadRow({0, "-1", {Mm(10000 + i * 30), "-"}});
        session::RefreshResults(S(), form->Messages(), session::ChangeSet::All());
        session::StartNewHistory(S());
        SetWidth(3000);
    }
    PaintBox* Scheme() { return V().SchemeBox(); }
    DrawnSchemePictures& Drawn()
    {
        DrawnSchemePictures* drawn = DrawnPictures(*Scheme());
        if (!drawn)
            throw std::logic_error("the scheme view has picture controls");
        return *drawn;
    }
    std::size_t Index(TImg img, int coord)
    {
        for (std::size_t i = 0; i < Drawn().Items.size(); ++i)
            if (Drawn().Items[i].Img == img && Drawn().Items[i].Coord == coord)
                return i;
        throw std::logic_error("no such picture");
    }
    DrawnPicture& Item(TImg img, int coord) { return Drawn().Items[Index(img, coord)]; }
    // A point on the picture, where a pointer would take it.
    QPoint On(TImg img, int coord) { return Item(img, coord).Place + QPoint(8, 10); }
    bool GreenAt(QPoint point) { return Scheme()->grab().toImage().pixelColor(point) == QColor(0, 128, 0); }
};

TEST_F(DrawnPointer, ALargeTasksPicturesAreDrawnByTheViewAndFoundByTheirPlace)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Scheme()->findChildren<TImageM*>().empty()); // the small task's controls went
    ASSERT_EQ(Drawn().Items.size(), 604u);
    const graphics::ViewMapping m = V().Mapping();
    const std::tuple<TImg, int, int> elements[] = {
        {TImg::iOpora, 2000, 8}, {TImg::iOpora, 4000, 8}, {TImg::iSharnir, 3000, 8}, {TImg::iForce, 1000, 16}};
    for (const auto& [img, coord, half] : elements) {
        const DrawnPicture& item = Item(img, coord);
        EXPECT_TRUE(item.Visible) << coord;
        EXPECT_EQ(item.Place.x(), m.Px(coord) - half) << coord;
        EXPECT_EQ(Drawn().At(On(img, coord)), Index(img, coord)) << coord;
        EXPECT_EQ(Drawn().At(item.Place + QPoint(31, 31)), Index(img, coord)) << coord;
        EXPECT_FALSE(Drawn().At(item.Place + QPoint(32, 40))) << coord;
    }
    // Where the fillers stand closer than their width, the one drawn last is on top.
    const QPoint crowded = Drawn().Items[500].Place + QPoint(16, 10);
    EXPECT_GT(Drawn().At(crowded).value_or(0), 500u);

    // The pointer over a picture frames it in green, as over a control; off it, the frame goes.
    const QPoint support = On(TImg::iOpora, 2000);
    const QPoint corner = Item(TImg::iOpora, 2000).Place + QPoint(1, 0);
    EXPECT_FALSE(GreenAt(corner));
    Send(Scheme(), QEvent::MouseMove, support, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(Item(TImg::iOpora, 2000).Highlighted);
    EXPECT_TRUE(GreenAt(corner));
    EXPECT_TRUE(GreenAt(corner + QPoint(13, 10))); // the right side of the 16 px bitmap
    Send(Scheme(), QEvent::MouseMove, {m.Px(500), 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(Item(TImg::iOpora, 2000).Highlighted);
    EXPECT_FALSE(GreenAt(corner));
}

TEST_F(DrawnPointer, ADrawnSupportDraggedElsewhereMovesAndCanBeUndone)
{
    const graphics::ViewMapping m = V().Mapping();
    const QPoint from = On(TImg::iOpora, 2000);
    const int left0 = Item(TImg::iOpora, 2000).Place.x();
    const int d = m.Px(2500) - m.Px(2000);
    Send(Scheme(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(Scheme()->CursorLine()); // the picture took the press, not the view
    Send(Scheme(), QEvent::MouseMove, from + QPoint(d / 2, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Item(TImg::iOpora, 2000).Place.x(), left0 + d / 2);
    Send(Scheme(), QEvent::MouseMove, from + QPoint(d, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Item(TImg::iOpora, 2000).Place.x(), left0 + d);
    ASSERT_TRUE(P().ValueHint().isVisible());
    EXPECT_EQ(P().ValueHint().text().toStdString(),
              QString::fromStdString(graphics::DragHintText(TImg::iOpora, 2500, 2000, S().Document.Units))
                  .replace("\r\n", "\n")
                  .toStdString());
    Send(Scheme(), QEvent::MouseButtonRelease, from + QPoint(d, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2500), Mm(4000)}));
    EXPECT_FALSE(P().ValueHint().isVisible());
    Scheme()->repaint();
    EXPECT_EQ(Item(TImg::iOpora, 2500).Place.x(), V().Mapping().Px(2500) - 8);
    EXPECT_FALSE(Item(TImg::iOpora, 2500).isMoved);

    ASSERT_TRUE(session::Undo(S(), form->Messages()));
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
    EXPECT_FALSE(S().State.IsDataChanged);
}

TEST_F(DrawnPointer, AClickSelectsADrawnPictureForTheArrowKeys)
{
    const QPoint at = On(TImg::iOpora, 4000);
    Send(Scheme(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(Scheme(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(S().State.IsDataChanged); // dropped where it was
    EXPECT_EQ(P().SelectedDrawnPicture(), Index(TImg::iOpora, 4000));
    ASSERT_EQ(QApplication::focusWidget(), Scheme()); // as a clicked control takes the focus
    QTest::keyClick(Scheme(), Qt::Key_Right);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4100)}));
    QTest::keyClick(Scheme(), Qt::Key_Right);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4200)}));
    QTest::keyClick(Scheme(), Qt::Key_Left);
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4100)}));
}

TEST_F(DrawnPointer, BesideThePicturesTheViewKeepsItsPressAndADoubleClickOnOneFitsTheViews)
{
    const graphics::ViewMapping m = V().Mapping();
    const QPoint paper(m.Px(1500), 5);
    Send(Scheme(), QEvent::MouseButtonPress, paper, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Scheme()->CursorLine(), paper.x());
    // Held, the press stays the view's over a picture: the line follows, nothing is framed.
    const QPoint support = On(TImg::iOpora, 2000);
    Send(Scheme(), QEvent::MouseMove, support, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(P().CursorMm, graphics::PointerToMm(support.x(), Scheme()->width(), S().Document.L));
    EXPECT_FALSE(Item(TImg::iOpora, 2000).Highlighted);
    Send(Scheme(), QEvent::MouseButtonRelease, support, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Scheme()->CursorLine());

    auto* zoom = form->findChild<QSlider*>("trbrHor");
    ASSERT_EQ(zoom->value(), 3000);
    Send(Scheme(), QEvent::MouseButtonDblClick, support, Qt::LeftButton, Qt::LeftButton);
    Send(Scheme(), QEvent::MouseButtonRelease, support, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(zoom->value(), std::max(zoom->minimum(), V().SchemeScrollBox()->viewport()->width()));
    EXPECT_EQ(S().Document.Supports.Items(), (std::vector<std::string>{Mm(2000), Mm(4000)}));
}

struct AllEpur : Pointer {
    AllEpur()
    {
        button = form->findChild<QAbstractButton*>("btShowAllEpur");
        button->click();
        window().resize(360, 639);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
        QApplication::processEvents();
    }
    TAllEpurForm& window() { return form->AllEpurForm(); }
    QAbstractButton* button = nullptr;
};

TEST_F(AllEpur, MAndQShareTheHeightLeft)
{
    ASSERT_TRUE(window().isVisible());
    EXPECT_EQ(window().rgEpurIndex(), 3);
    auto* item = window().findChildren<QRadioButton*>().at(1);
    QTest::mouseClick(item, Qt::LeftButton);
    EXPECT_EQ(window().rgEpurIndex(), 1);
    const int each = (639 - 21 - 33 - 5 * 16) / 2;
    for (int i = 0; i < 7; ++i) {
        const bool expanded = i == 2 || i == 3;
        EXPECT_EQ(window().Panel(i).Collapsed(), !expanded) << i;
        EXPECT_EQ(window().Panel(i).height(), expanded ? each : 16) << i;
    }
    EXPECT_EQ(window().Panel(3).geometry().bottom() + 1, 33 + 2 * 16 + 2 * each);
    EXPECT_EQ(window().Panel(6).geometry().bottom() + 1, 33 + 5 * 16 + 2 * each);
}

TEST_F(AllEpur, CollapsingAllSevenKeepsTheHeightsAndOneExpandedTakesAllTheSpace)
{
    std::vector<int> heights;
    for (int i = 0; i < 7; ++i) {
        QTest::mouseClick(&window().Panel(i), Qt::LeftButton, {}, QPoint(40, 8));
        EXPECT_EQ(window().rgEpurIndex(), -1);
    }
    EXPECT_EQ(window().CollapsedCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(window().Panel(i).Collapsed());
        heights.push_back(window().Panel(i).ExpandedHeight);
    }
    // The last collapse asked nothing of the heights.
    EXPECT_EQ(heights[6], (639 - 21 - 33 - 6 * 16) / 1);
    QTest::mouseClick(&window().Panel(4), Qt::LeftButton, {}, QPoint(40, 8));
    EXPECT_EQ(window().Panel(4).height(), 639 - 21 - 33 - 6 * 16);
}

TEST_F(AllEpur, EscClosesAndTheButtonShowsItAgainAsItWas)
{
    window().rgEpurClick(0);
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(button->isChecked());
    button->click();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().rgEpurIndex(), 0);
    EXPECT_TRUE(window().Panel(2).Collapsed());
    EXPECT_FALSE(window().Panel(0).Collapsed());
}

TEST_F(AllEpur, ALeftPressShowsTheLineThereAndInTheScheme)
{
    PaintBox& view = window().Box(2);
    ASSERT_EQ(view.objectName(), V().DiagramBox(2)->objectName());
    const int W = view.width();
    const int X = 60 + (W - 110) / 4;
    Send(&view, QEvent::MouseButtonPress, {X, 20}, Qt::LeftButton, Qt::LeftButton);
    const int mm = P().CursorMm;
    EXPECT_EQ(mm, graphics::PointerToMm(X, W, S().Document.L));
    ASSERT_TRUE(view.CursorLine());
    EXPECT_NEAR(*view.CursorLine(), graphics::ViewMapping::For(W, 100, S().Document.L).Px(mm), 1);
    EXPECT_EQ(V().SchemeBox()->CursorLine(), V().Mapping().Px(mm));
    Send(&view, QEvent::MouseButtonRelease, {X, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view.CursorLine());
}

TEST_F(AllEpur, AMiddleDragDoesNotPan)
{
    PaintBox& view = window().Box(0);
    Send(&view, QEvent::MouseButtonPress, {100, 20}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_FALSE(view.testAttribute(Qt::WA_SetCursor));
    Send(&view, QEvent::MouseMove, {60, 20}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(view.pos(), QPoint(0, TCollapsePanel::kHeaderHeight));
    Send(&view, QEvent::MouseButtonRelease, {60, 20}, Qt::MiddleButton, Qt::NoButton);
}

} // namespace
} // namespace kolvar::ui
