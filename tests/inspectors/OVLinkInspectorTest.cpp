/*
 * Checks how the link pane of the inspector shows and edits the target of a link annotation or an
 * outline item: its kind, page, point and address. A test puts an action or a destination into a
 * document, makes that object the inspected one, works the controls of the pane, and then reads
 * the model, the fields and the undo state. The object has to be inspected before pane() is
 * called, because the pane is found through the annotation inspector's current controller. Page
 * indexes in the model count from zero, while the page field counts from one.
 */
#include "InspectorFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "foundation/OVMetricsFormatter.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVLinkInspectorController.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/ui/MetricsField.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// Marks a coordinate that a destination leaves open, so it must not reach the user as a number.
const double unspecified = kPDFDestinationUnspecifiedValue;

class OVLinkPane : public InspectorTest
{
protected:
    OVLinkPane()
    {
        // The factory is in place before the view is selected. pane() relies on the type made
        // here, since its static_cast does not check it.
        panel.setPaneFactory(OVInspectorPanelController::Annotation, [](OVInspectorPanelController &main) {
            return new OVAnnotationInspectorController(main);
        });
        panel.selectView(OVInspectorPanelController::Annotation);
    }

    // Looks the controller up again on each call, so a test that changes the selection gets the
    // pane of the new object. A link or an outline item must be inspected by then.
    OVLinkInspectorController &pane()
    {
        auto *annotations =
            static_cast<OVAnnotationInspectorController *>(panel.paneAt(OVInspectorPanelController::Annotation));
        auto *link = qobject_cast<OVLinkInspectorController *>(annotations->currentSpecificController());
        EXPECT_NE(link, nullptr);
        return *link;
    }

    // Puts a new link on the first page and selects it. With an owner the link goes into that
    // document instead, while the panel stays with the held one.
    std::shared_ptr<PDFAnnotationLink> inspectLink(const std::shared_ptr<PDFAction> &action,
                                                   HeldOrvelDocument *owner = nullptr)
    {
        auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 80, 20));
        link->setMouseUpAction(action);
        (owner ? *owner : held).pages().masterPDFDocument().orvelPageAtIndex(0)->addAnnotation(link);
        select({OVSelectableObject::of(std::shared_ptr<PDFAnnotation>(link))});
        return link;
    }

    // Builds a one-item outline and inspects the item directly, without a selection. Action and
    // destination are set before the panel sees the item, so the fields are filled from the
    // finished state.
    std::shared_ptr<PDFOutline> inspectOutline(const std::shared_ptr<PDFAction> &action,
                                               const std::shared_ptr<PDFDestination> &destination = nullptr)
    {
        auto item = std::make_shared<PDFOutline>();
        item->setAction(action);
        item->setDestination(destination);
        auto root = std::make_shared<PDFOutline>();
        root->insertChildAtIndex(item, 0);
        held.pages().masterPDFDocument().setOutlineRoot(root);
        panel.setInspected(OVInspectedObject::of(item));
        return item;
    }

    std::shared_ptr<PDFActionGoTo> goTo(int pageIndex, const QPointF &point)
    {
        return std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page(pageIndex), point));
    }

    // Formats a value with the formatter of the X field itself, so an expected text does not
    // depend on the unit or the number of decimals in use.
    QString shown(double points) { return pane().destinationXTextField()->formatter()->stringForObjectValue(points); }
};

// X is left open and Y is 300, so the X field and its stepper fall back to 0 while Y keeps its
// value. Page index 1 reads as 2.
TEST_F(OVLinkPane, UnspecifiedCoordinateShowsZero)
{
    inspectLink(goTo(1, QPointF(unspecified, 300)));
    EXPECT_EQ(pane().linkTypePopupButton()->currentIndex(), OVLinkInspectorController::PageOfThisDocument);
    EXPECT_EQ(pane().destinationPageTextField()->text(), QStringLiteral("2"));
    EXPECT_EQ(pane().destinationXTextField()->text(), shown(0));
    EXPECT_EQ(pane().destinationXStepper()->value(), 0);
    EXPECT_EQ(pane().destinationYTextField()->text(), shown(300));
}

