/*
 * Ties together a master PDF, its settings, watermarks and undo manager, and passes itself as the
 * context that the command objects, the pages collection and the view state work through. The
 * master, and each watermark it takes on, point back to the document, so those links are set and
 * cut whenever either is exchanged and when the document goes. Setters of flags and sheet size
 * register themselves with the old value, whereas watermarks and the master are exchanged without
 * an undo entry. Changes are told to the outside through one signals object.
 */
#include "document/PDFOrvelDocument.h"

#include "document/BoxCommands.h"
#include "document/ConsoleDocumentPrompt.h"
#include "imposition/OVImposingPDFDocument.h"
#include "document/OVPagesCollection.h"
#include "document/ObjectCommands.h"
#include "document/OutlineCommands.h"
#include "document/PageCommands.h"
#include "document/PDFOrvelDocumentDefaults.h"
#include "document/ViewState.h"
#include "model/pages/OVOutputFragment.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarks.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVGridSettings.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageBorderSettings.h"
#include "model/pages/OVPageLabelSettings.h"
#include "model/pages/OVPrinterMarksSettings.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Uuid.h"
#include "platform/pdf/PDFOutline.h"

#include <QFileInfo>
#include <QLocale>
#include <QPageSize>

namespace {

// The paper a new document prints on until its print settings say otherwise.
QSizeF defaultPaperSize()
{
    // Only the US system gives Letter, 612 by 792 points; the others, the imperial UK one
    // included, give A4, 595 by 842.
    const QPageSize::PageSizeId id =
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    return QPageSize(id).size(QPageSize::Point);
}

} // namespace

PDFOrvelDocument::PDFOrvelDocument(const UserDefaults &defaults, OVImposer *imposer, QObject *parent)
    : QObject(parent), m_sessionID(uuidString()), m_master(std::make_unique<OVPDFDocument>()),
      m_settings(documentSettingsFromDefaults(defaults)), m_paperSize(defaultPaperSize()), m_imposer(imposer),
      m_pages(std::make_unique<OVPagesCollection>(*this)),
      m_outlineCommands(std::make_unique<OutlineCommands>(*this, *this, *this)),
      m_boxCommands(std::make_unique<BoxCommands>(*this, *this, *this, *this)),
      m_objectCommands(std::make_unique<ObjectCommands>(*this, *this, *this, *this)),
      m_pageCommands(std::make_unique<PageCommands>(*this, *this, *this, *this)),
      m_viewState(std::make_unique<ViewState>(m_signals, *this))
{
    m_master->setDelegate(this);
    m_frontPrintOffset = QPointF(defaults.floatForKey(OVDefaultsKeys::FrontHorizPrintOffset),
                                 defaults.floatForKey(OVDefaultsKeys::FrontVertPrintOffset));
    m_backPrintOffset = QPointF(defaults.floatForKey(OVDefaultsKeys::BackHorizPrintOffset),
                                defaults.floatForKey(OVDefaultsKeys::BackVertPrintOffset));
    setImpositionMode(int(defaults.integerForKey(OVDefaultsKeys::ImpositionMode)));
    // Connected last, so an undo group closed while the constructor sets the imposition mode is
    // not counted as an edit.
    connect(&m_undoManager, &UndoManager::didCloseUndoGroup, this, [this] { updateChangeCount(ChangeKind::Done); });
    connect(&m_undoManager, &UndoManager::didUndo, this, [this] { updateChangeCount(ChangeKind::Undone); });
    connect(&m_undoManager, &UndoManager::didRedo, this, [this] { updateChangeCount(ChangeKind::Redone); });
}

PDFOrvelDocument::~PDFOrvelDocument()
{
    // Sent first, while the master, the commands and the watermarks all still exist, so that
    // receivers can use the document one last time.
    emit m_signals.documentWillClose();
    // Work that holds the document without following its signals must not be
    // handed it while its members go.
    letGoOfHolders();
    // Pages outliving the master must not reach back into a document gone,
    // nor watermarks a script still holds.
    m_master->setDelegate(nullptr);
    for (const auto &watermark : m_watermarks)
        watermark->setOwner(nullptr);
}

void PDFOrvelDocument::setMasterPDFDocument(std::unique_ptr<OVPDFDocument> master)
{
    // Sheets imposed from the old master must not outlive it.
    if (m_impositionMode != 0 || m_imposed)
        setImpositionMode(0);
    // Cut before the assignment below destroys the old master, so that it cannot call back into
    // the document on its way out.
    m_master->setDelegate(nullptr);
    m_master = std::move(master);
    // The new master must not be null: it is used here at once, and elsewhere without a check.
    m_master->setDelegate(this);
}

