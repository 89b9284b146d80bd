#include "EditingViewFixtures.h"

#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "view/OVPDFView.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextDocument>

// A window may close its document while the view still shows it, a text box
// open for typing: the view lets go of both and keeps working.
TEST(EditingViewLifetime, AViewOutlivesItsDocumentAndTheBoxBeingEdited)
{
    OVPDFView view;
    view.resize(600, 800);
    auto doc = std::make_unique<EditingDocument>();
    view.setMasterDocument(&doc->held.parts());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTextDocument text(QStringLiteral("typing"));
    auto box = std::make_shared<OVTextBox>(doc->page().get(), QRectF(100, 300, 120, 40), text);
    doc->page()->addShape(box);
    view.setViewMode(OVPDFView::Shapes);
    box->startEditing(view);
    ASSERT_EQ(view.textBoxBeingEdited(), box.get());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));

    doc.reset();
    box.reset();
    EXPECT_FALSE(view.masterDocument());
    EXPECT_FALSE(view.undoContext());
    EXPECT_FALSE(view.pagesContext());
    EXPECT_FALSE(view.objectCommands());
    EXPECT_FALSE(view.viewState());
    EXPECT_FALSE(view.document());
    EXPECT_FALSE(view.textBoxBeingEdited());
    view.setViewMode(OVPDFView::Browse);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    view.repaint();
    QCoreApplication::processEvents();
}
