// The editing view's context menu, and the marks it draws around the
// selected links and text fields.

#include "OVPDFView.h"

#include "document/DocumentImposition.h"
#include "document/ObjectCommands.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

using Command = OVContextMenuEntry::Command;

namespace {

// Entries are tried in a fixed order: separator, then submenu, then command. A title with an empty
// submenu list therefore becomes an ordinary action. The function calls itself for each submenu,
// so nesting can go to any depth.
void addEntries(QMenu &menu, const QList<OVContextMenuEntry> &entries, const std::function<void(Command)> &perform)
{
    for (const OVContextMenuEntry &entry : entries) {
        if (entry.command == Command::Separator) {
            menu.addSeparator();
        } else if (!entry.submenu.isEmpty()) {
            addEntries(*menu.addMenu(entry.title), entry.submenu, perform);
        } else {
            // Both perform and the command are captured by value. The action fires after this call
            // has returned, when the temporary entry list no longer exists, so a reference to
            // entry would dangle.
            QAction *action = menu.addAction(entry.title, [perform, command = entry.command] { perform(command); });
            action->setEnabled(entry.enabled);
            // Qt ignores setChecked on an action that is not checkable, so this comes first.
            // Unchecked entries stay plain actions with no check box.
            action->setCheckable(entry.checked);
            action->setChecked(entry.checked);
        }
    }
}

// shared_from_this needs a page already held by a shared_ptr, otherwise it throws. An annotation
// on no page gives null.
std::shared_ptr<PDFPage> sharedPageOf(const PDFAnnotation &annotation)
{
    return annotation.page() ? annotation.page()->shared_from_this() : nullptr;
}

} // namespace

double OVPDFView::willChangeScaleFactor(double scale) const
{
    // A request of 0.01 becomes 0.05 and one of 250 becomes 100, while values between the limits
    // pass unchanged.
    return std::clamp(scale, 0.05, 100.0);
}

QList<OVContextMenuEntry> OVPDFView::contextMenuEntries() const
{
    OVContextMenuState state;
    state.viewMode = m_viewMode;
    // Zero stands for no imposition, and canDuplicate below depends on it.
    state.impositionMode = imposition() ? imposition()->impositionMode() : 0;
    state.hasPageToSplit = bool(m_pageToSplit);
    state.hasSelectedObjects = !m_selection.isEmpty();
    // As the Edit menu: objects leave the page only from a master that
    // allows copying, and browsing copies the selected text.
    const bool allowsCopying = document() && document()->allowsCopying();
    const bool takesObjects = allowsCopying && m_viewMode != Browse && m_viewMode != Area && !m_selection.isEmpty();
    state.canCut = takesObjects;
    // Browsing asks canCopy() instead of looking at selected objects. With a shape selected and
    // copying allowed, page splitting mode offers cut and delete but not copy.
    state.canCopy = m_viewMode == Browse ? canCopy() : takesObjects && m_viewMode != PageSplitting;
    state.canDuplicate = takesObjects && state.impositionMode == 0;
    state.canDelete = takesObjects;
    state.canZoomIn = canZoomIn();
    state.canZoomOut = canZoomOut();
    state.displayMode = int(displayMode());
    state.canPrint = bool(m_print);
    return OVContextMenuModel::entries(state);
}

void OVPDFView::contextMenuEvent(QContextMenuEvent *event)
{
    // Where the menu opens is where the form marks and the split line go.
    m_contextPoint = event->pos();
    // Stored before the menu runs, because exec carries out the chosen command before it returns.
    // printThisPage() and contextGesture() read these two members and cope with a null page.
    m_contextPage = pageForPoint(m_contextPoint, false);
    QMenu menu(this);
    addEntries(menu, contextMenuEntries(), [this](Command command) { performContextCommand(command); });
    menu.exec(event->globalPos());
}