QString PDFOrvelDocument::displayName(const QString &fileName, bool applicationIsOpeningFile) const
{
    // Only the last suffix is dropped: "plan.v2.pdf" becomes "plan.v2", or "plan.v2 (Unsaved)"
    // while the application opens it and the flag below is not set.
    const QString name = QFileInfo(fileName).completeBaseName();
    if (runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile) || !applicationIsOpeningFile)
        return name;
    return name + tr(" (Unsaved)");
}

void PDFOrvelDocument::setPrompt(DocumentPrompt *prompt)
{
    // The prompt is not owned. It must outlive its use here or be replaced; null goes back to the
    // document's own console prompt.
    m_prompt = prompt;
}

DocumentPrompt &PDFOrvelDocument::prompt()
{
    if (m_prompt)
        return *m_prompt;
    // Made on first need and then kept, so a document that is given a prompt before it has to ask
    // never creates one.
    if (!m_ownPrompt)
        m_ownPrompt = std::make_unique<ConsoleDocumentPrompt>();
    return *m_ownPrompt;
}

void PDFOrvelDocument::showAlertMessage(const QString &text)
{
    prompt().showMessage(text);
}

void PDFOrvelDocument::setLastUsedDrawingAttributes(OVLastUsedDrawingAttributes *attributes)
{
    // Null selects the document's own attributes, so the pointer is never null after this call.
    // Attributes passed in stay the caller's.
    m_lastUsed = attributes ? attributes : &m_ownLastUsed;
}

void PDFOrvelDocument::setFlag(OVPersistentFlag field, unsigned value)
{
    // This one flag is stored without an undo entry. For the others the inverse comes back through
    // setFlag, which registers the redo in turn.
    if (field != OVPersistentFlag::BasesMarksOnSlotBounds) {
        const unsigned old = flag(field);
        m_undoManager.registerUndo(static_cast<QObject *>(this), [this, field, old] { setFlag(field, old); });
    }
    storeFlag(field, value);
}

void PDFOrvelDocument::storeFlag(OVPersistentFlag field, unsigned value)
{
    m_settings.flags.setValue(field, value);
    // Comes after the value is stored, so that the layouts are refreshed with the new one. Code
    // calling storeFlag directly gets this refresh too, but no undo entry.
    if (field == OVPersistentFlag::SheetOrientation || field == OVPersistentFlag::ShowDisplayBoxes)
        refreshLayouts();
}

QSizeF PDFOrvelDocument::sheetSize() const
{
    return m_settings.flags.isSet(OVPersistentFlag::SheetSizeFixed) ? m_settings.sheetSize : m_paperSize;
}

void PDFOrvelDocument::setSheetSize(const QSizeF &size)
{
    // Takes the stored size and not sheetSize(), which answers with the paper size while the size
    // is not fixed. With 400 by 600 stored and A4 paper, undo must bring back 400 by 600, not 595
    // by 842.
    const QSizeF old = m_settings.sheetSize;
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, old] { setSheetSize(old); });
    m_settings.sheetSize = size;
}

bool PDFOrvelDocument::renderTargetIsExternal() const
{
    return m_runtimeFlags.isSet(OVRuntimeFlag::RenderTargetIsExternal);
}

OVGridSettings PDFOrvelDocument::gridSettings() const
{
    return m_settings.grid();
}

OVPageBorderSettings PDFOrvelDocument::pageBorderSettings() const
{
    return m_settings.pageBorder();
}

OVPageLabelSettings PDFOrvelDocument::pageLabelSettings() const
{
    return m_settings.pageLabel();
}

OVPrinterMarksSettings PDFOrvelDocument::printerMarksSettings() const
{
    return m_settings.printerMarks();
}

std::optional<OVPageBorderSettings> PDFOrvelDocument::imposedPageFrame() const
{
    // No frame unless sheets are imposed and their template asks for one. A template without a
    // frame colour gets black.
    if (!m_imposed || !m_imposed->impositionTemplate().flag(OVImpositionFlag::framesPages))
        return std::nullopt;
    const OVImpositionTemplate &imposition = m_imposed->impositionTemplate();
    return OVPageBorderSettings{true, imposition.pageFrameColor.value_or(QColor(Qt::black)),
                                imposition.settings.pageFrameThickness};
}

