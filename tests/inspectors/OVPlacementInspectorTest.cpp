/*
 * Checks how the placement pane shows and changes the position, size, rotation and lock of
 * selected shapes, and how size templates pass between a file, a menu and a sheet. Shapes are put
 * on the first page, selected, and changed through the fields, steppers and buttons of the pane;
 * the results are read from the shapes themselves. When several shapes are selected, the first one
 * is the active one, and two dashes in a field stand for values that differ or do not apply. The
 * template tests share a temporary folder, which both the pane and the fixture's file object use.
 */
#include "InspectorFixtures.h"

#include "platform/ui/MetricsField.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVPlacementInspectorController.h"
#include "inspectors/OVResizeTemplateFile.h"
#include "inspectors/OVResizeTemplatesSheet.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class OVPlacementPane : public InspectorTest
{
protected:
    OVPlacementInspectorController &pane()
    {
        return *qobject_cast<OVPlacementInspectorController *>(panel.paneAt(OVInspectorPanelController::Placement));
    }

    std::shared_ptr<OVRectangle> rectangle(const QRectF &bounds)
    {
        return add(std::make_shared<OVRectangle>(page(0).get(), bounds));
    }

    // OVLine is built from bounds, so the two points are converted first. The tests read the same
    // points back from the shape, in the same order.
    std::shared_ptr<OVLine> line(const QPointF &start, const QPointF &end)
    {
        return add(std::make_shared<OVLine>(page(0).get(), OVLine::boundsForPoints(start, end)));
    }
};

// Stepping a mixed X is relative: 10, 50 and 90 become 11, 51 and 91, so the distances between the
// shapes stay as they were. Y is 100 for all three and is shown as usual.
TEST_F(OVPlacementPane, MixedXShowsPlaceholderAndStepsEachObjectFromItsOwn)
{
    QList<std::shared_ptr<OVRectangle>> rectangles;
    for (double x : {10.0, 50.0, 90.0})
        rectangles.append(rectangle(QRectF(x, 100, 20, 20)));
    select({OVSelectableObject::of(rectangles[0]), OVSelectableObject::of(rectangles[1]),
            OVSelectableObject::of(rectangles[2])});
    EXPECT_EQ(pane().xField()->text(), QStringLiteral("--"));
    // With no common X to show, the stepper rests at 1 instead of at the position of one of the
    // shapes.
    EXPECT_EQ(pane().xStepper()->value(), 1.0);
    EXPECT_EQ(pane().yField()->text(), QStringLiteral("100 pt"));

    // Leaving the placeholder as it was applies nothing.
    type(pane().xField(), QStringLiteral("--"));
    EXPECT_EQ(rectangles[1]->bounds().x(), 50);

    step([&] { pane().xStepper()->stepBy(1); });
    EXPECT_EQ(rectangles[0]->bounds().x(), 11);
    EXPECT_EQ(rectangles[1]->bounds().x(), 51);
    EXPECT_EQ(rectangles[2]->bounds().x(), 91);
    // A single undo takes the step back for the group; the last shape stands for the others.
    undo().undo();
    EXPECT_EQ(rectangles[2]->bounds().x(), 90);
}

// The shape is 100 by 50, so a width of 40 gives a height of 40 * 50 / 100 = 20 when constrained.
// Unconstrained, the height stays 50.
TEST_F(OVPlacementPane, SizesKeepProportionsWhenConstrained)
{
    const struct {
        const char *name;
        bool constrained;
        QSizeF typedWidth40;
    } cases[] = {{"constrained", true, QSizeF(40, 20)}, {"free", false, QSizeF(40, 50)}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets its own rectangle, as the one before has already been resized.
        auto shape = rectangle(QRectF(10, 10, 100, 50));
        shape->setConstrainsProportions(each.constrained);
        select({OVSelectableObject::of(shape)});
        type(pane().widthField(), QStringLiteral("40"));
        EXPECT_EQ(shape->bounds().size(), each.typedWidth40);
    }
}

