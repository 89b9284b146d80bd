/*
 * Checks what a script sees of the view through the document's script object: doc.pdfView reads
 * the view's mode and selection and can set the mode. Changes go both ways, so a mode set by the
 * script steers the clicks that follow, and what they select is read back by the script.
 */
#include "EditingViewWindow.h"

#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptObject.h"

#include <QJSEngine>

TEST(EditingViewScript, ScriptsReadTheModeAndSelectionAndSetTheMode)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
    auto note = window.doc.addSquare(QRectF(300, 100, 50, 50));
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("doc"),
                                      engine.newQObject(new PDFOrvelDocumentScriptObject(&window.doc.held.whole())));
    EXPECT_EQ(engine.evaluate(QStringLiteral("doc.pdfView.viewMode")).toInt(), 0);
    EXPECT_EQ(engine.evaluate(QStringLiteral("doc.pdfView.selectedObjects.length")).toInt(), 0);

    engine.evaluate(QStringLiteral("doc.pdfView.viewMode = 3"));
    EXPECT_EQ(window.view.viewMode(), 3);
    // Mode 3 accepts both kinds of object, so the shape and the annotation are selected together,
    // in click order.
    window.click({120, 120});
    window.click({320, 120}, Qt::ShiftModifier);
    const QJSValue selected = engine.evaluate(QStringLiteral("doc.pdfView.selectedObjects"));
    ASSERT_EQ(selected.property(QStringLiteral("length")).toInt(), 2);
    // The first entry of bounds is the left edge, which tells the two objects apart: 100 and 300.
    EXPECT_EQ(selected.property(0).property(QStringLiteral("bounds")).property(0).toNumber(), 100);
    EXPECT_EQ(selected.property(1).property(QStringLiteral("bounds")).property(0).toNumber(), 300);
    engine.evaluate(QStringLiteral("doc.pdfView.viewMode = 9")); // not a mode
    EXPECT_EQ(window.view.viewMode(), 3);

    window.view.setMasterDocument(nullptr);
    EXPECT_EQ(engine.evaluate(QStringLiteral("doc.pdfView.selectedObjects.length")).toInt(), 0);
}
