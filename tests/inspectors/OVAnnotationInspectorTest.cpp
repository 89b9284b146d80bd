/*
 * Tests the annotation pane as the panel hosts it: what the general fields show, which sub-pane is
 * placed with them for each kind of object, and how edits of the action and the contents reach the
 * object and are undone. Objects are changed through the fixture's inspect helpers, so the pane
 * hears of them from the panel. Edits that should be undoable run inside step(), which makes them
 * one undo step.
 */
#include "AnnotationPaneFixture.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVAnnotationStampController.h"
#include "inspectors/OVFreeTextAnnotationInspectorController.h"
#include "inspectors/OVLinkInspectorController.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "support/ExposedWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

TEST_F(OVAnnotationPane, NothingInspectedShowsTheDisabledFields)
{
    // The empty object is inspected explicitly, so the test covers the pane's answer to it and not
    // only the state the pane was built in.
    panel.setInspected({});
    EXPECT_EQ(pane().userNameTextField()->text(), QStringLiteral("--"));
    EXPECT_FALSE(pane().userNameTextField()->isEnabled());
    EXPECT_EQ(pane().modificationDateTextField()->text(), QStringLiteral("Modified: --"));
    EXPECT_FALSE(pane().displayCheckBox()->isChecked());
    EXPECT_FALSE(pane().printCheckBox()->isChecked());
    EXPECT_TRUE(pane().contentsTextView()->toPlainText().isEmpty());
    EXPECT_TRUE(pane().contentsTextView()->isReadOnly());
    EXPECT_EQ(pane().currentSpecificController(), nullptr);
}

TEST_F(OVAnnotationPane, SubPaneFollowsTheKind)
{
    // Callers pass a typed null pointer; only its type is used, the pointer is never followed.
    const auto hosts = [](OVAnnotationSpecificController *sub, auto *kind) {
        using Pane = std::remove_pointer_t<decltype(kind)>;
        // findChild searches the descendants, so this holds when the wanted pane sits inside the
        // current sub-controller. The link pane is itself the sub-controller and is therefore
        // checked with a cast further down.
        return sub && sub->findChild<Pane *>() != nullptr;
    };
    inspect(std::make_shared<OVAnnotationStamp>(QRectF(10, 10, 50, 50)));
    EXPECT_TRUE(hosts(pane().currentSpecificController(), (OVAnnotationStampController *)nullptr));
    inspect(std::make_shared<PDFAnnotationFreeText>(QRectF(10, 10, 50, 50)));
    EXPECT_TRUE(hosts(pane().currentSpecificController(), (OVFreeTextAnnotationInspectorController *)nullptr));
    // A square has no sub-pane, so the free text one shown just before must no longer be current.
    inspect(std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50)));
    EXPECT_EQ(pane().currentSpecificController(), nullptr);
    // An outline item gets the link pane even when it has no action.
    inspectOutline(nullptr);
    EXPECT_NE(qobject_cast<OVLinkInspectorController *>(pane().currentSpecificController()), nullptr);

    inspect(std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 50)));
    // QPointer turns null when the old sub-pane is deleted. A plain pointer could compare equal to
    // a new sub-pane allocated at the same address and make the last check fail wrongly.
    QPointer<OVAnnotationSpecificController> first = pane().currentSpecificController();
    panel.updateAttributes();
    EXPECT_EQ(pane().currentSpecificController(), first) << "a refresh of the same link keeps its sub-pane";
    inspect(std::make_shared<PDFAnnotationLink>(QRectF(100, 10, 50, 50)));
    EXPECT_NE(pane().currentSpecificController(), first) << "another link gets a new sub-pane";
}

// Editing moves no field: the panel on screen keeps its height through the
// edits, the first one too, in the general fields and in the link's part.
TEST_F(OVAnnotationPane, LayoutStaysStillWhileEditing)
{
    // The panel has to be on screen, so that the heights and positions compared below come from a
    // real layout.
    showExposed(panel);
    const auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 50));
    // With a URL action the link's URL field has something to edit, which the third edit below
    // relies on.
    link->setMouseUpAction(std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://example.com/"))));
    for (const std::shared_ptr<PDFAnnotation> &annotation :
         {std::shared_ptr<PDFAnnotation>(std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50))),
          std::shared_ptr<PDFAnnotation>(link)}) {
        inspect(annotation);
        // Qt posts layout requests as events; they have to run before the reference height and
        // position are taken.
        QCoreApplication::processEvents();
        const int height = panel.targetFrame().height();
        // The position is compared as well as the height, since one field growing while another
        // shrinks would leave the height unchanged.
        const QPoint field = pane().contentsTextView()->mapTo(&panel, QPoint());
        QList<std::pair<QLineEdit *, QString>> edits = {{pane().userNameTextField(), QStringLiteral("First")},
                                                        {pane().userNameTextField(), QStringLiteral("Second")}};
        // The square has no sub-pane, so the cast gives null and only the two name edits run; the
        // link gets a third edit.
        if (auto *part = qobject_cast<OVLinkInspectorController *>(pane().currentSpecificController()))
            edits.append({part->urlTextField(), QStringLiteral("https://example.org/")});
        for (const auto &[edited, text] : edits) {
            type(edited, text);
            QCoreApplication::processEvents();
            EXPECT_EQ(panel.targetFrame().height(), height) << int(annotation->kind()) << text.toStdString();
            EXPECT_EQ(pane().contentsTextView()->mapTo(&panel, QPoint()), field) << int(annotation->kind()) << text.toStdString();
        }
    }
}

