/*
 * Exercises the inspector's appearance pane from both sides: what its controls and change methods
 * write into shapes and annotations, and what they show of an object changed elsewhere. A test
 * puts objects on page 0, selects them, works the pane, then reads the object and the name of the
 * undo action. The order of a selection matters, because the mixed selections here expect the
 * first object to decide which sort of object a change reaches. The pane is shared through the
 * fixture's panel, so what it shows follows the latest select().
 */
#include "InspectorFixtures.h"

#include "platform/ui/MetricsField.h"
#include "inspectors/OVAppearanceInspectorController.h"
#include "inspectors/OVInspectorStepper.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFBorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

class OVAppearancePane : public InspectorTest
{
protected:
    // The panel shows Appearance before a test body runs, so the later select() calls act on the
    // pane under test.
    OVAppearancePane() { panel.selectView(OVInspectorPanelController::Appearance); }

    OVAppearanceInspectorController &pane()
    {
        return *qobject_cast<OVAppearanceInspectorController *>(panel.paneAt(OVInspectorPanelController::Appearance));
    }

    std::shared_ptr<OVRectangle> rectangle()
    {
        return add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    }

    // Works for annotation classes that can be made from a rectangle alone. Two annotations from
    // here cover the same area, so tests tell them apart by pointer and not by position.
    template<class Annotation>
    std::shared_ptr<Annotation> annotation()
    {
        auto made = std::make_shared<Annotation>(QRectF(100, 100, 60, 40));
        page(0)->addAnnotation(made);
        return made;
    }
};

