/*
 * Builds the menu bar as a tree of MenuItem values and creates no widget itself. mainMenuModel
 * calls one builder per menu; the fixed entries go through command, which translates their titles,
 * while entries named by templates or files are passed to MenuItem::command with the name they
 * already have. Several items often share one action and differ only in their tag, so a tag must
 * move with its title when items are reordered. The items are all made at once, except those of
 * Open Recent, which a stored callback makes later.
 */
#include "MainMenuModel.h"

#include "app/MenuAction.h"
#include "platform/core/NativePath.h"
#include "platform/ui/LiteralTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace {

// Looks a title up in the "MainMenu" translation context. The English text is the key, so
// rewording a title here detaches it from its existing translations; where there is no
// translation, Qt returns the text itself.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainMenu", text);
}

// Makes an entry with a fixed title and an action named in MenuAction. The shortcut may be given
// as a standard key or a key combination, since both convert to QKeySequence, or as {} to reach
// the tag without a shortcut. A tag left out is 0, which is also a real value for some shared
// actions; the items that mean it write it out.
MenuItem command(const char *title, const char *action, const QKeySequence &shortcut = {}, int tag = 0)
{
    return MenuItem::command(tr(title), QString::fromLatin1(action), shortcut, tag);
}

// Records that an item depends on a platform facility, without asking here whether the facility
// exists. The item is taken by value and the changed copy returned, so the call can wrap a command
// inside a menu's list.
MenuItem needing(MenuItem item, PlatformFacility facility)
{
    item.needs = facility;
    return item;
}

// The callback is taken by value because the submenu keeps it: it is moved into the lambda below
// and outlives this call.
MenuItem fileMenu(std::function<QStringList()> recentDocuments)
{
    // Open, Close, Save, Save As and Print use Qt's standard keys, which follow the platform and
    // may be empty on some. Page Setup names its combination outright, Ctrl+Shift+P, next to
    // Print.
    return MenuItem::submenu(tr("&File"), {
        command("&Open…", MenuAction::openDocument, QKeySequence::Open),
        MenuItem::filledSubmenu(tr("Open &Recent"),
                                [recentDocuments = std::move(recentDocuments)] {
                                    // Runs when the submenu is filled, not when the model is
                                    // built, so the list is as recent as the callback's answer.
                                    // Calling an empty std::function would throw, and
                                    // mainMenuModel's default argument is an empty one; the check
                                    // turns that case into an empty submenu.
                                    return recentDocumentMenuItems(recentDocuments ? recentDocuments() : QStringList());
                                }),
        command("&Close", MenuAction::performClose, QKeySequence::Close),
        command("&Save", MenuAction::saveDocument, QKeySequence::Save),
        command("Save &As…", MenuAction::saveDocumentAs, QKeySequence::SaveAs),
        command("Revert to Saved", MenuAction::revertDocumentToSaved),
        MenuItem::separator(),
        command("Export as PDF…", MenuAction::exportSingleFile),
        command("Export Selected Pages as PDF…", MenuAction::exportPDFSelectionAction),
        command("Explode into Files…", MenuAction::explode),
        command("Split Odd and Even Pages…", MenuAction::exportEvenOdd),
        command("Export as Images…", MenuAction::exportBitmaps),
        command("Export Text…", MenuAction::exportText),
        command("Export Annotations as FDF…", MenuAction::exportAnnotationsAsFDF),
        command("Export Form Data…", MenuAction::exportFormData),
        MenuItem::separator(),
        command("Import Files…", MenuAction::importFiles),
        command("Interleave Files…", MenuAction::interleaveFiles),
        command("Overlay PDF Document…", MenuAction::overlayPDFDocument),
        command("Merge Annotations from PDF Documents…", MenuAction::importAnnotationsFromPDFDocuments),
        command("Import Annotations from FDF…", MenuAction::importFDF),
        command("Import Form Data…", MenuAction::importFormData),
        MenuItem::separator(),
        command("Document Settings…", MenuAction::showDocumentSettingsEditor),
        command("Page Setup…", MenuAction::runPageLayout, Qt::CTRL | Qt::SHIFT | Qt::Key_P),
        command("&Print…", MenuAction::printDocument, QKeySequence::Print),
        MenuItem::separator(),
        command("&Quit", MenuAction::terminate, shortcutForKeyEquivalent('q', Command)),
    });
}

