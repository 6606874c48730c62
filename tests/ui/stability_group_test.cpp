#include "ui/stability_group.h"

#include "session/results.h"
#include "session/task_changes.h"
#include "girder.h"
#include "page_test_context.h"
#include "qt_application.h"
#include "state/recording.h"
#include "ui/calculator_edit.h"
#include "ui/task_notifier.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kolvar::ui {
namespace {

KOLVAR_QT_APPLICATION_FOR_TESTS;

using model::FlangeRestraintKind;

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// A 6 m girder in m; the test section has only its five numbers.
struct Stability : ::testing::Test, PageTestContext {
    Stability()
    {
        session.Document = testing::Girder(6000, testing::Hg, testing::Hg).Uniform(0, 6000, -10).Doc();
        session::RunExecuteOutResult(session, messages);
        group.Refresh();
    }
    void Type(bool top, const QString& text)
    {
        const StabilityGroup::FlangeControls& c = group.Flange(top);
        c.Field->setText(text);
        c.Add->click();
    }
    StabilityGroup group{context};
};

TEST_F(Stability, BracesEnterInOrderThroughTheChangePointAndUndo)
{
    const StabilityGroup::FlangeControls& top = group.Flange(true);
    EXPECT_TRUE(group.isChecked());
    EXPECT_EQ(group.LoadLevel()->currentIndex(), 0);
    EXPECT_TRUE(top.Field->isHidden()) << "no braces to enter while the flange is held by nothing";

    top.Kind->setCurrentIndex(2);
    EXPECT_EQ(session.Document.Stability.Top.Kind, FlangeRestraintKind::Braces);
    ASSERT_FALSE(top.Field->isHidden());
    Type(true, "4");
    Type(true, "1,5");
    EXPECT_EQ(session.Document.Stability.Top.Braces, (std::vector<int>{1500, 4000}));
    EXPECT_EQ(Items(top.List), (QStringList{"1.5 m", "4 m"}));

    Type(true, "7");
    EXPECT_EQ(session.Document.Stability.Top.Braces, (std::vector<int>{1500, 4000})) << "outside the girder";
    EXPECT_FALSE(console.Lines().empty());

    top.List->setCurrentRow(1);
    top.Delete->click();
    EXPECT_EQ(Items(top.List), (QStringList{"1.5 m"}));

    group.Flange(false).Kind->setCurrentIndex(1);
    EXPECT_EQ(session.Document.Stability.Bottom.Kind, FlangeRestraintKind::Deck);
    group.LoadLevel()->setCurrentIndex(1);
    EXPECT_EQ(session.Document.Stability.Level, model::LoadLevel::Bottom);

    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    ASSERT_TRUE(session::Undo(session, messages));
    EXPECT_EQ(group.LoadLevel()->currentIndex(), 0);
    EXPECT_EQ(group.Flange(false).Kind->currentIndex(), 0);
    EXPECT_EQ(Items(top.List), (QStringList{"1.5 m", "4 m"})) << "the group follows the undo";

    group.setChecked(false);
    EXPECT_FALSE(session.Document.Stability.Check);
    EXPECT_FALSE(top.Kind->isEnabled()) << "the group's own box disables its controls";
}

TEST_F(Stability, SaysWhyTheCheckHasNoData)
{
    EXPECT_FALSE(group.Status()->isHidden());
    EXPECT_EQ(group.Status()->text(), "нет данных: нет размеров сечения: h, b, tf, Iy, It, Wy");
    group.setChecked(false);
    EXPECT_TRUE(group.Status()->isHidden());
}

} // namespace
} // namespace kolvar::ui
