#include "MainMenuModel.h"

#include <QCoreApplication>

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

MenuItem fileMenu()
{
    return MenuItem::submenu(tr("&File"), {
        command("&Open…", "openDocument", QKeySequence::Open),
        command("&Close", "performClose", QKeySequence::Close),
        command("&Save", "saveDocument", QKeySequence::Save),
        command("Save &As…", "saveDocumentAs", QKeySequence::SaveAs),
        command("Revert to Saved", "revertDocumentToSaved"),
        MenuItem::separator(),
        command("Export as PDF…", "exportSingleFile"),
        command("Export Selected Pages as PDF…", "exportPDFSelectionAction"),
        command("Explode into Files…", "explode"),
        command("Split Odd and Even Pages…", "exportEvenOdd"),
        command("Export as Images…", "exportBitmaps"),
        command("Export Text…", "exportText"),
        command("Export Annotations as FDF…", "exportAnnotationsAsFDF"),
        command("Export Form Data…", "exportFormData"),
        MenuItem::separator(),
        command("Import Files…", "importFiles"),
        command("Interleave Files…", "interleaveFiles"),
        command("Overlay PDF Document…", "overlayPDFDocument"),
        command("Merge Annotations from PDF Documents…", "importAnnotationsFromPDFDocuments"),
        command("Import Annotations from FDF…", "importFDF"),
        command("Import Form Data…", "importFormData"),
        MenuItem::separator(),
        command("&Print…", "printDocument", QKeySequence::Print),
        MenuItem::separator(),
        command("&Quit", "terminate", shortcutForKeyEquivalent('q', Command)),
    });
}

MenuItem editMenu()
{
    return MenuItem::submenu(tr("&Edit"), {
        command("Undo", "undo", Qt::CTRL | Qt::Key_Z),
        command("Redo", "redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        MenuItem::separator(),
        command("Cu&t", "cut", QKeySequence::Cut),
        command("&Copy", "copy", QKeySequence::Copy),
        command("&Paste", "paste", QKeySequence::Paste),
        command("Delete", "delete", QKeySequence::Delete),
        command("Select &All", "selectAll", QKeySequence::SelectAll),
        command("Select All Pages", "selectAllPages"),
        command("Select Odd Pages", "selectOddPages"),
        command("Select Even Pages", "selectEvenPages"),
        MenuItem::separator(),
        command("Find…", "performFindPanelAction", QKeySequence::Find, 1),
        command("Find in Outline…", "showOutlineFindPanel"),
        MenuItem::separator(),
        command("Preferences…", "showAppPreferencesPanel", QKeySequence::Preferences),
    });
}

MenuItem viewMenu()
{
    return MenuItem::submenu(tr("&View"), {
        command("Zoom In", "zoomIn", QKeySequence::ZoomIn),
        command("Zoom Out", "zoomOut", QKeySequence::ZoomOut),
        command("Actual Size", "actualSize", shortcutForKeyEquivalent('0', Command)),
        command("Zoom to Width", "toggleAutoZoomState"),
        MenuItem::separator(),
        command("Single Page", "setDisplayMode", {}, 0),
        command("Single Page Continuous", "setDisplayMode", {}, 1),
        command("Two Pages", "setDisplayMode", {}, 2),
        command("Two Pages Continuous", "setDisplayMode", {}, 3),
        MenuItem::separator(),
        command("Grid…", "showGridDialog"),
        MenuItem::separator(),
        // F11 everywhere: the desktop's standard full-screen key is empty
        // where no desktop environment names one.
        command("Full Screen", "toggleFullscreenMode", Qt::Key_F11),
        MenuItem::separator(),
        command("Show Inspector", "showInspectorPanel"),
        command("Show Colors", "orderFrontColorPanel"),
        needing(command("Show Media Library", "showMediaLibraryPanel"), PlatformFacility::MediaBrowser),
    });
}

MenuItem goMenu()
{
    return MenuItem::submenu(tr("&Go"), {
        command("First Page", "goToFirstPage", Qt::Key_Home),
        command("Previous Page", "goToPreviousPage", Qt::ALT | Qt::Key_PageUp),
        command("Next Page", "goToNextPage", Qt::ALT | Qt::Key_PageDown),
        command("Last Page", "goToLastPage", Qt::Key_End),
        MenuItem::separator(),
        command("Back", "goBack", QKeySequence::Back),
        command("Forward", "goForward", QKeySequence::Forward),
    });
}

// The commands on the pages selected in the window's list of pages.
MenuItem pagesMenu(const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems)
{
    return MenuItem::submenu(tr("&Pages"), {
        command("Rotate Left", "rotateLeft", shortcutForKeyEquivalent('l', Command)),
        command("Rotate Right", "rotateRight", shortcutForKeyEquivalent('r', Command)),
        MenuItem::separator(),
        command("Reverse Pages", "reverseSelectedPages"),
        command("Relabel Pages…", "relabelPages"),
        command("Rename Sources…", "renameSourceNames"),
        MenuItem::separator(),
        MenuItem::submenu(tr("Media Box Templates"), mediaBoxTemplateMenuItems(mediaBoxItems)),
        MenuItem::separator(),
        command("Delete Pages", "delete"),
    });
}

MenuItem toolsMenu()
{
    // The tags of the first two items and of the orientations are what
    // their actions and validation expect.
    return MenuItem::submenu(tr("&Tools"), {
        command("Show Master Pages", "displayMasterDocumentAction", {}, 5),
        command("Show Imposed Sheets", "displayImposedDocumentAction", {}, 6),
        MenuItem::submenu(tr("Sheet Orientation"), {
            command("Portrait", "setSheetOrientationAction", {}, 0),
            command("Landscape", "setSheetOrientationAction", {}, 1),
            command("Automatic", "setSheetOrientationAction", {}, 2),
        }),
        MenuItem::separator(),
        command("Edit Impositions…", "showImpositionsEditor"),
        MenuItem::separator(),
        command("Listen to Remote Control", "toggleRemoteControlListening"),
    });
}

MenuItem helpMenu()
{
    const MenuItem checkForUpdates = command("Check for Updates…", "checkForUpdates");
    const MenuItem includeBetas = command("Include Betas in Updates", "includeBetasInUpdates");
    return MenuItem::submenu(tr("&Help"), {
        command("PDFOrvel Pro Help", "showOnlineUserGuide", QKeySequence::HelpContents),
        MenuItem::separator(),
        needing(checkForUpdates, PlatformFacility::SoftwareUpdate),
        needing(includeBetas, PlatformFacility::SoftwareUpdate),
        MenuItem::separator(),
        command("About PDFOrvel Pro", "showAboutPanel"),
    });
}

} // namespace