// Choosing the kind a link already has must not replace its action, or its address or point would
// be lost. Choosing another kind builds a fresh action with a default target in the home folder.
TEST_F(OVLinkPane, TypeChoiceKeepsALinkOfThatKindAndMakesNewOnes)
{
    const QString home = QDir::homePath();
    const struct {
        const char *name;
        std::shared_ptr<PDFAction> action;
        int chosen;
        // The action after the choice: the same one when kept.
        bool kept;
        // The number expected in the page field, counted from one; 0 stands for an empty field.
        // The kept go-to link has page index 2 and so expects 3, and the new remote link starts at
        // 1.
        int page;
        QString address;
    } cases[] = {
        {"web address kept", std::make_shared<PDFActionURL>(QUrl(QStringLiteral("http://example.org/a"))),
         OVLinkInspectorController::WebAddress, true, 0, QStringLiteral("http://example.org/a")},
        {"go-to kept", goTo(2, QPointF(5, 6)), OVLinkInspectorController::PageOfThisDocument, true, 3, QString()},
        {"new remote", goTo(2, QPointF(5, 6)), OVLinkInspectorController::PageOfAnotherFile, false, 1,
         QUrl::fromLocalFile(home + QStringLiteral("/some.pdf")).toString()},
        {"new file", goTo(2, QPointF(5, 6)), OVLinkInspectorController::File, false, 0,
         QUrl::fromLocalFile(home + QStringLiteral("/some.file")).toString()},
    };
    for (const auto &choice : cases) {
        SCOPED_TRACE(choice.name);
        auto link = inspectLink(choice.action);
        step([&] { pane().setDestinationType(choice.chosen); });
        // Compares the pointers, so an equal copy of the action would not count as kept.
        EXPECT_EQ(link->mouseUpAction() == choice.action, choice.kept);
        EXPECT_EQ(pane().linkTypePopupButton()->currentIndex(), choice.chosen);
        EXPECT_EQ(pane().destinationPageTextField()->text(), choice.page ? QString::number(choice.page) : QString());
        EXPECT_EQ(pane().urlTextField()->text(), choice.address);
    }
    // An address of another kind leaves the pop-up as it was.
    inspectLink(goTo(0, QPointF()));
    // The go-to link selected just before gives the pop-up a known state. Without it the pop-up
    // would still show File from the last case of the table.
    inspectLink(std::make_shared<PDFActionURL>(QUrl(QStringLiteral("gopher://example.org/"))));
    EXPECT_EQ(pane().linkTypePopupButton()->currentIndex(), OVLinkInspectorController::PageOfThisDocument);
}

TEST_F(OVLinkPane, PageNumbersOutsideTheDocumentAreRefused)
{
    auto item = inspectOutline(goTo(1, QPointF(20, 30)));
    // These are the nearest numbers outside the accepted range of 1 to 3. The field must go back
    // to 2, and a refused entry must leave no undo step behind.
    for (const char *typed : {"0", "4"}) {
        SCOPED_TRACE(typed);
        type(pane().destinationPageTextField(), QString::fromLatin1(typed));
        auto action = std::static_pointer_cast<PDFActionGoTo>(item->action());
        EXPECT_EQ(action->destination()->page(), page(1));
        EXPECT_EQ(pane().destinationPageTextField()->text(), QStringLiteral("2"));
        EXPECT_FALSE(undo().canUndo());
    }
    type(pane().destinationPageTextField(), QStringLiteral("3"));
    auto action = std::static_pointer_cast<PDFActionGoTo>(item->action());
    EXPECT_EQ(action->destination()->page(), page(2));
    // Changing the page alone carries the point over to the new destination.
    EXPECT_EQ(action->destination()->point(), QPointF(20, 30));
}

