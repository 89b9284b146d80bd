/*
 * Shows the target of a PDF action that leads to another file, and checks the page it opens at and
 * what happens when the file cannot be opened. A relative file name is looked up in the folder
 * passed to the call, while a full path works as given.
 */
#include "app/OVRemoteDocumentController.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RemoteDocumentController, ShowsTheLinkedFileAtItsPageFromTheDocumentsFolder)
{
    QTemporaryDir dir;
    writeTestFile(dir, "target.pdf", PDFFixtures::textPDF(6));
    struct Case {
        // Page indexes count from 0, so the six pages are 0 to 5 and 40 lies outside them.
        QUrl url;
        int pageIndex;
        int shown;
    } cases[] = {
        {QUrl::fromLocalFile("target.pdf"), 4, 4},
        {QUrl::fromLocalFile(dir.filePath("target.pdf")), 2, 2},
        {QUrl::fromLocalFile("target.pdf"), 40, 0}, // no such page: the first shows
    };
    for (const Case &c : cases) {
        const PDFActionRemoteGoTo action(c.pageIndex, QPointF(0, 800), c.url);
        QString error;
        OVRemoteDocumentController *controller = OVRemoteDocumentController::showForAction(action, dir.path(), &error);
        ASSERT_TRUE(controller) << error.toStdString();
        PDFView *view = controller->pdfView();
        EXPECT_EQ(view->document()->indexForPage(view->currentPage().get()), c.shown);
        EXPECT_TRUE(controller->isVisible());
        // The caller ends the controller's life; here it goes before the temporary folder does.
        delete controller;
    }
}

TEST(RemoteDocumentController, AFileThatDoesNotOpenShowsNoWindow)
{
    QTemporaryDir dir;
    // This file exists but does not parse, while missing.pdf is not there at all; both must end in
    // null and an error naming the file.
    writeTestFile(dir, "notes.pdf", "no PDF at all");
    for (const char *name : {"missing.pdf", "notes.pdf"}) {
        const PDFActionRemoteGoTo action(0, QPointF(), QUrl::fromLocalFile(QString::fromLatin1(name)));
        QString error;
        EXPECT_EQ(OVRemoteDocumentController::showForAction(action, dir.path(), &error), nullptr);
        EXPECT_TRUE(error.contains(QString::fromLatin1(name))) << error.toStdString();
    }
}