void OVPDFView::performContextCommand(Command command)
{
    switch (command) {
    case Command::MarkWithCheck: checkWithCheck(); break;
    case Command::MarkWithCross: checkWithCrossMark(); break;
    case Command::SplitHorizontally: splitPagesHorizontal(); break;
    case Command::SplitVertically: splitPagesVertical(); break;
    case Command::SplitThisPage: doSplitPages(); break;
    case Command::SplitSelectedPages: doSplitSelectedPages(); break;
    case Command::ReverseAnnotationSequence:
        if (OVPDFPage *page = orvelPage(currentPage()))
            page->reverseAnnotationLayering();
        break;
    case Command::Underline: markSelectedAnnotations(Marking::Underline); break;
    case Command::FrameBottomRight: markSelectedAnnotations(Marking::BottomRight); break;
    case Command::FrameBox: markSelectedAnnotations(Marking::Box); break;
    case Command::Cut: cut(); break;
    case Command::Copy: copy(); break;
    case Command::Duplicate: duplicate(); break;
    case Command::Delete: deleteSelected(); break;
    case Command::ZoomIn: zoomIn(); break;
    case Command::ZoomOut: zoomOut(); break;
    case Command::ActualSize: setScaleFactor(1); break;
    case Command::SinglePage: setDisplayMode(kPDFDisplaySinglePage); break;
    case Command::SinglePageContinuous: setDisplayMode(kPDFDisplaySinglePageContinuous); break;
    case Command::TwoPages: setDisplayMode(kPDFDisplayTwoUp); break;
    case Command::TwoPagesContinuous: setDisplayMode(kPDFDisplayTwoUpContinuous); break;
    case Command::PrintThisPage: printThisPage(); break;
    // These two do nothing when performed. addEntries() gives a separator no action at all.
    case Command::FrameSelectedAnnotations:
    case Command::Separator: break;
    }
}

void OVPDFView::printThisPage()
{
    if (!m_print)
        return;
    const int index = m_contextPage && document() ? document()->indexForPage(m_contextPage.get()) : -1;
    // The document counts pages from 0 and the print callback from 1, so index 0 is passed as 1.
    // With no page under the menu, or one the document does not know, it gets nullopt.
    m_print(index >= 0 ? std::optional<int>(index + 1) : std::nullopt);
}

void OVPDFView::markSelectedAnnotations(Marking marking)
{
    if (!objectCommands())
        return;
    const QList<OVSelectableObject> selection = selectedObjects();
    // Counts the whole selection, including objects the loop skips for being neither links nor
    // text fields.
    const bool multiple = selection.size() > 1;
    asOneStep([&] {
        for (const OVSelectableObject &object : selection) {
            const bool link = dynamic_cast<PDFAnnotationLink *>(object.annotation.get());
            if (!link && !dynamic_cast<PDFAnnotationTextWidget *>(object.annotation.get()))
                continue;
            auto page = std::dynamic_pointer_cast<OVPDFPage>(sharedPageOf(*object.annotation));
            if (!page)
                continue;
            // Page space has y growing upwards, so r.y() is the lower edge and r.bottom() the
            // upper one. For bounds at (100, 200) sized 50 by 20, Underline runs from (100, 199)
            // to (150, 199), BottomRight goes through (100, 199), (152, 199) and (152, 218), and
            // Box starts at (98, 198) and measures 54 by 24.
            const QRectF r = object.annotation->bounds();
            std::shared_ptr<OVShape> shape;
            switch (marking) {
            case Marking::Underline:
                shape = std::make_shared<OVLine>(page.get(), OVLine::boundsForPoints({r.x(), r.y() - 1},
                                                                                      {r.right(), r.y() - 1}));
                break;
            case Marking::BottomRight: {
                auto polyLine = std::make_shared<OVPolyLine>(page.get(), QPointF(r.x(), r.y() - 1));
                polyLine->addPoint({r.right() + 2, r.y() - 1});
                polyLine->addPoint({r.right() + 2, r.bottom() - 2});
                shape = polyLine;
                break;
            }
            case Marking::Box: shape = std::make_shared<OVRectangle>(page.get(), r.adjusted(-2, -2, 2, 2)); break;
            }
            // Marks on text fields keep the stroke colour their shape was created with.
            if (link)
                shape->setStrokeColor(Qt::blue);
            objectCommands()->undoableAddShapeToPageMultiple(shape, page, multiple);
        }
    });
    viewport()->update();
}
