/*
 * Runs one floating panel whose tabs show the attributes of the inspected object, with panes made
 * when first brought up. The document accessors ask the host for the front document and move the
 * signal connections to it before they answer, so panes act on the document the user sees. A new
 * inspected object, a document's signals and application notifications all lead to
 * updateAttributes on the active pane. Hidden panes are not refreshed; selecting one brings it up
 * to date, including a change of units it missed.
 */
#include "inspectors/OVInspectorPanelController.h"

#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "foundation/OVUnits.h"
#include "inspectors/OVAppearanceInspectorController.h"
#include "inspectors/OVInspectorHost.h"
#include "inspectors/OVInspectorSummary.h"
#include "inspectors/OVPlacementInspectorController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFAction.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

struct PaneNames {
    const char *segment;
    const char *panelTitle;
};

// Indexed by Pane, so the rows have to stay in the enumerators' order. The macro just marks the
// strings for translation; localized() looks them up when they are used.
const PaneNames paneNames[OVInspectorPanelController::PaneCount] = {
    {QT_TRANSLATE_NOOP("Localizable", "Metrics"), QT_TRANSLATE_NOOP("Localizable", "Metrics Inspector")},
    {QT_TRANSLATE_NOOP("Localizable", "Appearance"), QT_TRANSLATE_NOOP("Localizable", "Appearance Inspector")},
    {QT_TRANSLATE_NOOP("Localizable", "Annotation"),
     QT_TRANSLATE_NOOP("Localizable", "Dynamic Annotations Inspector")},
    {QT_TRANSLATE_NOOP("Localizable", "Boxes"), QT_TRANSLATE_NOOP("Localizable", "Display Boxes Inspector")},
    {QT_TRANSLATE_NOOP("Localizable", "Fonts"), QT_TRANSLATE_NOOP("Localizable", "Fonts Inspector")},
    {QT_TRANSLATE_NOOP("Localizable", "Security"), QT_TRANSLATE_NOOP("Localizable", "Security Inspector")},
};

constexpr int resizeMilliseconds = 250;

} // namespace

OVInspectorPanelController::OVInspectorPanelController(QWidget *parent)
    // One panel for every document window: it floats above all of them,
    // so a click in a document never hides it.
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_selector(new QTabBar(this)),
      m_summaryButton(new QPushButton(this)), m_stack(new QStackedWidget(this)),
      m_resize(new QPropertyAnimation(this, "geometry", this))
{
    setObjectName(QStringLiteral("inspectorPanel"));
    // Clicking its controls leaves the document window in front.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_selector->setObjectName(QStringLiteral("inspectorsSelector"));
    m_selector->setExpanding(true);
    m_summaryButton->setObjectName(QStringLiteral("objectIdentifierButton"));
    m_summaryButton->setFlat(true);
    m_summaryButton->setFocusPolicy(Qt::NoFocus);
    for (int pane = 0; pane < PaneCount; ++pane) {
        m_selector->addTab(localized(paneNames[pane].segment));
        m_pages[pane] = new QWidget;
        auto *layout = new QVBoxLayout(m_pages[pane]);
        layout->setContentsMargins(0, 0, 0, 0);
        m_stack->addWidget(m_pages[pane]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_selector);
    layout->addWidget(m_summaryButton);
    layout->addWidget(m_stack, 1);
    m_resize->setDuration(resizeMilliseconds);
    m_resize->setEasingCurve(QEasingCurve::Linear);

    // The factories have to be in place before selectView(Placement) below, which makes the first
    // pane at once; without one makePane would put in a plain item controller.
    m_factories[Placement] = [](OVInspectorPanelController &panel) {
        return new OVPlacementInspectorController(panel);
    };
    m_factories[Appearance] = [](OVInspectorPanelController &panel) {
        return new OVAppearanceInspectorController(panel);
    };

    NotificationCenter &notifications = NotificationCenter::defaultCenter();
    notifications.addObserver(OVDefaultUnitsChanged, nullptr, this,
                              [this](const Notification &) { resetMetricsFormatters(); });
    // The boxes pane and an inspected page's title name the page shown.
    notifications.addObserver(PDFViewPageChangedNotification, nullptr, this, [this](const Notification &) {
        if (shownPane() == DisplayBoxes || m_inspected.page)
            updateAttributes();
    });
    // The click signal is used because setCurrentIndex in selectView does not emit it, so a
    // selection made in code does not come back here. Qt sends -1 for a click beside the tabs.
    connect(m_selector, &QTabBar::tabBarClicked, this, [this](int pane) {
        if (pane >= 0)
            selectView(pane);
    });
    selectView(Placement);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &OVInspectorPanelController::stepAsideForDialogs);
}

