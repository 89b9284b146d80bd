/*
 * Runs commands of the Pages menu on an open three-page document and checks the pages, the undo
 * state and the menu itself. Media box templates are first written to a temporary support folder
 * that the application is pointed at, then triggered by their tag in the submenu; the source name
 * command goes through its sheet. Both tests choose pages 1 and 3 in the thumbnails, so that page
 * 2 shows whether a command strays beyond the selection.
 */
#include "EditingRun.h"

#include "app/ApplicationMenuContext.h"
#include "app/RenameSourceNamesSheet.h"
#include "document/OVMediaBoxTemplatesMenu.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// The application's support folder holds the templates while it lives.
struct TemplatesFolder {
    // Writes the templates through a menu object on the same folder, in the order given, and only
    // then tells the application where they are.
    explicit TemplatesFolder(const QList<OVMediaBoxTemplate> &templates)
    {
        OVMediaBoxTemplatesMenu menu(folder.path());
        for (const OVMediaBoxTemplate &mediaBoxTemplate : templates)
            menu.addTemplate(mediaBoxTemplate);
        ApplicationMenuContext::application().supportFolder = folder.path();
    }
    // A destructor's body runs before the members are destroyed, so the application forgets the
    // path before QTemporaryDir removes the folder.
    ~TemplatesFolder() { ApplicationMenuContext::application().supportFolder.clear(); }

    QTemporaryDir folder;
};

OVMediaBoxTemplate mediaBoxTemplate(const QString &name, const QRectF &bounds, bool toSelectedPages)
{
    OVMediaBoxTemplate made;
    made.name = name;
    made.bounds = bounds;
    made.applyToSelectedPages = toSelectedPages;
    return made;
}

// The media boxes in page order, so that one comparison covers the changed pages and the untouched
// ones.
QList<QRectF> mediaBoxes(DocumentWindow *window)
{
    const OVPDFDocument &master = window->document()->masterPDFDocument();
    QList<QRectF> boxes;
    for (int index = 0; index < master.pageCount(); ++index)
        boxes.append(master.pageAtIndex(index)->boundsForBox(PDFDisplayBox::Media));
    return boxes;
}

TEST(DocumentWindowMediaBoxTemplates, ListsTheUsersTemplatesAndAppliesThemAsOneUndoableStep)
{
    const QRectF a4(0, 0, 595, 842);
    const QRectF small(0, 0, 300, 400);
    const QRectF wide(0, 0, 800, 500);
    const TemplatesFolder templates(
        {mediaBoxTemplate("Small", small, true), mediaBoxTemplate("Wide", wide, false)});
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);

    // The template items share one action name and differ by tag, counted from 1. The item's
    // parent is the submenu that lists it.
    const auto *submenu = qobject_cast<QMenu *>(window->menus()->action("mediaBoxTemplatesMenuAction", 1)->parent());
    ASSERT_TRUE(submenu);
    QStringList titles;
    for (const QAction *item : submenu->actions())
        titles.append(item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(titles, (QStringList{"Small", "Wide", "-", "Reset Media Box"}));

    // With pages 1 and 3 selected and page 1 shown, "Small" changes the first and third boxes,
    // while "Wide" goes to the current page and changes the first alone.
    const struct {
        const char *name;
        int tag;
        QList<QRectF> boxes;
    } cases[] = {
        {"to the selected pages", 1, {small, a4, small}},
        {"to the current page", 2, {wide, a4, a4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->thumbnailView()->selectIndexes({0, 2});
        window->pdfView()->goToFirstPage();
        window->menus()->action("mediaBoxTemplatesMenuAction", c.tag)->trigger();
        endTurn();
        EXPECT_EQ(mediaBoxes(window), c.boxes);
        EXPECT_TRUE(window->document()->isDocumentEdited());
        // One undo must restore every page, however many the template changed. It also puts back
        // the three A4 boxes that the next case starts from.
        command(window, "undo")->trigger();
        endTurn();
        EXPECT_EQ(mediaBoxes(window), (QList<QRectF>{a4, a4, a4}));
    }

    // Applied once more without an undo, so that the reset has a changed box to put back.
    window->menus()->action("mediaBoxTemplatesMenuAction", 2)->trigger();
    endTurn();
    command(window, "resetMediaBoxAction")->trigger();
    endTurn();
    EXPECT_EQ(mediaBoxes(window), (QList<QRectF>{a4, a4, a4}));
}

TEST(DocumentWindowRenameSources, NamesTheSelectedPagesFromThePagesMenu)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    window->thumbnailView()->selectIndexes({0, 2});
    // Brings the command's enabled state up to date with the selection before it is read.
    window->menus()->validate();
    ASSERT_TRUE(command(window, "renameSourceNames")->isEnabled());
    command(window, "renameSourceNames")->trigger();
    // trigger() has already returned while the sheet is up, so the test can find it among the
    // window's children, fill it in and accept it.
    auto *sheet = window->findChild<RenameSourceNamesSheet *>();
    ASSERT_TRUE(sheet);
    sheet->findChild<QLineEdit *>("renameSourceNamesInputField")->setText("Scans");
    sheet->accept();
    endTurn();
    const OVPDFDocument &master = window->document()->masterPDFDocument();
    EXPECT_EQ(master.orvelPageAtIndex(0)->sourceName(), "Scans");
    EXPECT_NE(master.orvelPageAtIndex(1)->sourceName(), "Scans");
    EXPECT_EQ(master.orvelPageAtIndex(2)->sourceName(), "Scans");
    EXPECT_EQ(window->document()->undoManager().undoActionName(), "Rename sources");
}

} // namespace