// Index 3 has two effects: it is stored as the stroke style itself, and it brings the dash pattern
// 5 on, 4 off. The rectangles start with style 1 and no dash, which is the state one undo must
// bring back.
TEST_F(OVAppearancePane, DashPresetStylesEveryRectangleInOneStep)
{
    auto first = rectangle();
    auto second = rectangle();
    select({OVSelectableObject::of(first), OVSelectableObject::of(second)});
    step([&] { pane().changeStrokePattern(3); });
    for (const auto &shape : {first, second}) {
        EXPECT_EQ(shape->strokeStyle(), 3u);
        EXPECT_EQ(shape->dashPattern(), QList<double>({5, 4}));
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change stroke style"));
    // One undo has to cover both rectangles. The style is then read from the first and the dash
    // from the second, so a step that held just one shape, or just one of the two properties,
    // would fail here.
    undo().undo();
    EXPECT_EQ(first->strokeStyle(), 1u);
    EXPECT_TRUE(second->dashPattern().isEmpty());
}

// The first object selected decides how the index is read. With the shape first, 3 is a dash
// preset and the link stays solid; with the link first, 2 means Dashed, and the shape keeps the 3
// from the first half.
TEST_F(OVAppearancePane, StyleIndexMeansAStyleOfTheInspectedObjectsSortOnly)
{
    // The menu lists dash presets for a shape and border styles for an
    // annotation: a shape's dash preset is no border style.
    auto shape = rectangle();
    auto link = annotation<PDFAnnotationLink>();
    // A link's border can be null, so it gets one here; the style could not be read from it
    // otherwise.
    link->setBorder(std::make_shared<PDFBorder>());
    select({OVSelectableObject::of(shape), OVSelectableObject::of(link)});
    step([&] { pane().changeStrokePattern(3); });
    EXPECT_EQ(shape->strokeStyle(), 3u);
    EXPECT_EQ(link->border()->style(), PDFBorder::Solid);

    select({OVSelectableObject::of(link), OVSelectableObject::of(shape)});
    step([&] { pane().changeStrokePattern(2); });
    EXPECT_EQ(link->border()->style(), PDFBorder::Dashed);
    EXPECT_EQ(shape->strokeStyle(), 3u);
}

// Index 0 takes the border object away instead of giving it a plain style, so index 2 afterwards
// has nothing to restyle and must make a border itself.
TEST_F(OVAppearancePane, BorderStyleNoneRemovesTheBorderAndDashedMakesANewOne)
{
    auto link = annotation<PDFAnnotationLink>();
    link->setBorder(std::make_shared<PDFBorder>());
    select({OVSelectableObject::of(link)});
    step([&] { pane().changeStrokePattern(0); });
    EXPECT_EQ(link->border(), nullptr);
    step([&] { pane().changeStrokePattern(2); });
    // An ASSERT, since the next line goes through the pointer and must not run on null.
    ASSERT_NE(link->border(), nullptr);
    EXPECT_EQ(link->border()->style(), PDFBorder::Dashed);
    EXPECT_EQ(pane().strokePatternPopupButton()->currentText(), QStringLiteral("Dashed"));
    // Undo leads back to the state before the last change, which is no border, and not to the
    // solid border the test began with.
    undo().undo();
    EXPECT_EQ(link->border(), nullptr);
}

// A typed pattern reaches both selected shapes, but of two selected annotations just the first
// takes it. The two routes also name their undo actions differently.
TEST_F(OVAppearancePane, TypedDashGoesToTheShapesOrToTheInspectedAnnotationAlone)
{
    auto first = rectangle();
    auto second = rectangle();
    auto square = annotation<PDFAnnotationSquare>();
    auto otherSquare = annotation<PDFAnnotationSquare>();
    select({OVSelectableObject::of(first), OVSelectableObject::of(second)});
    step([&] { pane().changeStrokeDashPattern(QStringLiteral("4 2")); });
    EXPECT_EQ(first->dashPattern(), QList<double>({4, 2}));
    EXPECT_EQ(second->dashPattern(), QList<double>({4, 2}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change stroke custom dash pattern"));

    select({OVSelectableObject::of(square), OVSelectableObject::of(otherSquare)});
    // A part that is no number counts as 0 and keeps its place: "4 x" becomes {4, 0}, not {4}.
    step([&] { pane().changeStrokeDashPattern(QStringLiteral("4 x")); });
    ASSERT_NE(square->border(), nullptr);
    EXPECT_EQ(square->border()->dashPattern(), QList<double>({4, 0}));
    // No border at all and a border without a dash both count as untouched.
    EXPECT_TRUE(!otherSquare->border() || otherSquare->border()->dashPattern().isEmpty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation custom dash pattern"));
}

// The two controls use different units for one value: 150 in the field is a scale of 1.5, while
// the stepper's value is the scale itself.
TEST_F(OVAppearancePane, EndSizeFieldTakesPercentStepperTheScale)
{
    auto drawn = add(std::make_shared<OVLine>(page(0).get(), OVLine::boundsForPoints({0, 0}, {100, 0})));
    select({OVSelectableObject::of(drawn)});
    type(pane().startShapeSizeTextField(), QStringLiteral("150"));
    EXPECT_FLOAT_EQ(drawn->startShapeScale(), 1.5f);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set start shape size"));
    // The stepper is placed at 1.9 outside the step, so what is tested is the single step up,
    // which must end at a scale of 2.0.
    pane().startShapeSizeStepper()->setValue(1.9);
    step([&] { pane().startShapeSizeStepper()->stepBy(1); });
    EXPECT_FLOAT_EQ(drawn->startShapeScale(), 2.0f);
}

TEST_F(OVAppearancePane, FillCheckboxNamesSettingAndRemoving)
{
    auto shape = rectangle();
    select({OVSelectableObject::of(shape)});
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill);
        // click() flips the box, so it must first stand at the opposite of the wanted state.
        // setChecked() does that without emitting clicked, unlike a user's press.
        if (pane().hasFillCheckBox()->isChecked() == fill)
            pane().hasFillCheckBox()->setChecked(!fill);
        step([&] { pane().hasFillCheckBox()->click(); });
        EXPECT_EQ(shape->drawsFill(), fill);
        EXPECT_EQ(undo().undoActionName(), fill ? QStringLiteral("Set fill") : QStringLiteral("Remove fill"));
    }
}

TEST_F(OVAppearancePane, ShapeActiveWithASquareColoursTheShapeAlone)
{
    auto shape = rectangle();
    auto square = annotation<PDFAnnotationSquare>();
    // A colour other than the red applied below, so that a change reaching the square by mistake
    // would show.
    square->setColor(Qt::blue);
    select({OVSelectableObject::of(shape), OVSelectableObject::of(square)});
    step([&] { pane().changeStrokeColor(Qt::red); });
    EXPECT_EQ(shape->strokeColor(), QColor(Qt::red));
    EXPECT_EQ(square->color(), QColor(Qt::blue));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set color"));

    // Annotations have no opacity of their own; the shape takes it.
    step([&] { pane().changeOpacity(0.5); });
    EXPECT_FLOAT_EQ(shape->opacity(), 0.5f);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set opacity"));
}

// A number typed into the opacity or sides field changes nothing until it is
// complete: "0.5" is not first an opacity of 0, nor "12" first a side count.
TEST_F(OVAppearancePane, TypedOpacityAndSidesApplyOnceTheEntryEnds)
{
    auto polygon = add(std::make_shared<OVPolygon>(page(0).get(), QRectF(0, 0, 50, 50), 5));
    select({OVSelectableObject::of(polygon)});
    // Typed as the user's locale writes numbers ("0,5" in German).
    const struct {
        QAbstractSpinBox *field;
        // Reads the polygon and not the field, since the field shows the typed text before the
        // model has it. The numbers used, 1, 0.5, 5 and 12, are exact in binary, so plain equality
        // is enough.
        std::function<double()> value;
        double before, after;
        const char *stepName;
    } rows[] = {
        {pane().opacityField(), [&] { return polygon->opacity(); }, 1, 0.5, "Set opacity"},
        {pane().polygonSidesField(), [&] { return polygon->numberOfSides(); }, 5, 12, "Set number of polygon sides"},
    };
    for (const auto &row : rows) {
        const QString typed = row.field->locale().toString(row.after);
        SCOPED_TRACE(typed.toStdString());
        // Without this the second row would still find the first row's "Set opacity" step, and
        // canUndo() would be true before Return is pressed.
        undo().removeAllActions();
        // With the old number selected, the typed one replaces it instead of being added to it.
        row.field->selectAll();
        QTest::keyClicks(row.field, typed);
        EXPECT_EQ(row.value(), row.before);
        EXPECT_FALSE(undo().canUndo());
        step([&] { QTest::keyClick(row.field, Qt::Key_Return); });
        EXPECT_EQ(row.value(), row.after);
        EXPECT_EQ(undo().undoActionName(), QLatin1String(row.stepName));
    }
}

// The fill pop-up says what the fill checkbox says.
TEST_F(OVAppearancePane, FillPopupShowsWhetherTheShapeIsFilled)
{
    auto filled = rectangle();
    filled->setDrawsFill(true);
    auto hollow = rectangle();
    hollow->setDrawsFill(false);
    // The filled shape comes twice so that the pop-up has to change in both directions, from
    // filled to hollow and back.
    for (const auto &shape : {filled, hollow, filled}) {
        select({OVSelectableObject::of(shape)});
        EXPECT_EQ(pane().fillColorPopupButton()->currentIndex(), shape->drawsFill() ? 1 : 0);
        EXPECT_EQ(pane().hasFillCheckBox()->isChecked(), shape->drawsFill());
    }
}

// With no selection the new count is kept by the pane and the panel, while the unselected polygon
// and the undo stack stay as they were. Once the polygon is selected the field starts from its own
// 5 sides, so two steps up give 7 and not the waiting number plus 2.
TEST_F(OVAppearancePane, PolygonSidesWithNothingSelectedWaitForTheNextPolygon)
{
    auto polygon = add(std::make_shared<OVPolygon>(page(0).get(), QRectF(0, 0, 50, 50), 5));
    select({});
    const int before = pane().polygonSides();
    pane().polygonSidesField()->stepBy(2);
    EXPECT_EQ(pane().polygonSides(), before + 2);
    EXPECT_EQ(panel.polygonSides(), before + 2);
    EXPECT_EQ(polygon->numberOfSides(), 5u);
    EXPECT_FALSE(undo().canUndo());

    select({OVSelectableObject::of(polygon)});
    step([&] { pane().polygonSidesField()->stepBy(2); });
    EXPECT_EQ(polygon->numberOfSides(), 7u);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set number of polygon sides"));
}

// Selecting the square after the line also shows that the rows switched off for the line, 3 to 5,
// come back on.
TEST_F(OVAppearancePane, LineAnnotationRefusesRaisedSunkAndUnderlinedBorders)
{
    const auto enabledItems = [this] {
        auto *items = qobject_cast<QStandardItemModel *>(pane().strokePatternPopupButton()->model());
        QList<int> enabled;
        for (int row = 0; row < items->rowCount(); ++row) {
            if (items->item(row)->isEnabled())
                enabled.append(row);
        }
        return enabled;
    };
    select({OVSelectableObject::of(annotation<PDFAnnotationLine>())});
    EXPECT_EQ(enabledItems(), QList<int>({0, 1, 2}));
    select({OVSelectableObject::of(annotation<PDFAnnotationSquare>())});
    EXPECT_EQ(enabledItems(), QList<int>({0, 1, 2, 3, 4, 5}));
}

// Either setting alone gives its full name, and both together use the shortened "E-Odd &
// Multiply". Blend mode 7 leaves the title empty.
TEST_F(OVAppearancePane, FillOptionsTitleJoinsWindingRuleAndBlendMode)
{
    const struct {
        bool evenOdd;
        int blendMode;
        const char *title;
    } cases[] = {{false, 0, "None"},
                 {true, 0, "Even-Odd Rule"},
                 {false, 4, "Darken"},
                 {true, 1, "E-Odd & Multiply"},
                 {false, 7, ""}};
    auto shape = rectangle();
    select({OVSelectableObject::of(shape)});
    for (const auto &each : cases) {
        SCOPED_TRACE(each.title);
        shape->setUsesEvenOddRule(each.evenOdd);
        shape->setFillBlendMode(each.blendMode);
        pane().updateAttributes();
        const QString title = QString::fromLatin1(each.title);
        // The title may be set after the update returns, so it is polled while events run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownTitle(pane().fillOptionsButton()->text()) == title; }))
            << pane().fillOptionsButton()->text().toStdString();
    }
}

TEST_F(OVAppearancePane, FillOptionsMenuNamesTheWindingRuleWhileOpenAndTheTitleReturnsLater)
{
    auto shape = rectangle();
    shape->setFillBlendMode(1);
    select({OVSelectableObject::of(shape)});
    QToolButton *button = pane().fillOptionsButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral("Multiply"); }));

    // popup() returns while the menu is still open, so the button can be read in that state.
    pane().fillOptionsMenu()->popup(QPoint());
    EXPECT_EQ(button->text(), QStringLiteral("Winding Rule"));
    QList<QString> checked;
    for (QAction *item : pane().fillOptionsMenu()->actions()) {
        if (item->isChecked())
            checked.append(item->text());
    }
    EXPECT_EQ(checked, QList<QString>({QStringLiteral("Multiply")}));

    pane().fillOptionsMenu()->hide();
    // Hiding the menu does not restore the title at once; that happens once events are processed,
    // as the wait below lets them be.
    EXPECT_EQ(button->text(), QStringLiteral("Winding Rule"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral("Multiply"); }));
}