// Both points of a line read as x then y, and each field moves its own
// coordinate of the end point.
TEST_F(OVPlacementPane, LineShowsAndTakesItsEndPointAsXThenY)
{
    auto drawn = line(QPointF(10, 20), QPointF(110, 220));
    select({OVSelectableObject::of(drawn)});
    EXPECT_EQ(pane().positionLabel()->text(), QStringLiteral("Start Point"));
    EXPECT_EQ(pane().xField()->text(), QStringLiteral("10 pt"));
    EXPECT_EQ(pane().yField()->text(), QStringLiteral("20 pt"));
    EXPECT_EQ(pane().sizeLabel()->text(), QStringLiteral("End Point"));
    EXPECT_EQ(pane().widthLabel()->text(), QStringLiteral("X:"));
    EXPECT_EQ(pane().widthField()->text(), QStringLiteral("110 pt"));
    EXPECT_EQ(pane().heightLabel()->text(), QStringLiteral("Y:"));
    EXPECT_EQ(pane().heightField()->text(), QStringLiteral("220 pt"));

    // Pointers to the field getters let one loop type 300 into either field. The width field sets
    // the end point's X, giving (300, 220), and the height field its Y, giving (110, 300).
    const struct {
        MetricsField *(OVPlacementInspectorController::*field)() const;
        QPointF endPoint;
    } cases[] = {{&OVPlacementInspectorController::widthField, QPointF(300, 220)},
                 {&OVPlacementInspectorController::heightField, QPointF(110, 300)}};
    for (const auto &each : cases) {
        type((pane().*each.field)(), QStringLiteral("300"));
        EXPECT_EQ(drawn->endPoint(), each.endPoint);
        EXPECT_EQ(drawn->startPoint(), QPointF(10, 20));
        // Takes the end point back to (110, 220), which the expected point of the next case builds
        // on.
        undo().undo();
    }

    // Two lines with one end point show it in the same order.
    auto other = line(QPointF(0, 0), QPointF(110, 220));
    select({OVSelectableObject::of(drawn), OVSelectableObject::of(other)});
    EXPECT_EQ(pane().widthLabel()->text(), QStringLiteral("X:"));
    EXPECT_EQ(pane().widthField()->text(), QStringLiteral("110 pt"));
    EXPECT_EQ(pane().heightField()->text(), QStringLiteral("220 pt"));
}

// The fields show millimetres rounded; only the one typed into changes.
TEST_F(OVPlacementPane, TypingOneEndOfALineKeepsTheOtherExact)
{
    auto drawn = line(QPointF(10, 20), QPointF(110, 220));
    points.setDefaultUnitType(OVMillimetersUnit);
    // The unit is changed before the formatters are reset, and both come before the selection
    // fills the fields.
    panel.resetMetricsFormatters();
    select({OVSelectableObject::of(drawn)});
    panel.show();
    panel.activateWindow();
    // Focus moves and typed keys need an active window, so the test stops here if the panel does
    // not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));

    step([&] {
        // Focus passes through the height field before the typing and through X and Y after it.
        // None of these visits may change the line.
        pane().heightField()->setFocus();
        pane().widthField()->setFocus();
        pane().widthField()->selectAll();
        // The suffix makes the entry count as points although the pane works in millimetres, so
        // the result can be compared exactly.
        QTest::keyClicks(pane().widthField(), QStringLiteral("300pt"));
        QTest::keyClick(pane().widthField(), Qt::Key_Tab);
        pane().xField()->setFocus();
        pane().yField()->setFocus();
    });
    EXPECT_EQ(drawn->endPoint(), QPointF(300, 220));
    EXPECT_EQ(drawn->startPoint(), QPointF(10, 20));
    undo().undo();
    EXPECT_EQ(drawn->endPoint(), QPointF(110, 220));
    // One undo empties the history, which shows that the visited fields left no steps of their
    // own.
    EXPECT_FALSE(undo().canUndo());
}

// The rectangle measures 100 by 50 and the line ends at (100, 50), so the numbers agree while
// their meanings differ. Showing them as a common value would mix a size with a point.
TEST_F(OVPlacementPane, LineAndRectangleNeverShareASize)
{
    auto box = rectangle(QRectF(0, 0, 100, 50));
    auto drawn = line(QPointF(0, 0), QPointF(100, 50));
    select({OVSelectableObject::of(box), OVSelectableObject::of(drawn)});
    EXPECT_EQ(pane().widthField()->text(), QStringLiteral("--"));
    EXPECT_EQ(pane().heightField()->text(), QStringLiteral("--"));

    // A width typed with the rectangle active leaves the line alone.
    type(pane().widthField(), QStringLiteral("60"));
    EXPECT_EQ(box->bounds().width(), 60);
    EXPECT_EQ(drawn->endPoint(), QPointF(100, 50));
}

