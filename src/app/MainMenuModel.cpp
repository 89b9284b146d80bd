#include "MainMenuModel.h"

#include "app/MenuAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MainMenu", text);
}

MenuItem command(const char *title, const char *action, const QKeySequence &shortcut = {}, int tag = 0)
{
    return MenuItem::command(tr(title), QString::fromLatin1(action), shortcut, tag);
}

MenuItem needing(MenuItem item, PlatformFacility facility)
{
    item.needs = facility;
    return item;
}

MenuItem fileMenu(std::function<QStringList()> recentDocuments)
{
    return MenuItem::submenu(tr("&File"), {
        command("&Open…", MenuAction::openDocument, QKeySequence::Open),
        MenuItem::filledSubmenu(tr("Open &Recent"),
                                [recentDocuments = std::move(recentDocuments)] {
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

MenuItem editMenu()
{
    return MenuItem::submenu(tr("&Edit"), {
        command("Undo", MenuAction::undo, Qt::CTRL | Qt::Key_Z),
        command("Redo", MenuAction::redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        MenuItem::separator(),
        command("Cu&t", MenuAction::cut, QKeySequence::Cut),
        command("&Copy", MenuAction::copy, QKeySequence::Copy),
        command("&Paste", MenuAction::paste, QKeySequence::Paste),
        command("Delete", MenuAction::deleteSelected, QKeySequence::Delete),
        command("Select &All", MenuAction::selectAll, QKeySequence::SelectAll),
        command("Select All Pages", MenuAction::selectAllPages),
        command("Select Odd Pages", MenuAction::selectOddPages),
        command("Select Even Pages", MenuAction::selectEvenPages),
        MenuItem::separator(),
        command("Find…", MenuAction::performFindPanelAction, QKeySequence::Find, 1),
        command("Find in Outline…", MenuAction::showOutlineFindPanel),
        MenuItem::separator(),
        command("Preferences…", MenuAction::showAppPreferencesPanel, QKeySequence::Preferences),
    });
}

MenuItem viewMenu()
{
    return MenuItem::submenu(tr("&View"), {
        command("Zoom In", MenuAction::zoomIn, QKeySequence::ZoomIn),
        command("Zoom Out", MenuAction::zoomOut, QKeySequence::ZoomOut),
        command("Actual Size", MenuAction::actualSize, shortcutForKeyEquivalent('0', Command)),
        command("Zoom to Width", MenuAction::toggleAutoZoomState),
        MenuItem::separator(),
        command("Single Page", MenuAction::setDisplayMode, {}, 0),
        command("Single Page Continuous", MenuAction::setDisplayMode, {}, 1),
        command("Two Pages", MenuAction::setDisplayMode, {}, 2),
        command("Two Pages Continuous", MenuAction::setDisplayMode, {}, 3),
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
// document's tool codes.
MenuItem objectsMenu()
{
    return MenuItem::submenu(tr("&Objects"), {
        command("Text Box", MenuAction::armShapeTool, {}, 15),
        command("Rectangle", MenuAction::armShapeTool, {}, 16),
        command("Oval", MenuAction::armShapeTool, {}, 17),
        command("Polygon", MenuAction::armShapeTool, {}, 18),
        command("Line", MenuAction::armShapeTool, {}, 19),
    });
}

MenuItem goMenu()
{
    return MenuItem::submenu(tr("&Go"), {
        command("First Page", MenuAction::goToFirstPage, Qt::Key_Home),
        command("Previous Page", MenuAction::goToPreviousPage, Qt::ALT | Qt::Key_PageUp),
        command("Next Page", MenuAction::goToNextPage, Qt::ALT | Qt::Key_PageDown),
        command("Last Page", MenuAction::goToLastPage, Qt::Key_End),
        MenuItem::separator(),
        command("Back", MenuAction::goBack, QKeySequence::Back),
        command("Forward", MenuAction::goForward, QKeySequence::Forward),
    });
}

// The commands on the pages selected in the window's list of pages.
MenuItem pagesMenu(const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems)
{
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
        MenuItem::separator(),
        command("Edit Impositions…", MenuAction::showImpositionsEditor),
        MenuItem::separator(),
        command("Create Outline from Contents…", MenuAction::autoCreateOutlineAction),
        command("Create Outline from Links…", MenuAction::autoCreateOutlinesFromLinks),
        MenuItem::separator(),
        command("Listen to Remote Control", MenuAction::toggleRemoteControlListening),
    });
}

MenuItem helpMenu()
{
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

std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates)
{
    std::vector<MenuItem> items = {command("No Imposition", MenuAction::setImpositionModeAction, {}, 0)};
    for (qsizetype i = 0; i < templates.size(); ++i) {
        const int tag = int(i) + 1;
        const QKeySequence shortcut =
            tag <= 9 ? shortcutForKeyEquivalent(QChar('0' + tag), Command | Option) : QKeySequence();
        items.push_back(MenuItem::command(templates[i].name, MenuAction::setImpositionModeAction, shortcut, tag));
    }
    return items;
}

std::vector<MenuItem> mediaBoxTemplateMenuItems(const QList<OVMediaBoxTemplatesMenu::Item> &items)
{
    std::vector<MenuItem> result;
    for (const OVMediaBoxTemplatesMenu::Item &item : items) {
        switch (item.kind) {
        case OVMediaBoxTemplatesMenu::Item::Template:
            result.push_back(
                MenuItem::command(item.title, MenuAction::mediaBoxTemplatesMenuAction, {}, item.tag));
            break;
        case OVMediaBoxTemplatesMenu::Item::Separator:
            result.push_back(MenuItem::separator());
            break;
        case OVMediaBoxTemplatesMenu::Item::Reset:
            result.push_back(MenuItem::command(item.title, MenuAction::resetMediaBoxAction));
            break;
        }
    }
    return result;
}

std::vector<MenuItem> recentDocumentMenuItems(const QStringList &paths)
{
    QHash<QString, int> sameName;
    for (const QString &path : paths)
        ++sameName[QFileInfo(path).fileName()];
    std::vector<MenuItem> items;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QFileInfo file(paths[i]);
        QString title = file.fileName();
        if (sameName.value(title) > 1)
            title = tr("%1 — %2").arg(title, QDir::toNativeSeparators(file.absolutePath()));
        // An ampersand in a name is no mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        items.push_back(MenuItem::command(title, QString::fromLatin1(MenuAction::openRecentDocument), {}, int(i)));
    }
    return items;
}

std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates,
                                    const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems,
                                    std::function<QStringList()> recentDocuments)
{
    return {fileMenu(std::move(recentDocuments)), editMenu(), viewMenu(), goMenu(), pagesMenu(mediaBoxItems), objectsMenu(),
            MenuItem::submenu(tr("&Imposition"), impositionMenuItems(templates)), toolsMenu(), helpMenu()};
}
