#include "AnnotatedDocument.h"

#include "model/annotations/PDFBorder_Extensions.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFBorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct BorderSetterCase {
    const char *name;
    std::function<void(const std::shared_ptr<PDFBorder> &, const std::shared_ptr<PDFAnnotation> &)> change;
    std::function<QVariant(const PDFBorder &)> read;
};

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

} // namespace

TEST(AnnotationBorderSetters, EachChangesUndoesAndRedoesWithoutStamping)
{
    const StampingSettings stamping(true, true);
    for (const BorderSetterCase &setterCase : borderSetterCases()) {
        SCOPED_TRACE(setterCase.name);
        AnnotatedDocument document;
        const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 20));
        annotation->setBorder(std::make_shared<PDFBorder>());
        const auto border = annotation->border();
        const QVariant before = setterCase.read(*border);
        PostedNotifications posted(border.get());

        document.step(QStringLiteral("Border"), [&] { setterCase.change(border, annotation); });
        const QVariant after = setterCase.read(*border);
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.document->isDirty());
        EXPECT_EQ(annotation->userName(), QStringLiteral("Before"));
        EXPECT_EQ(annotation->modificationDate(), AnnotatedDocument::longAgo());
        ASSERT_EQ(posted.names(),
                  QStringList({OVObjectNeedsRedisplayingNotification, OVObjectAttributesChangedNotification}));
        for (const Notification &n : posted.posted)
            EXPECT_EQ(n.userInfo.value(QStringLiteral("object")).value<std::shared_ptr<PDFAnnotation>>(), annotation);
        EXPECT_TRUE(posted.lastRect().contains(QRectF(10, 20, 30, 20).adjusted(-8, -8, 8, 8)))
            << "the border's margin, as for any change of the annotation";

        document.services.undo.undo();
        EXPECT_EQ(setterCase.read(*border), before);
        EXPECT_EQ(document.services.undo.redoActionName(), QStringLiteral("Border"));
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
    annotation->border()->setLineWidth(40);
    PostedNotifications posted(annotation->border().get());
    undoableSetLineWidth(annotation->border(), 1, annotation);
    EXPECT_EQ(posted.lastRect(), QRectF(10, 20, 30, 20).adjusted(-27, -27, 27, 27)) << "ceil(20) + 7";
}

TEST(AnnotationBorderSetters, ABackgroundDocumentKeepsItsOwnSteps)
{
    AnnotatedDocument front, background;
    const auto annotation = background.add<PDFAnnotationSquare>();
    annotation->setBorder(std::make_shared<PDFBorder>());
    undoableSetLineWidth(annotation->border(), 4, annotation);
    EXPECT_TRUE(background.services.undo.canUndo());
    EXPECT_FALSE(front.services.undo.canUndo());
}
