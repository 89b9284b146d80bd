/*
 * Checks the undoable border setters: a change replaces the appearance read from the file, shows
 * on the page, is announced to the document, can be undone and redone, and leaves the user name
 * and date alone. A table pairs each setter with a reader of the same property, and two of the
 * tests loop over it; the others use the line width alone. Drawing is tested on a small
 * handwritten PDF, and undo and announcements on an AnnotatedDocument, whose services hold the
 * undo manager.
 */
#include "AnnotatedDocument.h"

#include "model/annotations/PDFBorder_Extensions.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFBorder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One setter with its reader. The value is read as a QVariant so that lists, numbers and the style
// can be compared by the same code.
struct BorderSetterCase {
    const char *name;
    std::function<void(const std::shared_ptr<PDFBorder> &, const std::shared_ptr<PDFAnnotation> &)> change;
    std::function<QVariant(const PDFBorder &)> read;
};

// Each new value must differ from that of a fresh border, or the undo test fails where it expects
// a change.
std::vector<BorderSetterCase> borderSetterCases()
{
    using Owner = const std::shared_ptr<PDFAnnotation> &;
    using Border = const std::shared_ptr<PDFBorder> &;
    return {
        {"dashPattern", [](Border b, Owner o) { undoableSetDashPattern(b, {4, 2}, o); },
         [](const PDFBorder &b) { return QVariant::fromValue(b.dashPattern()); }},
        {"horizontalCornerRadius", [](Border b, Owner o) { undoableSetHorizontalCornerRadius(b, 3, o); },
         [](const PDFBorder &b) { return QVariant(b.horizontalCornerRadius()); }},
        {"verticalCornerRadius", [](Border b, Owner o) { undoableSetVerticalCornerRadius(b, 5, o); },
         [](const PDFBorder &b) { return QVariant(b.verticalCornerRadius()); }},
        {"lineWidth", [](Border b, Owner o) { undoableSetLineWidth(b, 9, o); },
         [](const PDFBorder &b) { return QVariant(b.lineWidth()); }},
        {"style", [](Border b, Owner o) { undoableSetStyle(b, PDFBorder::Inset, o); },
         [](const PDFBorder &b) { return QVariant(int(b.style())); }},
    };
}

// A 300 × 300 page with a square annotation over (100, 100)–(200, 200) whose
// appearance from the file frames it in a black line 1 point wide.
QByteArray squareWithThinFrame()
{
    // The references count the strings from 1: 4 0 R is the annotation, 5 0 R its appearance and 6
    // 0 R the empty page content. Length 26 is the byte count of the drawing operators and must
    // follow any edit of them. The stroke is 1 wide around a rectangle from 0.5 to 99.5, so it
    // covers exactly the outermost point on each side.
    return PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] /Contents 6 0 R >>",
         "<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /C [0 0 0] /BS << /W 1 >> "
         "/AP << /N 5 0 R >> >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 26 >>\nstream\n"
         "0 G 1 w 0.5 0.5 99 99 re S\nendstream",
         PDFFixtures::stream("")});
}

} // namespace

TEST(AnnotationBorderSetters, AChangedBorderIsDrawnInsteadOfTheFilesAppearance)
{
    for (const BorderSetterCase &setterCase : borderSetterCases()) {
        SCOPED_TRACE(setterCase.name);
        // Each case loads the document anew, because one change is enough to drop the file's
        // appearance.
        FakeDocumentServices services;
        const auto document = PDFDocument::makeWithData<OVPDFDocument>(squareWithThinFrame());
        ASSERT_TRUE(document);
        document->setDelegate(&services);
        const auto page = document->pageAtIndex(0);
        ASSERT_EQ(page->annotations().size(), 1);
        const auto square = page->annotations().first();
        ASSERT_TRUE(square->keepsOriginalAppearance());

        setterCase.change(square->border(), square);
        EXPECT_FALSE(square->keepsOriginalAppearance());
    }
}