TEST_F(OVAnnotationPane, ActionPopUpShowsAndSetsTheAction)
{
    inspect(std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50)));
    EXPECT_FALSE(pane().actionTypePopupButton()->isEnabled());
    EXPECT_EQ(pane().actionTypePopupButton()->currentIndex(), 0);

    auto item = inspectOutline(nullptr);
    EXPECT_TRUE(pane().actionTypePopupButton()->isEnabled());
    // The entry chosen and the entry shown afterwards can differ: choosing 7 on an item without an
    // action creates a GoTo action, which shows as entry 12. Entry 7 is what the named go-to-page
    // action shows as, further down.
    step([&] { pane().changeActionType(7); });
    ASSERT_NE(item->action(), nullptr);
    EXPECT_EQ(item->action()->kind(), PDFAction::Kind::GoTo);
    EXPECT_EQ(pane().actionTypePopupButton()->currentIndex(), 12);
    // Undo has to bring back no action at all, not an empty one.
    undo().undo();
    EXPECT_EQ(item->action(), nullptr);

    inspectOutline(std::make_shared<PDFActionNamed>(kPDFActionNamedGoToPage));
    EXPECT_EQ(pane().actionTypePopupButton()->currentIndex(), 7);

    auto button = inspect(std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 10, 50, 20)));
    EXPECT_TRUE(pane().actionTypePopupButton()->isEnabled());
    // Here the entry chosen is also the one shown: 13 creates a reset action and the pop-up stays
    // at 13.
    step([&] { pane().changeActionType(13); });
    auto reset = std::dynamic_pointer_cast<PDFActionResetForm>(button->mouseUpAction());
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->fieldsIncludedAreCleared());
    EXPECT_EQ(pane().actionTypePopupButton()->currentIndex(), 13);
}

TEST_F(OVAnnotationPane, ContentsChangeLiveAndUndoInOneStep)
{
    auto square = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50));
    square->setContents(QStringLiteral("Before"));
    inspect(square);
    // This pointer is used until the end of the test, across a change of the inspected object; the
    // pane fills the same text view again for the next object.
    QPlainTextEdit *contents = pane().contentsTextView();
    EXPECT_EQ(contents->toPlainText(), QStringLiteral("Before"));
    // The focus changes are sent by hand, so the test does not depend on which window is active.
    // sendEvent takes no ownership, which lets focusIn be sent a second time below.
    QFocusEvent focusIn(QEvent::FocusIn), focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(contents, &focusIn);
    contents->selectAll();
    QTest::keyClicks(contents, QStringLiteral("After"));
    EXPECT_EQ(square->contents(), QStringLiteral("After"));
    EXPECT_FALSE(undo().canUndo()) << "typing itself makes no step";
    // Losing focus ends the edit and records it. The step runs from the text at focus in to the
    // text now, so one undo goes from "After" straight to "Before", not back by one letter.
    step([&] { QCoreApplication::sendEvent(contents, &focusOut); });
    EXPECT_EQ(square->contents(), QStringLiteral("After"));
    undo().undo();
    EXPECT_EQ(square->contents(), QStringLiteral("Before"));
    EXPECT_FALSE(undo().canUndo());

    // Another object inspected mid-edit: the edit stays with the first.
    auto other = std::make_shared<PDFAnnotationSquare>(QRectF(100, 10, 50, 50));
    other->setContents(QStringLiteral("Other"));
    QCoreApplication::sendEvent(contents, &focusIn);
    contents->selectAll();
    QTest::keyClicks(contents, QStringLiteral("Typed"));
    // No focus out is sent here: the change of object alone has to end the open edit, while the
    // pane still knows the square. Otherwise "Typed" could land in the other annotation, or its
    // step could be lost.
    step([&] { inspect(other); });
    EXPECT_EQ(square->contents(), QStringLiteral("Typed"));
    EXPECT_EQ(other->contents(), QStringLiteral("Other"));
    EXPECT_EQ(contents->toPlainText(), QStringLiteral("Other"));
    // The pane shows the other square by now, yet the undo still has to reach the first one.
    undo().undo();
    EXPECT_EQ(square->contents(), QStringLiteral("Before"));
}

} // namespace