// Here the item has a destination and no action, so the edit has to reach the destination of the
// item itself.
TEST_F(OVLinkPane, TypedOutlinePointUndoesAndMarksTheDocument)
{
    auto before = std::make_shared<PDFDestination>(page(1), QPointF(20, 30));
    auto item = inspectOutline(nullptr, before);
    // Setting up the outline may have marked the document, so the flag is cleared first. The later
    // check then speaks for the typed value alone.
    held.pages().masterPDFDocument().setDirty(false);
    type(pane().destinationXTextField(), QStringLiteral("100"));
    EXPECT_EQ(item->destination()->point(), QPointF(100, 30));
    EXPECT_EQ(item->destination()->page(), page(1));
    EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation destination"));
    undo().undo();
    // Undo has to bring back the very destination object set at the start, not one with equal
    // values.
    EXPECT_EQ(item->destination(), before);
}

// The link lives in a second document while the panel's current document is still the held one.
// The undo step and the dirty mark must follow the link, not the panel.
TEST_F(OVLinkPane, EditOfALinkInAnotherDocumentUndoesThere)
{
    TestDefaults otherDefaults;
    HeldOrvelDocument otherHeld{otherDefaults.defaults};
    ASSERT_TRUE(otherHeld.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(2, QSizeF(612, 792))));
    // With grouping by event switched off, the undo manager opens no group by itself, so the edit
    // below is wrapped in an explicit one.
    otherHeld.undo().undoManager().setGroupsByEvent(false);
    auto address = std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://old.example/")));
    inspectLink(address, &otherHeld);
    ASSERT_EQ(panel.currentDocument(), &held.parts());
    otherHeld.undo().undoManager().beginUndoGrouping();
    pane().urlTextField()->setText(QStringLiteral("https://new.example/"));
    pane().setURL();
    otherHeld.undo().undoManager().endUndoGrouping();
    // Read from the action created above, which shows that the edit changes the address in that
    // same action.
    EXPECT_EQ(address->URL(), QUrl(QStringLiteral("https://new.example/")));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(otherHeld.pages().masterPDFDocument().isDirty());
    ASSERT_TRUE(otherHeld.undo().undoManager().canUndo());
    EXPECT_EQ(otherHeld.undo().undoManager().undoActionName(), QStringLiteral("Set annotation URL"));
    otherHeld.undo().undoManager().undo();
    EXPECT_EQ(address->URL(), QUrl(QStringLiteral("https://old.example/")));
}

// Ends the picking of a point as if the user had clicked on the third page at (72, 144). Both the
// page and the point are taken over, and the page field follows.
TEST_F(OVLinkPane, PickedPointRedirectsTheLink)
{
    auto link = inspectLink(goTo(0, QPointF(1, 2)));
    step([&] { pane().endGettingLinkDestination(QPointF(72, 144), page(2)); });
    auto action = std::static_pointer_cast<PDFActionGoTo>(link->mouseUpAction());
    EXPECT_EQ(action->destination()->page(), page(2));
    EXPECT_EQ(action->destination()->point(), QPointF(72, 144));
    EXPECT_EQ(pane().destinationPageTextField()->text(), QStringLiteral("3"));
    undo().undo();
    // This action was fetched after the edit, yet it shows page index 0 again, so undo works on
    // the action the link already holds.
    EXPECT_EQ(action->destination()->page(), page(0));
}