int PDFOrvelDocument::arrangedIndexOfPage(const OVPDFPage &page) const
{
    // A page of another document, such as an imposed sheet, has no place in the master and gives
    // -1. The page's own not-found value is turned into -1 below, so callers have one value to
    // test.
    if (page.document() != m_master.get())
        return -1;
    const int index = page.rawIndexInDocument();
    return index == OVNotFound ? -1 : index;
}

PDFDisplayBox PDFOrvelDocument::editingViewDisplayBox() const
{
    return m_imposed ? PDFDisplayBox::Media : displayBox();
}

std::vector<OVOutputFragment> PDFOrvelDocument::watermarkOutputFragmentsInRect(const QRectF &rect, int pageIndex,
                                                                         int totalPages, OVWatermarkDrawOrder order)
{
    return OVWatermarks::outputFragmentsInRect(m_watermarks, rect, pageIndex, totalPages, order);
}

void PDFOrvelDocument::setWatermarks(std::vector<std::shared_ptr<OVWatermark>> watermarks)
{
    // The old watermarks are let go before the new ones are taken on. In the reverse order, a
    // watermark in both lists would end up without an owner.
    for (const auto &watermark : m_watermarks)
        watermark->setOwner(nullptr);
    m_watermarks = std::move(watermarks);
    for (const auto &watermark : m_watermarks)
        watermark->setOwner(this);
}

void PDFOrvelDocument::addWatermark(const std::shared_ptr<OVWatermark> &watermark)
{
    watermark->setOwner(this);
    m_watermarks.push_back(watermark);
}

void PDFOrvelDocument::removeWatermark(const std::shared_ptr<OVWatermark> &watermark)
{
    // Matches by pointer and drops every entry for this watermark, as addWatermark does not check
    // for duplicates. The others keep their order. If none matches, its owner is left alone, since
    // it may belong to another document.
    const auto removed = std::remove(m_watermarks.begin(), m_watermarks.end(), watermark);
    if (removed == m_watermarks.end())
        return;
    m_watermarks.erase(removed, m_watermarks.end());
    watermark->setOwner(nullptr);
}

QString PDFOrvelDocument::documentTitle() const
{
    // A missing attribute gives an empty string, here and in the two methods below.
    return m_master->documentAttributes().value(PDFDocumentTitleAttribute).toString();
}

QString PDFOrvelDocument::documentAuthor() const
{
    return m_master->documentAttributes().value(PDFDocumentAuthorAttribute).toString();
}

QString PDFOrvelDocument::documentSubject() const
{
    return m_master->documentAttributes().value(PDFDocumentSubjectAttribute).toString();
}

int PDFOrvelDocument::masterPageCount() const
{
    return m_master->pageCount();
}

void PDFOrvelDocument::showWatermarkAlert(const QString &title, const QString &message)
{
    // Queued, so the message appears from the event loop after the caller has returned, not in the
    // middle of drawing. The prompt is looked up only then, and the call is dropped if the
    // document is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, text = title + QStringLiteral("\n\n") + message] { prompt().showMessage(text); },
        Qt::QueuedConnection);
}

void PDFOrvelDocument::drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                                            OVWatermarkDrawOrder order)
{
    OVWatermarks::drawInRect(m_watermarks, painter, rect, pageIndex, totalPages, order);
}

float PDFOrvelDocument::editingViewScaleFactor() const
{
    return m_viewState->editingViewScaleFactor();
}

bool PDFOrvelDocument::namesSteps() const
{
    // Commands replayed by undo or redo run the same code as the first time; this keeps them from
    // naming the step again.
    return !m_undoManager.isUndoing() && !m_undoManager.isRedoing();
}

void PDFOrvelDocument::nameStep(const QString &name)
{
    if (namesSteps())
        m_undoManager.setActionName(name);
}

void PDFOrvelDocument::postObjectAttributesChangedNotification(const QVariant &object)
{
    // The request to inspect goes first, so a directly connected inspector has already turned to
    // the object when its change is told.
    emit m_signals.objectShouldBeInspected(object);
    emit m_signals.objectAttributesChanged(object);
}

void PDFOrvelDocument::announceOutlineChange(const std::shared_ptr<PDFOutline> &item)
{
    // The first signal carries a bare pointer, which does not keep the item alive; the second
    // carries the shared one. Unlike the method above, this does not ask for the item to be
    // inspected.
    emit m_signals.outlineItemChanged(item.get());
    emit m_signals.objectAttributesChanged(QVariant::fromValue(item));
}

#include "moc_PDFOrvelDocument.cpp"