std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates)
{
    std::vector<MenuItem> items = {command("No Imposition", "setImpositionModeAction", {}, 0)};
    for (qsizetype i = 0; i < templates.size(); ++i) {
        const int tag = int(i) + 1;
        const QKeySequence shortcut =
            tag <= 9 ? shortcutForKeyEquivalent(QChar('0' + tag), Command | Option) : QKeySequence();
        items.push_back(MenuItem::command(templates[i].name, QStringLiteral("setImpositionModeAction"), shortcut, tag));
    }
    return items;
}

std::vector<MenuItem> mediaBoxTemplateMenuItems(const QList<OVMediaBoxTemplatesMenu::Item> &items)
{
    std::vector<MenuItem> result;
    for (const OVMediaBoxTemplatesMenu::Item &item : items) {
        switch (item.kind) {
        case OVMediaBoxTemplatesMenu::Item::Template:
            result.push_back(MenuItem::command(item.title, QStringLiteral("mediaBoxTemplatesMenuAction"), {}, item.tag));
            break;
        case OVMediaBoxTemplatesMenu::Item::Separator:
            result.push_back(MenuItem::separator());
            break;
        case OVMediaBoxTemplatesMenu::Item::Reset:
            result.push_back(MenuItem::command(item.title, QStringLiteral("resetMediaBoxAction")));
            break;
        }
    }
    return result;
}

std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates,
                                    const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems)
{
    return {fileMenu(), editMenu(), viewMenu(), goMenu(), pagesMenu(mediaBoxItems),
            MenuItem::submenu(tr("&Imposition"), impositionMenuItems(templates)), toolsMenu(), helpMenu()};
}