// Cut, Copy, Paste and Delete take the platform's standard keys, while Undo and Redo are fixed to
// Ctrl+Z and Ctrl+Shift+Z. Delete shares its action with Delete Pages in the Pages menu, but only
// this item has the key: Qt treats one key on two enabled items as ambiguous and triggers neither.
MenuItem editMenu()
{
    // In the Find submenu four items share performFindPanelAction and are told apart by the tags
    // 1, 2, 3 and 7, which are not consecutive, so a tag can't be worked out from an item's place.
    // Jump to Selection has an action of its own and needs no tag.
    return MenuItem::submenu(tr("&Edit"), {
        command("Undo", MenuAction::undo, Qt::CTRL | Qt::Key_Z),
        command("Redo", MenuAction::redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        MenuItem::separator(),
        command("Cu&t", MenuAction::cut, QKeySequence::Cut),
        command("&Copy", MenuAction::copy, QKeySequence::Copy),
        command("&Paste", MenuAction::paste, QKeySequence::Paste),
        command("D&uplicate", MenuAction::duplicate, shortcutForKeyEquivalent('d', Command)),
        command("Delete", MenuAction::deleteSelected, QKeySequence::Delete),
        command("Select &All", MenuAction::selectAll, QKeySequence::SelectAll),
        command("Select All Pages", MenuAction::selectAllPages),
        command("Select Odd Pages", MenuAction::selectOddPages),
        command("Select Even Pages", MenuAction::selectEvenPages),
        command("Select Alternating Pages", MenuAction::selectAlternatingPages),
        command("Invert Page Selection", MenuAction::invertPageSelection),
        MenuItem::separator(),
        // The tags are the find panel's actions.
        MenuItem::submenu(tr("Find"), {
            command("Find…", MenuAction::performFindPanelAction, QKeySequence::Find, 1),
            command("Find Next", MenuAction::performFindPanelAction, QKeySequence::FindNext, 2),
            command("Find Previous", MenuAction::performFindPanelAction, QKeySequence::FindPrevious, 3),
            command("Use Selection for Find", MenuAction::performFindPanelAction, shortcutForKeyEquivalent('e', Command), 7),
            command("Jump to Selection", MenuAction::centerSelectionInVisibleArea, shortcutForKeyEquivalent('j', Command)),
        }),
        command("Find in Outline…", MenuAction::showOutlineFindPanel),
        // Alt-Tab in the outline list does the same where the desktop lets it through.
        command("Indent Outline Items as First Children", MenuAction::indentOutlinesAsFirstChildren,
                Qt::CTRL | Qt::Key_Tab),
        MenuItem::separator(),
        MenuItem::submenu(tr("Speech"), {
            command("Start Speaking", MenuAction::startSpeaking),
            command("Stop Speaking", MenuAction::stopSpeaking),
            command("Save Speech…", MenuAction::saveSpeechToAIFF),
        }),
        MenuItem::separator(),
        command("Preferences…", MenuAction::showAppPreferencesPanel, QKeySequence::Preferences),
    });
}

// Several groups here number their items by different schemes under different actions, so equal
// tags in two groups are unrelated unless the action is the same too.
MenuItem viewMenu()
{
    // The two box submenus number the same boxes differently. Display Box counts 0 to 4, as one
    // box is displayed at a time, whereas Box Outlines uses single bits that can be combined: crop
    // and trim together make 1 + 4 = 5. The schemes agree for crop (1) and bleed (2) but part at
    // trim, which is 3 in the first and 4 in the second, so tags copied from one to the other
    // would pick the wrong box.
    return MenuItem::submenu(tr("&View"), {
        command("Zoom In", MenuAction::zoomIn, QKeySequence::ZoomIn),
        command("Zoom Out", MenuAction::zoomOut, QKeySequence::ZoomOut),
        command("Actual Size", MenuAction::actualSize, shortcutForKeyEquivalent('0', Command)),
        command("Zoom to Width", MenuAction::toggleAutoZoomState),
        MenuItem::separator(),
        command("Single Page", MenuAction::setSingleSheets),
        command("Two Pages", MenuAction::setFacingSheets),
        command("Continuous", MenuAction::toggleContinuousDisplay),
        command("Book Mode", MenuAction::toggleBookMode),
        command("Page Breaks", MenuAction::toggleShowsSheetBreaks),
        MenuItem::separator(),
        // The tags are the boxes' numbers.
        MenuItem::submenu(tr("Display Box"), {
            command("Media Box", MenuAction::switchDisplayBox, {}, 0),
            command("Crop Box", MenuAction::switchDisplayBox, {}, 1),
            command("Bleed Box", MenuAction::switchDisplayBox, {}, 2),
            command("Trim Box", MenuAction::switchDisplayBox, {}, 3),
            command("Art Box", MenuAction::switchDisplayBox, {}, 4),
        }),
        // The tags are the boxes' bits in the mask of outlined boxes.
        MenuItem::submenu(tr("Box Outlines"), {
            command("Crop Box", MenuAction::showDisplayBoxOnScreen, {}, 1),
            command("Bleed Box", MenuAction::showDisplayBoxOnScreen, {}, 2),
            command("Trim Box", MenuAction::showDisplayBoxOnScreen, {}, 4),
            command("Art Box", MenuAction::showDisplayBoxOnScreen, {}, 8),
            MenuItem::separator(),
            command("All Boxes", MenuAction::showAllDisplayBoxesOnScreen),
            command("No Boxes", MenuAction::showNoDisplayBoxesOnScreen),
        }),
        MenuItem::separator(),
        command("Outlines Bar", MenuAction::toggleOutlineBarState),
        command("Light Table", MenuAction::toggleLightTableState),
        MenuItem::separator(),
        // What clicks on the pages act on, in the order of the editing
        // view's modes.
        command("Browse", MenuAction::doSetViewMode, {}, 0),
        command("Annotations", MenuAction::doSetViewMode, {}, 1),
        command("Shapes", MenuAction::doSetViewMode, {}, 2),
        command("Annotations and Shapes", MenuAction::doSetViewMode, {}, 3),
        command("Area", MenuAction::doSetViewMode, {}, 4),
        MenuItem::separator(),
        command("Grid…", MenuAction::showGridDialog),
        command("Show Grid", MenuAction::toggleShowGrid),
        command("Snap to Grid", MenuAction::toggleSnapToGrid),
        MenuItem::separator(),
        // F11 everywhere: the desktop's standard full-screen key is empty
        // where no desktop environment names one.
        command("Full Screen", MenuAction::toggleFullscreenMode, Qt::Key_F11),
        MenuItem::separator(),
        command("Show Inspector", MenuAction::showInspectorPanel),
        command("Show Colors", MenuAction::orderFrontColorPanel),
        needing(command("Show Media Library", MenuAction::showMediaLibraryPanel), PlatformFacility::MediaBrowser),
    });
}

// The tools draw on the next drag or click in the pages; the tags are the
// document's tool codes, or the kind of markup, note icon or button.
MenuItem objectsMenu()
{
    // The meaning of a tag depends on its action: 1 is Link to a Page for armTool, Strike Out for
    // markupSelection, Key for addTextAnnotation and Radio Button for addButtonAnnotation. The
    // armTool codes run through several submenus out of order, with Choice Field's 13 beside Text
    // Field's 7, and no item here uses 6 or 14. A new tool therefore needs its code looked up, not
    // counted on from its neighbour.
    return MenuItem::submenu(tr("&Objects"), {
        MenuItem::submenu(tr("Markup"), {
            command("Highlight", MenuAction::markupSelection, {}, 0),
            command("Strike Out", MenuAction::markupSelection, {}, 1),
            command("Underline", MenuAction::markupSelection, {}, 2),
        }),
        MenuItem::submenu(tr("Link"), {
            command("Link to a Page", MenuAction::armTool, {}, 1),
            command("Link to a PDF File", MenuAction::armTool, {}, 2),
            command("Web Link", MenuAction::armTool, {}, 3),
            command("Link to a File", MenuAction::armTool, {}, 4),
            command("Mail Link", MenuAction::armTool, {}, 5),
        }),
        MenuItem::submenu(tr("Note"), {
            command("Comment", MenuAction::addTextAnnotation, {}, 0),
            command("Key", MenuAction::addTextAnnotation, {}, 1),
            command("Note", MenuAction::addTextAnnotation, {}, 2),
            command("Help", MenuAction::addTextAnnotation, {}, 3),
            command("New Paragraph", MenuAction::addTextAnnotation, {}, 4),
            command("Paragraph", MenuAction::addTextAnnotation, {}, 5),
            command("Insert", MenuAction::addTextAnnotation, {}, 6),
        }),
        MenuItem::submenu(tr("Form"), {
            command("Text Field", MenuAction::armTool, {}, 7),
            command("Choice Field", MenuAction::armTool, {}, 13),
            command("Push Button", MenuAction::addButtonAnnotation, {}, 0),
            command("Radio Button", MenuAction::addButtonAnnotation, {}, 1),
            command("Check Box", MenuAction::addButtonAnnotation, {}, 2),
            MenuItem::separator(),
            command("Check Mark", MenuAction::checkWithCheck),
            command("Cross Mark", MenuAction::checkWithCrossMark),
            MenuItem::separator(),
            command("Clear All Form Fields", MenuAction::clearAllFormFields),
        }),
        MenuItem::submenu(tr("Annotation"), {
            command("Line Annotation", MenuAction::armTool, {}, 8),
            command("Square", MenuAction::armTool, {}, 9),
            command("Circle", MenuAction::armTool, {}, 10),
            command("Stamp", MenuAction::armTool, {}, 11),
            command("Free Text", MenuAction::armTool, {}, 12),
        }),
        MenuItem::separator(),
        command("Text Box", MenuAction::armTool, {}, 15),
        command("Rectangle", MenuAction::armTool, {}, 16),
        command("Oval", MenuAction::armTool, {}, 17),
        command("Polygon", MenuAction::armTool, {}, 18),
        command("Line", MenuAction::armTool, {}, 19),
        command("Freehand", MenuAction::armTool, {}, 20),
        command("Polyline", MenuAction::armTool, {}, 21),
        MenuItem::separator(),
        command("Group", MenuAction::groupObjects, shortcutForKeyEquivalent('g', Command | Shift)),
        command("Ungroup", MenuAction::ungroupObjects, shortcutForKeyEquivalent('u', Command | Shift)),
    });
}

// The selected objects' stacking order, alignment and distribution; the
// tags of alignObjects and distributeObjects are the view's kinds of each.
MenuItem arrangeMenu()
{
    // The four stacking commands have an action each and need no tag. Alignment and distribution
    // share one action each and both count from 0, so tag 2 is Align Bottom Edges under
    // alignObjects but Distribute Horizontally under distributeObjects.
    return MenuItem::submenu(tr("&Arrange"), {
        command("Bring Forward", MenuAction::doMoveObjectsForward),
        command("Send Backward", MenuAction::doMoveObjectsBackward),
        command("Bring to Front", MenuAction::doMoveObjectsToFront),
        command("Send to Back", MenuAction::doMoveObjectsToBack),
        MenuItem::separator(),
        command("Align Left Edges", MenuAction::alignObjects, {}, 0),
        command("Align Right Edges", MenuAction::alignObjects, {}, 1),
        command("Align Bottom Edges", MenuAction::alignObjects, {}, 2),
        command("Align Top Edges", MenuAction::alignObjects, {}, 3),
        command("Align Vertical Centers", MenuAction::alignObjects, {}, 4),
        command("Align Horizontal Centers", MenuAction::alignObjects, {}, 5),
        MenuItem::separator(),
        command("Distribute Centers Horizontally", MenuAction::distributeObjects, {}, 0),
        command("Distribute Centers Vertically", MenuAction::distributeObjects, {}, 1),
        command("Distribute Horizontally", MenuAction::distributeObjects, {}, 2),
        command("Distribute Vertically", MenuAction::distributeObjects, {}, 3),
    });
}

// The text of the selected text boxes, free-text annotations and text
// fields.
MenuItem formatMenu()
{
    // Neither item has a shortcut or a tag; the ellipsis in their titles announces the dialog in
    // which the value is chosen.
    return MenuItem::submenu(tr("F&ormat"), {
        command("Font…", MenuAction::changeFont),
        command("Text Color…", MenuAction::changeTextColor),
    });
}

// Moves between pages and through the places visited.
MenuItem goMenu()
{
    // Home and End act without a modifier, while stepping by one page needs Alt, so plain Page Up
    // and Page Down are not taken by the menu. Go to Page adds Option to Command on the letter G,
    // and Group in the Objects menu adds Shift to it, which keeps the two apart.
    return MenuItem::submenu(tr("&Go"), {
        command("First Page", MenuAction::goToFirstPage, Qt::Key_Home),
        command("Previous Page", MenuAction::goToPreviousPage, Qt::ALT | Qt::Key_PageUp),
        command("Next Page", MenuAction::goToNextPage, Qt::ALT | Qt::Key_PageDown),
        command("Last Page", MenuAction::goToLastPage, Qt::Key_End),
        MenuItem::separator(),
        command("Back", MenuAction::goBack, QKeySequence::Back),
        command("Forward", MenuAction::goForward, QKeySequence::Forward),
        MenuItem::separator(),
        command("Go to Page…", MenuAction::goToPageAction, shortcutForKeyEquivalent('g', Command | Option)),
        MenuItem::separator(),
        command("Deactivate Links", MenuAction::toggleLinkActivation),
    });
}

// The commands on the pages selected in the window's list of pages.
MenuItem pagesMenu(const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems)
{
    // The media box submenu is filled here and now from the given items, unlike Open Recent. A
    // change to the user's templates shows only in a model built afterwards. Delete Pages sends
    // the same action as Delete in the Edit menu and leaves the key to that item.
    return MenuItem::submenu(tr("&Pages"), {
        command("Rotate Left", MenuAction::rotateLeft, shortcutForKeyEquivalent('l', Command)),
        command("Rotate Right", MenuAction::rotateRight, shortcutForKeyEquivalent('r', Command)),
        MenuItem::separator(),
        command("Reverse Pages", MenuAction::reverseSelectedPages),
        command("Relabel Pages…", MenuAction::relabelPages),
        command("Rename Sources…", MenuAction::renameSourceNames),
        MenuItem::separator(),
        command("Merge Vertically", MenuAction::mergeSelectedPagesVertically),
        command("Merge Horizontally", MenuAction::mergeSelectedPagesHorizontally),
        command("Detach from Base", MenuAction::detachPageFromBase),
        MenuItem::separator(),
        MenuItem::submenu(tr("Media Box Templates"), mediaBoxTemplateMenuItems(mediaBoxItems)),
        MenuItem::separator(),
        command("Delete Pages", MenuAction::deleteSelected),
    });
}

// Items that choose one of several values share an action and carry tags, as the orientations do;
// the printer's marks are independent switches, so each has its own toggle action and no tag.
MenuItem toolsMenu()
{
    // The tags of the first two items and of the orientations are what
    // their actions and validation expect.
    return MenuItem::submenu(tr("&Tools"), {
        command("Show Master Pages", MenuAction::displayMasterDocumentAction, {}, 5),
        command("Show Imposed Sheets", MenuAction::displayImposedDocumentAction, {}, 6),
        MenuItem::submenu(tr("Sheet Orientation"), {
            command("Portrait", MenuAction::setSheetOrientationAction, {}, 0),
            command("Landscape", MenuAction::setSheetOrientationAction, {}, 1),
            command("Automatic", MenuAction::setSheetOrientationAction, {}, 2),
        }),
        command("Make Imposed Sheets the Master…", MenuAction::promoteImposedDocumentToMasterDocumentAction),
        MenuItem::submenu(tr("Printer's Marks"), {
            command("Trim/Fold Marks", MenuAction::toggleTrimMarks),
            command("Bleed Marks", MenuAction::toggleBleedMarks),
            command("Registration Marks", MenuAction::toggleRegistrationMarks),
            command("Slot Borders", MenuAction::toggleSlotBorders),
            command("Page Borders", MenuAction::togglePageBorders),
            command("Color Bar", MenuAction::toggleColorsBar),
            command("Gray Scale Bar", MenuAction::toggleGraysBar),
            command("Mirror Pages", MenuAction::togglePageMirroring),
        }),
        MenuItem::separator(),
        command("Edit Impositions…", MenuAction::showImpositionsEditor),
        MenuItem::separator(),
        command("Create Outline from Contents…", MenuAction::autoCreateOutlineAction),
        command("Create Outline from Links…", MenuAction::autoCreateOutlinesFromLinks),
        command("Link Contents Lines to Pages…", MenuAction::linkTocLinesToCorrespondingPages),
        command("Link Index Entries to Pages…", MenuAction::linkIndexLinesToCorrespondingPages),
        command("Auto-Link Formula…", MenuAction::autoLinkFormulaAction),
        MenuItem::separator(),
        command("Listen to Remote Control", MenuAction::toggleRemoteControlListening),
    });
}

// The update commands are the only ones here that depend on a platform facility.
MenuItem helpMenu()
{
    // Made first as plain commands, then wrapped below. As needing works on a copy, these two
    // constants stay unmarked, and only the wrapped copies belong in the menu.
    const MenuItem checkForUpdates = command("Check for Updates…", MenuAction::checkForUpdates);
    const MenuItem includeBetas = command("Include Betas in Updates", MenuAction::includeBetasInUpdates);
    return MenuItem::submenu(tr("&Help"), {
        command("PDFOrvel Pro Help", MenuAction::showOnlineUserGuide, QKeySequence::HelpContents),
        MenuItem::separator(),
        needing(checkForUpdates, PlatformFacility::SoftwareUpdate),
        needing(includeBetas, PlatformFacility::SoftwareUpdate),
        MenuItem::separator(),
        command("Send Feedback…", MenuAction::orderFrontFeedbackWindow),
        command("Report a Bug…", MenuAction::orderFrontBugReportWindow),
        MenuItem::separator(),
        command("About PDFOrvel Pro", MenuAction::showAboutPanel),
    });
}

} // namespace