TEST_F(OVAppearancePane, ShapesShowTheirOwnControls)
{
    auto shape = rectangle();
    shape->setLineWidth(3);
    shape->setStrokeStyle(OVAppearanceInspectorController::customStrokeStyle);
    shape->setDashPattern({6, 3});
    select({OVSelectableObject::of(shape)});
    EXPECT_EQ(pane().strokeWidthTextField()->text(), QStringLiteral("3 pt"));
    EXPECT_EQ(pane().dashPatternTextField()->text(), QStringLiteral("6 3"));
    EXPECT_TRUE(pane().dashPatternTextField()->isEnabled());
    EXPECT_TRUE(pane().horizontalCornerRadiusTextField()->isEnabled());
    // A rectangle has corner radii and can be a callout, but it has no line ends and no number of
    // sides.
    EXPECT_FALSE(pane().startShapePopupButton()->isEnabled());
    EXPECT_FALSE(pane().polygonSidesField()->isEnabled());
    EXPECT_TRUE(pane().callOutCheckBox()->isEnabled());
    // An empty selection must clear the shape's values too: the width field goes from "3 pt" to
    // "--" and is disabled.
    select({});
    EXPECT_FALSE(pane().strokeWidthTextField()->isEnabled());
    EXPECT_EQ(pane().strokeWidthTextField()->text(), QStringLiteral("--"));
}

} // namespace
