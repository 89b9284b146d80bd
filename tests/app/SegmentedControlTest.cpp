/*
 * Checks a row of segment buttons, first on its own and then inside a document window's toolbar.
 * Control goes both ways between button and action: a click on a button must check its action, and
 * a change to an action must show on its button. The exclusive action group keeps one action
 * checked, so the checked flags of all buttons are compared together. The second test needs the
 * window shown and laid out before it compares any geometry.
 */
#include "EditingRun.h"

#include "app/SegmentedControl.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Button i is taken to be the segment added i-th, and the tests index both this list and the
// group's actions that way.
QList<QToolButton *> segments(const SegmentedControl &control)
{
    return control.findChildren<QToolButton *>();
}

QList<bool> checkedSegments(const SegmentedControl &control)
{
    QList<bool> checked;
    for (const QToolButton *button : segments(control))
        checked.append(button->isChecked());
    return checked;
}

} // namespace

TEST(SegmentedControl, SegmentsTriggerTheirActionsAndFollowTheirStates)
{
    // Declared before the control, so the actions the group owns outlive the buttons built on
    // them.
    QActionGroup group(nullptr);
    SegmentedControl control;
    for (const char *name : {"Browse", "Annotations", "Shapes"}) {
        QAction *action = group.addAction(QString::fromLatin1(name));
        action->setCheckable(true);
        control.addSegment(action, QIcon());
    }
    group.actions().at(0)->setChecked(true);
    control.show();
    ASSERT_EQ(segments(control).size(), group.actions().size());
    EXPECT_EQ(checkedSegments(control), QList<bool>({true, false, false}));

    QTest::mouseClick(segments(control).at(2), Qt::LeftButton);
    EXPECT_TRUE(group.actions().at(2)->isChecked());
    EXPECT_EQ(checkedSegments(control), QList<bool>({false, false, true}));

    // A click on the segment already chosen leaves it chosen.
    QTest::mouseClick(segments(control).at(2), Qt::LeftButton);
    EXPECT_EQ(checkedSegments(control), QList<bool>({false, false, true}));

    // The action is changed directly here, with no click, so the state has to travel from action
    // to button.
    group.actions().at(1)->setChecked(true);
    EXPECT_EQ(checkedSegments(control), QList<bool>({false, true, false}));
    group.actions().at(0)->setEnabled(false);
    EXPECT_FALSE(segments(control).at(0)->isEnabled());
    EXPECT_EQ(segments(control).at(1)->toolTip(), QStringLiteral("Annotations"));
}

// The toolbar holds every page layout and every editing mode, not behind
// its overflow arrow, in a window as wide as it opens on a small desktop.
TEST(SegmentedControl, TheWindowsModesAllFitItsToolbar)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    window->resize(1280, 800);
    window->show();
    endTurn();
    const QToolBar *bar = window->findChild<QToolBar *>();
    for (const char *name : {"displayModeSegments", "viewModeSegments"}) {
        const auto *control = bar->findChild<SegmentedControl *>(QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        // A widget's geometry is in its parent's coordinates, which match the bar's own rect
        // because a toolbar is the parent of the widgets it holds.
        EXPECT_TRUE(bar->rect().contains(control->geometry())) << name;
    }
    const auto *viewModes = bar->findChild<SegmentedControl *>(QStringLiteral("viewModeSegments"));
    const QList<QToolButton *> buttons = segments(*viewModes);
    ASSERT_EQ(buttons.size(), 5);
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    endTurn();
    EXPECT_TRUE(buttons.at(2)->isChecked());
    EXPECT_FALSE(buttons.at(0)->isChecked());
    EXPECT_TRUE(bar->widgetForAction(command(window, "saveDocument"))->isVisible());
    window->close();
    endTurn();
}