// Lists the modes a document can be imposed in. Template names are the user's own words, so they
// skip the translation that the fixed first entry gets. With no templates, the result is that
// first entry alone.
std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates)
{
    // Tag 0 is the mode for no imposition, the same value impositionModeForTemplateWithID returns
    // for an unknown ID.
    std::vector<MenuItem> items = {command("No Imposition", MenuAction::setImpositionModeAction, {}, 0)};
    for (qsizetype i = 0; i < templates.size(); ++i) {
        // Modes count from 1 because 0 is taken: the template at index 0 gets tag 1. This must
        // stay the same sum as in impositionModeForTemplateWithID, or a mode found by ID would
        // belong to a different menu item.
        const int tag = int(i) + 1;
        // Adding the tag to '0' gives the digit's character, so tag 3 becomes '3'. That holds up
        // to 9 only; for 10 the sum would be ':', hence the empty sequence from the tenth template
        // on.
        const QKeySequence shortcut =
            tag <= 9 ? shortcutForKeyEquivalent(QChar('0' + tag), Command | Option) : QKeySequence();
        items.push_back(MenuItem::command(templates[i].name, MenuAction::setImpositionModeAction, shortcut, tag));
    }
    return items;
}

// Translates the templates menu's items one for one, keeping their order. It is also called by
// pagesMenu further up, which works because the header declares it.
std::vector<MenuItem> mediaBoxTemplateMenuItems(const QList<OVMediaBoxTemplatesMenu::Item> &items)
{
    std::vector<MenuItem> result;
    for (const OVMediaBoxTemplatesMenu::Item &item : items) {
        // With no default case, a kind added to the enumeration would add nothing to the menu
        // until it gets a case here, though compilers can warn of the missing one.
        switch (item.kind) {
        case OVMediaBoxTemplatesMenu::Item::Template:
            // The tag is passed on unchanged rather than counted here, as separators and the reset
            // item in the list would throw a count off.
            result.push_back(
                MenuItem::command(item.title, MenuAction::mediaBoxTemplatesMenuAction, {}, item.tag));
            break;
        case OVMediaBoxTemplatesMenu::Item::Separator:
            result.push_back(MenuItem::separator());
            break;
        case OVMediaBoxTemplatesMenu::Item::Reset:
            // The reset item has an action of its own, so its tag is dropped.
            result.push_back(MenuItem::command(item.title, MenuAction::resetMediaBoxAction));
            break;
        }
    }
    return result;
}