// Follows one edit through to the saved bytes: load a file, send a link to the last page, write
// the document, check it with qpdf, and read it back to find the same link.
TEST_F(OVLinkPane, RetargetedLinkOfARealFileIsWrittenSoundly)
{
    QFile file(TestEnvironment::corpusFile(QStringLiteral("pdfill-outlines-links-notes.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(held.pages().masterPDFDocument().loadData(file.readAll()));
    const int pageCount = held.pages().masterPDFDocument().pageCount();
    ASSERT_GE(pageCount, 3);
    // The first link that goes to a page of the file.
    std::shared_ptr<PDFAnnotationLink> link;
    int linkPage = 0;
    // The inner break leaves just the annotation loop; the test of link in the condition ends the
    // search over the pages.
    for (int index = 0; index < pageCount && !link; ++index) {
        for (const auto &annotation : page(index)->annotations()) {
            auto candidate = std::dynamic_pointer_cast<PDFAnnotationLink>(annotation);
            if (candidate && candidate->destination()) {
                link = candidate;
                // Remembered because the document read back has new objects, so the link must be
                // found again by its page and its bounds.
                linkPage = index;
                break;
            }
        }
    }
    ASSERT_NE(link, nullptr);
    select({OVSelectableObject::of(std::shared_ptr<PDFAnnotation>(link))});
    EXPECT_EQ(pane().linkTypePopupButton()->currentIndex(), OVLinkInspectorController::PageOfThisDocument);
    const QString target = QString::number(pageCount);
    type(pane().destinationPageTextField(), target);
    EXPECT_EQ(pane().destinationPageTextField()->text(), target);
    // Where a click on it leads.
    ASSERT_NE(link->destination(), nullptr);
    EXPECT_EQ(link->destination()->page(), page(pageCount - 1));

    const QByteArray written = held.pages().masterPDFDocument().dataRepresentation();
    // qpdf ends with 0 when its check finds neither errors nor warnings, so a file that merely
    // opens is not enough.
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    auto reread = PDFDocument::makeWithData<PDFDocument>(written);
    ASSERT_NE(reread, nullptr);
    for (const auto &annotation : reread->pageAtIndex(linkPage)->annotations()) {
        auto again = std::dynamic_pointer_cast<PDFAnnotationLink>(annotation);
        if (again && again->bounds() == link->bounds()) {
            std::shared_ptr<PDFDestination> destination = again->destination();
            // A target can be stored on the link or in its go-to action. When there is such an
            // action, its destination is the one compared.
            if (auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(again->mouseUpAction()))
                destination = goTo->destination();
            ASSERT_NE(destination, nullptr);
            EXPECT_EQ(reread->indexForPage(destination->page().get()), pageCount - 1);
            // The one way to pass is to return from here; a loop that ends without a match runs
            // into the failure below.
            return;
        }
    }
    ADD_FAILURE() << "the link is not in the written file";
}

} // namespace

// A web address opens without a question, even though the prepared answer is 0. For the others the
// prompt decides: the same file address stays closed with answer 0 and opens with answer 1.
TEST_F(OVLinkPane, TestAsksBeforeOpeningAnythingButAWebAddress)
{
    QList<QUrl> opened;
    OVLinkInspectorController::setURLOpener([&opened](const QUrl &url) { opened.append(url); });
    const struct {
        const char *address;
        int answer;
        bool asked;
        bool opens;
    } cases[] = {
        {"https://example.com/page", 0, false, true},
        {"file:///usr/bin/xterm", 0, true, false},
        {"file:///usr/bin/xterm", 1, true, true},
        {"mailto:someone@example.com", 0, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        // Both records are emptied for each case, as the counts below would otherwise include
        // earlier clicks.
        opened.clear();
        prompt.questions.clear();
        prompt.answer = c.answer;
        inspectLink(std::make_shared<PDFActionURL>(QUrl(QString::fromLatin1(c.address))));
        pane().testButton()->click();
        EXPECT_EQ(prompt.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(opened, c.opens ? QList<QUrl>{QUrl(QString::fromLatin1(c.address))} : QList<QUrl>{});
    }
    // The opener set above holds a reference to the local list, so it is replaced before that list
    // goes out of scope.
    OVLinkInspectorController::setURLOpener([](const QUrl &) {});
}