OVInspectorPanelController::~OVInspectorPanelController() = default;

void OVInspectorPanelController::stepAsideForDialogs()
{
    // A dialog the panel itself opened (a colour, a font) keeps it in view.
    QWindow *dialog = QGuiApplication::modalWindow();
    const bool dialogUp = dialog && dialog->transientParent() != windowHandle();
    // The flag records that the panel hid itself, so a panel that was already hidden when the
    // dialog came up is not shown when it closes.
    if (dialogUp && isVisible() && !m_asideForDialog) {
        m_asideForDialog = true;
        // The connection below is queued so that the check runs after the dialog's change of
        // visibility is through, and unique so that one dialog shown twice does not call it twice.
        hide();
        // Its closing need not move the focus; looked at again once it is gone.
        connect(dialog, &QWindow::visibleChanged, this, &OVInspectorPanelController::stepAsideForDialogs,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    } else if (!dialogUp && m_asideForDialog) {
        m_asideForDialog = false;
        show();
    }
}

OVInspectorPanelController &OVInspectorPanelController::sharedInspectorPanel()
{
    // Alive until the process ends: every editing view points at it.
    static auto *shared = new OVInspectorPanelController;
    return *shared;
}

// Takes effect the next time the pane is made. A pane that exists is kept, so a new factory for
// the placement pane, which the constructor makes, does not replace it.
void OVInspectorPanelController::setPaneFactory(Pane pane, PaneFactory factory)
{
    m_factories[pane] = std::move(factory);
}

void OVInspectorPanelController::setInspectedObject(const OVSelectableObject &object)
{
    setInspected(OVInspectedObject::of(object));
}

void OVInspectorPanelController::setInspectedPage(const std::shared_ptr<PDFPage> &page)
{
    setInspected(page ? OVInspectedObject::of(page) : OVInspectedObject());
}

void OVInspectorPanelController::setHost(OVInspectorHost *host)
{
    m_host = host;
    followFrontDocument();
}

// The front document is followed first so that the refreshed pane reads from the right one, and
// the signal goes out last so that its receivers find the panel already showing the new object.
void OVInspectorPanelController::setInspected(const OVInspectedObject &object)
{
    followFrontDocument();
    m_inspected = object;
    updateAttributes();
    emit inspectedObjectChanged();
}

// A page takes the place of a page or of nothing, but a selected drawing object, annotation or
// outline item stays inspected. The refresh is still needed then, as the boxes pane depends on the
// current page.
void OVInspectorPanelController::pagesListSelectionChanged(const std::shared_ptr<PDFPage> &page)
{
    if (m_inspected.isNull() || m_inspected.page)
        setInspectedPage(page);
    else
        updateAttributes();
}

int OVInspectorPanelController::polygonSides() const
{
    // The cast gives null when the pane has not been made yet or its factory made another class;
    // the default number of sides serves then.
    if (auto *appearance = qobject_cast<OVAppearanceInspectorController *>(m_panes[Appearance].data()))
        return appearance->polygonSides();
    return OVAppearanceInspectorController::defaultPolygonSides;
}

DocumentParts *OVInspectorPanelController::currentDocument()
{
    followFrontDocument();
    return m_currentDocument.get();
}

// This accessor and the four after it return the same document as one of its base classes, which
// lets a pane depend on just the part it uses. A null document stays null in the conversion.
DocumentPagesContext *OVInspectorPanelController::currentPages()
{
    return currentDocument();
}

DocumentImposition *OVInspectorPanelController::currentImposition()
{
    return currentDocument();
}

DocumentUndoContext *OVInspectorPanelController::currentUndo()
{
    return currentDocument();
}

DocumentViewLink *OVInspectorPanelController::currentViewLink()
{
    return currentDocument();
}

DocumentNotices *OVInspectorPanelController::currentNotices()
{
    return currentDocument();
}

ObjectCommands *OVInspectorPanelController::currentObjectCommands()
{
    DocumentParts *document = currentDocument();
    return document ? &document->objectCommands() : nullptr;
}

BoxCommands *OVInspectorPanelController::currentBoxCommands()
{
    DocumentParts *document = currentDocument();
    return document ? &document->boxCommands() : nullptr;
}

ViewState *OVInspectorPanelController::currentViewState()
{
    DocumentParts *document = currentDocument();
    return document ? &document->viewState() : nullptr;
}

// With no document window in front the last document stays the current one, so the panel keeps
// working on it; documentWindowWillClose is what lets go of it.
void OVInspectorPanelController::followFrontDocument()
{
    if (DocumentParts *front = m_host ? m_host->frontDocument() : nullptr)
        follow(front);
}

void OVInspectorPanelController::documentWindowWillClose(DocumentParts *document)
{
    // Clearing comes first because setInspected asks the host for the front document, which may
    // still be the closing one. Dropped before that, the document could be followed again.
    setInspected({});
    if (document && m_currentDocument.get() == document)
        follow(nullptr);
}

void OVInspectorPanelController::follow(DocumentParts *document)
{
    // Following the same document again must stop here, as the accessors come through on each call
    // and would otherwise renew the connections every time.
    if (document == m_currentDocument.get())
        return;
    for (const QMetaObject::Connection &connection : std::exchange(m_documentConnections, {}))
        disconnect(connection);
    m_currentDocument = DocumentPartsPointer(document);
    if (!document)
        return;
    // Qt runs slots in the order they were connected, so the panel refreshes its own pane before
    // it passes the object change on to its listeners.
    m_documentConnections = {
        connect(&document->documentSignals(), &DocumentSignals::objectAttributesChanged, this,
                &OVInspectorPanelController::objectAttributesChanged),
        connect(&document->documentSignals(), &DocumentSignals::objectAttributesChanged, this,
                &OVInspectorPanelController::currentDocumentObjectChanged),
        connect(&document->documentSignals(), &DocumentSignals::masterEncryptionChanged, this,
                &OVInspectorPanelController::currentDocumentEncryptionChanged),
    };
}

std::shared_ptr<PDFPage> OVInspectorPanelController::currentPage()
{
    DocumentParts *document = currentDocument();
    return document && m_host ? m_host->currentPage(*document) : nullptr;
}

int OVInspectorPanelController::shownPane() const
{
    return m_stack->currentIndex();
}

OVInspectorPanelItemController *OVInspectorPanelController::makePane(Pane pane)
{
    OVInspectorPanelItemController *made =
        m_factories[pane] ? m_factories[pane](*this) : new OVInspectorPanelItemController(*this);
    // Adding the pane to the layout makes the page widget its parent and so its owner.
    m_pages[pane]->layout()->addWidget(made);
    return made;
}

// The stack has not switched yet when the annotation pane is looked at, so shownPane() is the pane
// being left. Going from Annotation to Metrics keeps it; going back finds Metrics shown, deletes
// it and lets adjustWindowFrame make a new one. An index out of range changes no pane and just
// refreshes the attributes.
void OVInspectorPanelController::selectView(int pane)
{
    if (pane >= 0 && pane < PaneCount) {
        m_selector->setCurrentIndex(pane);
        // The annotation pane is made anew each time it is brought to the
        // front, and kept while it stays there.
        if (shownPane() != Annotation && m_panes[Annotation])
            delete m_panes[Annotation].data();
    }
    adjustWindowFrame(pane);
}

void OVInspectorPanelController::adjustWindowFrame(int pane)
{
    if (pane >= 0 && pane < PaneCount) {
        setWindowTitle(localized(paneNames[pane].panelTitle));
        if (!m_panes[pane])
            m_panes[pane] = makePane(Pane(pane));
        m_stack->setCurrentIndex(pane);
        // The panel is as tall as the pane shown: the others, taller or not,
        // take no room.
        for (int each = 0; each < PaneCount; ++each)
            m_pages[each]->setSizePolicy(QSizePolicy::Preferred,
                                         each == pane ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        // Applies the new size policies now, so that the panel is not measured below with those of
        // the pane before.
        layout()->activate();
        m_activeController = m_panes[pane];
        // The exchange reads and clears the flag in one step, so units changed while the pane was
        // hidden are caught up with once.
        if (std::exchange(m_missedUnitChange[size_t(pane)], false))
            m_activeController->resetMetricsFormatters();
        // The annotation pane sizes the panel itself as it picks its part.
        if (pane != Annotation)
            fitActivePane();
    }
    updateAttributes();
}

void OVInspectorPanelController::fitActivePane()
{
    if (!m_activeController)
        return;
    const QMargins margins = layout()->contentsMargins();
    // Three stacked widgets have two gaps between them, and a negative spacing counts as none.
    // With a selector of 30, a button of 24, a spacing of 6 and margins of 8 the chrome is 30 + 24
    // + 12 + 16 = 82, so a pane of 300 makes the panel 382 tall.
    const int chrome = m_selector->sizeHint().height() + m_summaryButton->sizeHint().height()
        + std::max(0, layout()->spacing()) * 2 + margins.top() + margins.bottom();
    resizeTo(chrome + m_activeController->preferredHeight());
}

// The start is the geometry at the moment of the call, so a resize that interrupts another goes on
// from where that one had got to. A hidden panel takes its frame at once, without animation.
void OVInspectorPanelController::resizeTo(int height)
{
    const QRect from = geometry();
    // Before it first shows, the panel takes the width its panes ask for.
    const int width = isVisible() ? from.width() : sizeHint().width();
    m_targetFrame = QRect(from.x(), from.y(), width, height);
    m_resize->stop();
    if (!isVisible()) {
        setGeometry(m_targetFrame);
        return;
    }
    m_resize->setStartValue(from);
    m_resize->setEndValue(m_targetFrame);
    m_resize->start();
}

void OVInspectorPanelController::updateAttributes()
{
    OVInspectorSummary summary;
    summary.pane = shownPane();
    if (summary.pane == DisplayBoxes) {
        const std::shared_ptr<PDFPage> page = currentPage();
        const PDFDocument *pages = page ? page->document() : nullptr;
        // Page indexes start at 0 and the title counts from 1, so the first page gives 1 and 0 is
        // left to mean that there is no page.
        summary.currentPageNumber = pages ? pages->indexForPage(page.get()) + 1 : 0;
        DocumentParts *document = currentDocument();
        summary.imposed = document && document->impositionMode() != 0;
    }
    m_summaryButton->setText(summary.titleFor(m_inspected));
    if (m_activeController)
        m_activeController->updateAttributes();
}

void OVInspectorPanelController::resetMetricsFormatters()
{
    // Hidden panes are marked for adjustWindowFrame to reset when they are next shown. A pane not
    // yet made has nothing to reset and gets no mark, nor does the active one, which is reset
    // right below.
    for (size_t pane = 0; pane < m_panes.size(); ++pane)
        m_missedUnitChange[pane] = m_panes[pane] && m_panes[pane] != m_activeController;
    if (m_activeController)
        m_activeController->resetMetricsFormatters();
}

void OVInspectorPanelController::objectAttributesChanged(const QVariant &object)
{
    // A changed action refreshes the pane whatever is inspected, because isNamedBy does not
    // recognise actions and could not tell whose it is. The second test rules out a variant that
    // holds a null action.
    const bool isAction = object.canConvert<std::shared_ptr<PDFAction>>() && object.value<std::shared_ptr<PDFAction>>();
    if ((isAction || m_inspected.isNamedBy(object)) && m_activeController)
        m_activeController->updateAttributes();
}

#include "moc_OVInspectorPanelController.cpp"
