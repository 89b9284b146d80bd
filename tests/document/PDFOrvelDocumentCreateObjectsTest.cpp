/*
 * Objects handed to the document by the view are added to pages, and form fields are cleared, each
 * as one undo step with a set menu title. The first test runs on the plain command fixture;
 * clearing uses the fixture with an editing view, because it also checks which pages the view is
 * told about.
 */
#include "DocumentCommandFixtures.h"

#include "document/PDFOrvelDocument.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

namespace {

using PDFOrvelDocumentCreateObjects = DocumentCommandTest;
// The pages whose annotations changed are drawn again by the view.
using PDFOrvelDocumentCreateObjectsInView = DocumentInEditingViewTest;

} // namespace

// What the view hands over becomes one named step that undo takes back
// whole; links do not print.
TEST_F(PDFOrvelDocumentCreateObjects, NewObjectsAreOneNamedStepEach)
{
    auto shape = std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 20, 30, 40));
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 20, 30, 40));
    auto markup = std::make_shared<PDFAnnotationMarkup>(QRectF(10, 20, 30, 40));
    // The add and added lambdas refer to the same object, so the check after undo asks for that
    // object itself, not for one like it.
    struct Case {
        std::function<void()> add;
        std::function<bool()> added;
        const char *undo;
    } cases[] = {
        {[&] { held.whole().addShape(shape, page(0)); }, [&] { return page(0)->pageObjects().contains(shape); },
         "Undo Add Rectangle"},
        {[&] { held.whole().addAnnotation(link, page(1)); }, [&] { return page(1)->annotations().contains(link); },
         "Undo Add annotation"},
        {[&] { held.whole().addMarkup(markup, page(2), QStringLiteral("Highlight selection")); },
         [&] { return page(2)->annotations().contains(markup); }, "Undo Highlight selection"},
    };
    for (const Case &c : cases) {
        step(c.add);
        EXPECT_TRUE(c.added()) << c.undo;
        // The title is read before undo, while the step is still the next one to be undone. A
        // shape is named by its kind, a markup by the name the caller passes.
        EXPECT_EQ(undo().undoMenuItemTitle(), QString::fromLatin1(c.undo));
        undo().undo();
        EXPECT_FALSE(c.added()) << c.undo;
    }
    // This is set by adding the link and still holds after the undo above.
    EXPECT_FALSE(link->shouldPrint());
}

TEST_F(PDFOrvelDocumentCreateObjectsInView, ClearingFormFieldsEmptiesEveryFieldAsOneStep)
{
    // A text field and a checked box sit on different pages, so one clearing has to reach across
    // pages and handle both kinds of widget.
    auto field = std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10, 80, 20));
    field->setStringValue(QStringLiteral("filled in"));
    page(1)->addAnnotation(field);
    auto box = std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 40, 20, 20));
    box->setControlType(PDFAnnotationButtonWidget::CheckBox);
    box->setState(1);
    page(2)->addAnnotation(box);
    step([this] { held.whole().clearAllFormFields(); });
    EXPECT_EQ(field->stringValue(), QString());
    EXPECT_EQ(box->state(), 0);
    // Checked before undo, so that redraws asked for by undo do not enter the count.
    EXPECT_EQ(view.changedAnnotationPages.size(), 3);
    EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Clear All Form Fields"));
    // One undo must restore both widgets, which shows that the clearing did not split into a step
    // for each field.
    undo().undo();
    EXPECT_EQ(field->stringValue(), QStringLiteral("filled in"));
    EXPECT_EQ(box->state(), 1);
}