TEST(AnnotationBorderSetters, AWiderBorderLooksWiderOnThePage)
{
    FakeDocumentServices services;
    // With grouping by event off, the change has to stand between begin and end to form the step
    // that undo() takes back.
    services.undo.setGroupsByEvent(false);
    const auto document = PDFDocument::makeWithData<OVPDFDocument>(squareWithThinFrame());
    ASSERT_TRUE(document);
    document->setDelegate(&services);
    const auto page = document->pageAtIndex(0);
    const auto square = page->annotations().first();
    // 3 points inside the left edge, halfway up: outside the thin frame,
    // inside a frame 9 points wide however it is laid on the edge.
    const auto inkInsideTheEdge = [&] {
        // At 72 dpi a pixel is a point, so x 103 is 3 points inside the edge at 100. Row 150 is
        // the middle of 300 whichever way y runs. A 9 point frame centred on the edge still
        // reaches 104.5.
        return qGray(page->imageForBox(PDFDisplayBox::Media, 72).pixel(103, 150)) < 128;
    };
    ASSERT_FALSE(inkInsideTheEdge());

    services.undo.beginUndoGrouping();
    undoableSetLineWidth(square->border(), 9, square);
    services.undo.endUndoGrouping();
    EXPECT_TRUE(inkInsideTheEdge());
    services.undo.undo();
    EXPECT_FALSE(inkInsideTheEdge());
}

TEST(AnnotationBorderSetters, EachChangesUndoesAndRedoesWithoutStamping)
{
    // Both settings are on, so the unchanged name and date below show that border changes do not
    // stamp even then.
    const StampingSettings stamping(true, true);
    for (const BorderSetterCase &setterCase : borderSetterCases()) {
        SCOPED_TRACE(setterCase.name);
        AnnotatedDocument document;
        const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 20));
        annotation->setBorder(std::make_shared<PDFBorder>());
        const auto border = annotation->border();
        const QVariant before = setterCase.read(*border);
        // Created after the set-up, so that adding the annotation and giving it a border are not
        // among the caught announcements.
        PostedNotifications posted(document.services);

        document.step(QStringLiteral("Border"), [&] { setterCase.change(border, annotation); });
        const QVariant after = setterCase.read(*border);
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.document->isDirty());
        EXPECT_EQ(annotation->userName(), QStringLiteral("Before"));
        EXPECT_EQ(annotation->modificationDate(), AnnotatedDocument::longAgo());
        // The order matters as well as the count: first the redisplay, then the change.
        ASSERT_EQ(posted.kinds(), redisplayThenChange);
        for (const Announcement &n : posted.posted)
            EXPECT_EQ(n.object.value<std::shared_ptr<PDFAnnotation>>(), annotation);
        // The margin grows with the width, so this asks only for the least one: a border 1 wide
        // gives ceil(0.5) + 7 = 8.
        EXPECT_TRUE(posted.lastRect().contains(QRectF(10, 20, 30, 20).adjusted(-8, -8, 8, 8)))
            << "the border's margin, as for any change of the annotation";

        document.services.undo.undo();
        EXPECT_EQ(setterCase.read(*border), before);
        EXPECT_EQ(document.services.undo.redoActionName(), QStringLiteral("Border"));
        // Two announcements from the change and two from undoing it.
        EXPECT_EQ(posted.posted.size(), 4u) << "undo announces too";
        document.services.undo.redo();
        EXPECT_EQ(setterCase.read(*border), after);
    }
}

TEST(AnnotationBorderSetters, AThinnerBorderRedrawsWhereTheThickOneWas)
{
    AnnotatedDocument document;
    const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 20));
    annotation->setBorder(std::make_shared<PDFBorder>());
    // Set directly and before announcements are caught, so the thick border is merely the starting
    // state.
    annotation->border()->setLineWidth(40);
    PostedNotifications posted(document.services);
    undoableSetLineWidth(annotation->border(), 1, annotation);
    // Half of the old width 40 is 20, and 7 more makes 27. The new width alone would give 8 and
    // leave the remains of the thick frame on screen.
    EXPECT_EQ(posted.lastRect(), QRectF(10, 20, 30, 20).adjusted(-27, -27, 27, 27)) << "ceil(20) + 7";
}

TEST(AnnotationBorderSetters, ABackgroundDocumentKeepsItsOwnSteps)
{
    AnnotatedDocument front, background;
    const auto annotation = background.add<PDFAnnotationSquare>();
    annotation->setBorder(std::make_shared<PDFBorder>());
    // The setter is given only a border and an annotation, so the undo manager has to be found
    // through the annotation's own document.
    undoableSetLineWidth(annotation->border(), 4, annotation);
    EXPECT_TRUE(background.services.undo.canUndo());
    EXPECT_FALSE(front.services.undo.canUndo());
}