namespace {

// A name as long as a file name may be would stretch the menu across the
// screen: its middle gives way, keeping its start and its extension.
QString shortenedTitle(const QString &title)
{
    // Counted in QString's units, UTF-16 code units. A title of exactly 80 is left whole.
    constexpr qsizetype kLongest = 80;
    if (title.size() <= kLongest)
        return title;
    // One place is set aside for the ellipsis and the rest halved: (80 - 1) / 2 is 39, so a
    // shortened title is 39 + 1 + 39 = 79 long, whatever length it had.
    const qsizetype kept = (kLongest - 1) / 2;
    // 0x2026 is the single ellipsis character. The last 39 characters hold the extension, as long
    // as it isn't longer than that itself.
    return title.left(kept) + QChar(0x2026) + title.right(kept);
}

} // namespace

// Goes through the paths twice, because the first of two like-named files can be given its folder
// only once the later one has been seen. Paths are handled as text and in the order given; nothing
// is sorted or removed, and an empty list gives no items.
std::vector<MenuItem> recentDocumentMenuItems(const QStringList &paths)
{
    // Counts the files under each name. The key is the full file name as it stands in the path,
    // before it is shortened or prepared for display, and names differing in case count as
    // different.
    QHash<QString, int> sameName;
    // operator[] adds a missing name with a count of 0, so the first file brings it to 1.
    for (const QString &path : paths)
        ++sameName[QFileInfo(path).fileName()];
    std::vector<MenuItem> items;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QFileInfo file(paths[i]);
        const QString name = file.fileName();
        // Only the name is shortened. The folder is added afterwards in full, so a title with a
        // folder can be longer than the limit.
        QString title = shortenedTitle(NativePath::displayed(name));
        // For /a/report.pdf and /b/report.pdf the count is 2 and the titles become "report.pdf —
        // /a" and "report.pdf — /b". Both values go to a single arg call, which replaces the two
        // markers in one pass; with two calls in a row, a file name containing "%2" would have the
        // folder put into it.
        if (sameName.value(name) > 1)
            title = tr("%1 — %2").arg(title, NativePath::displayed(QDir::toNativeSeparators(file.absolutePath())));
        // literalTitle is applied last, to the finished title, so that it covers the folder as
        // well as the name. The tag is the index in paths, from 0, unlike the imposition tags; the
        // action that opens the document has to look it up in a list of the same order.
        items.push_back(MenuItem::command(literalTitle(title), QString::fromLatin1(MenuAction::openRecentDocument), {}, int(i)));
    }
    return items;
}

// Templates and media box items are read during the call and not kept, so a change to either needs
// a new model. Only recentDocuments is stored, and whatever it captures must live as long as the
// items do.
std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates,
                                    const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems,
                                    std::function<QStringList()> recentDocuments)
{
    // The order here is the order of the menus in the bar, not that of the functions above. A
    // vector made from a braced list copies its elements, so MenuItem must remain copyable,
    // including the callback held by Open Recent.
    return {fileMenu(std::move(recentDocuments)), editMenu(), viewMenu(), goMenu(), pagesMenu(mediaBoxItems), objectsMenu(), formatMenu(), arrangeMenu(),
            MenuItem::submenu(tr("&Imposition"), impositionMenuItems(templates)), toolsMenu(), helpMenu()};
}
