#include "EditingRun.h"

#include "app/ApplicationMenuContext.h"
#include "document/PDFOrvelDocument.h"
#include "inspectors/OVInspectorPanelController.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "support/PDFFixtures.h"

#include <QPushButton>

namespace {

// The application's documents are the run's while a test lasts.
struct FrontDocuments {
    explicit FrontDocuments(DocumentController &documents) { ApplicationMenuContext::application().documents = &documents; }
    ~FrontDocuments() { ApplicationMenuContext::application().documents = nullptr; }
};

TEST(DocumentWindowInspector, ShowsWhatTheWindowHandsItUntilTheWindowCloses)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3, QSizeF(612, 792)));
    ASSERT_TRUE(window);
    OVInspectorPanelController &panel = OVInspectorPanelController::sharedInspectorPanel();
    PDFOrvelDocument *document = window->document();
    EXPECT_EQ(panel.currentDocument(), document);

    const auto page = document->masterPDFDocument().orvelPageAtIndex(0);
    auto rectangle = std::make_shared<OVRectangle>(page.get(), QRectF(10, 10, 40, 40));
    page->addShape(rectangle);
    emit document->objectShouldBeInspected(QVariant::fromValue(std::static_pointer_cast<OVShape>(rectangle)));
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Rectangle"));

    QAction *show = command(window, "showInspectorPanel");
    show->trigger();
    EXPECT_TRUE(panel.isVisible());
    show->trigger();
    EXPECT_FALSE(panel.isVisible());

    ASSERT_TRUE(window->close());
    EXPECT_TRUE(panel.inspectedObject().isNull());
    EXPECT_EQ(panel.currentDocument(), nullptr);
}

} // namespace