// Bounds of 100 by 100 against an original size of 200 by 100 give 100 / 200 = 50% across and 100
// / 100 = 100% down. The 1.000 below is not the ratio of these two scales, which would be 0.5 or
// 2.
TEST_F(OVPlacementPane, ScalingReadsAgainstTheOriginalSize)
{
    auto oval = add(std::make_shared<OVOval>(page(0).get(), QRectF(0, 0, 100, 100)));
    oval->setOriginalSize(QSizeF(200, 100));
    select({OVSelectableObject::of(oval)});
    EXPECT_EQ(pane().scalingInfoLabel()->text(), QStringLiteral("50.0%  :  100.0%"));
    EXPECT_EQ(pane().anamorphingInfoLabel()->text(), QStringLiteral("1.000"));

    step([&] { pane().originalSizeButton()->click(); });
    EXPECT_EQ(oval->bounds(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Restore original size"));

    // Made without one, nothing to scale against.
    auto box = rectangle(QRectF(0, 0, 100, 100));
    // A default QSizeF is invalid, with both sides at -1, so there is nothing to divide by or to
    // restore.
    box->setOriginalSize(QSizeF());
    select({OVSelectableObject::of(box)});
    EXPECT_EQ(pane().scalingInfoLabel()->text(), QStringLiteral("--"));
    EXPECT_FALSE(pane().originalSizeButton()->isEnabled());
}

// Unlike a mixed X, mixed rotations are not stepped one by one. The active shape goes from 30 to
// 31 and the other takes that same angle, leaving its 75 behind.
TEST_F(OVPlacementPane, SteppingMixedRotationsTurnsAllFromTheActiveOne)
{
    auto active = rectangle(QRectF(0, 0, 10, 10));
    auto other = rectangle(QRectF(50, 0, 10, 10));
    active->setRotation(30);
    other->setRotation(75);
    select({OVSelectableObject::of(active), OVSelectableObject::of(other)});
    EXPECT_EQ(pane().rotationField()->text(), QStringLiteral("--"));
    EXPECT_FALSE(pane().rotationSlider()->isEnabled());
    step([&] { pane().rotationStepper()->stepBy(1); });
    EXPECT_EQ(active->rotation(), 31);
    EXPECT_EQ(other->rotation(), 31);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set rotation"));
}

// An inspected page has no placement of its own, so the listed controls are disabled. The class
// name in the message helps to tell which one failed.
TEST_F(OVPlacementPane, PageLeavesOnlyTheTemplateButton)
{
    panel.setInspectedPage(page(1));
    for (QWidget *control : std::initializer_list<QWidget *>{
             pane().xField(), pane().yField(), pane().widthField(), pane().heightField(), pane().xStepper(),
             pane().centerOnPageButton(), pane().constrainProportionsCheckBox(), pane().originalSizeButton(),
             pane().rotationField(), pane().rotationSlider(), pane().lockedCheckBox()})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    EXPECT_EQ(pane().xField()->text(), QStringLiteral("--"));
    EXPECT_EQ(pane().heightField()->text(), QStringLiteral("--"));
    EXPECT_TRUE(pane().sizingTemplatesButton()->isEnabled());
}

TEST_F(OVPlacementPane, LockAndCentreNameTheirStepsByCount)
{
    auto first = rectangle(QRectF(0, 0, 100, 100));
    auto second = rectangle(QRectF(0, 0, 50, 50));
    select({OVSelectableObject::of(first), OVSelectableObject::of(second)});
    step([&] { pane().centerOnPage(true); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Center objects on page"));
    // 306 is the middle of a page 612 points wide. Both shapes are centred there one by one, in
    // spite of their different widths, and the vertical position stays at 0.
    EXPECT_EQ(first->bounds().center().x(), 306);
    EXPECT_EQ(second->bounds().center().x(), 306);
    EXPECT_EQ(first->bounds().y(), 0);
    step([&] { pane().lockedCheckBox()->click(); });
    EXPECT_TRUE(first->isLocked());
    EXPECT_TRUE(second->isLocked());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Lock objects"));
}

// Writes three templates before the pane is pointed at the folder, so the pane finds them there.
// Their order matters, as the tests address them by position.
class OVSizeTemplates : public OVPlacementPane
{
protected:
    OVSizeTemplates()
    {
        EXPECT_TRUE(file.write({{QStringLiteral("Card"), QSizeF(252, 144)},
                                {QStringLiteral("Stamp"), QSizeF(72, 72)},
                                {QStringLiteral("Banner"), QSizeF(500, 60)}}));
        pane().setSupportFolder(folder.path());
    }

    QTemporaryDir folder;
    // Declared after the folder because members are initialised in order of declaration and this
    // one needs the folder's path.
    OVResizeTemplateFile file{folder.path()};
};

TEST_F(OVSizeTemplates, MenuListsTheTemplatesWithTheirNumbersAsKeys)
{
    pane().rebuildTemplatesMenu();
    const QList<QAction *> items = pane().sizingTemplatesMenu()->actions();
    // Two entries come before the templates, so three templates make five items and template 0
    // sits at index 2. Its key is 1, as the keys count from one.
    ASSERT_EQ(items.size(), 5);
    const char *names[] = {"Card", "Stamp", "Banner"};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items[index + 2]->text(), QString::fromLatin1(names[index]));
        EXPECT_EQ(items[index + 2]->shortcut(), QKeySequence(QString::number(index + 1)));
    }
}

// Key 2 picks the second template, 72 by 72. The shape takes that size and keeps its origin at
// (10, 20).
TEST_F(OVSizeTemplates, KeysOfTheOpenMenuApplyTheirTemplates)
{
    auto active = rectangle(QRectF(10, 20, 30, 30));
    select({OVSelectableObject::of(active)});
    pane().rebuildTemplatesMenu();
    step([&] { QTest::keyClick(pane().sizingTemplatesMenu(), Qt::Key_2); });
    EXPECT_EQ(active->bounds(), QRectF(10, 20, 72, 72));
}

// Qt menus read a single ampersand as the mark of a mnemonic and would swallow it, so the text is
// compared as it would appear to the user.
TEST_F(OVSizeTemplates, AnAmpersandInANameIsShownAsItIs)
{
    QTemporaryDir other;
    ASSERT_TRUE(OVResizeTemplateFile(other.path()).write({{QStringLiteral("Black & White"), QSizeF(72, 72)}}));
    pane().setSupportFolder(other.path());
    pane().rebuildTemplatesMenu();
    EXPECT_EQ(shownTitle(pane().sizingTemplatesMenu()->actions().value(2)->text()), QStringLiteral("Black & White"));
}

TEST_F(OVSizeTemplates, ApplyingSizesTheInspectedObjectOnly)
{
    auto active = rectangle(QRectF(10, 20, 30, 30));
    auto other = rectangle(QRectF(100, 20, 30, 30));
    select({OVSelectableObject::of(active), OVSelectableObject::of(other)});
    // The argument counts from zero, so 1 is the second template, the same one that key 2 applies.
    // The second selected shape must keep its size.
    step([&] { pane().applyResizeTemplate(1); });
    EXPECT_EQ(active->bounds(), QRectF(10, 20, 72, 72));
    EXPECT_EQ(other->bounds(), QRectF(100, 20, 30, 30));
}

// The first round adds a row and cancels, after which the pane's list must equal the file again
// with three entries. The second round adds a named row and accepts, which makes four on disk.
TEST_F(OVSizeTemplates, SheetWritesOnOkAndCancelTakesTheFileAgain)
{
    OVResizeTemplatesSheet *sheet = pane().showResizeTemplatesPanel();
    sheet->addButton()->click();
    sheet->reject();
    EXPECT_EQ(pane().resizeTemplates(), file.read());
    EXPECT_EQ(pane().resizeTemplates().size(), 3);

    sheet = pane().showResizeTemplatesPanel();
    sheet->addButton()->click();
    sheet->nameField()->setText(QStringLiteral("Poster"));
    // Setting the text from code does not send this signal, so it is sent by hand to hand the name
    // over as a finished entry.
    emit sheet->nameField()->editingFinished();
    sheet->accept();
    ASSERT_EQ(file.read().size(), 4);
    EXPECT_EQ(file.read().last().name, QStringLiteral("Poster"));
}

TEST_F(OVSizeTemplates, FailedWriteKeepsTheEditsAndTellsTheUser)
{
    QString told;
    pane().setAlert([&](const QString &message) { told = message; });
    // This folder is not created, so there are no templates to read and the write on accept cannot
    // succeed. The one row added is kept in the pane, and the three in the fixture's file stay
    // untouched.
    pane().setSupportFolder(folder.filePath(QStringLiteral("missing")));
    OVResizeTemplatesSheet *sheet = pane().showResizeTemplatesPanel();
    sheet->addButton()->click();
    sheet->accept();
    EXPECT_EQ(told, QStringLiteral("Could not save the shape size templates!"));
    EXPECT_EQ(pane().resizeTemplates().size(), 1);
    EXPECT_EQ(file.read().size(), 3);
}

} // namespace
