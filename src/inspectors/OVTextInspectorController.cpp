/*
 * Lists the fonts of the selected text, read by a worker that lives only while this pane is the
 * active one. Showing the pane, a changed selection or a call from the panel leads to
 * updateAttributes(), which keeps the present reading, starts a new one or empties the list.
 * Results come back through deliver() to setFontList(). Hiding the pane stops the worker and
 * forgets the selection, so the next showing reads afresh.
 */
#include "inspectors/OVTextInspectorController.h"

#include "document/DocumentNotices.h"
#include "document/DocumentSignals.h"
#include "document/ViewState.h"
#include "inspectors/OVInspectorPanelController.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionFontsWorker.h"

#include <QHeaderView>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

OVTextInspectorController::OVTextInspectorController(OVInspectorPanelController &mainController, QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent)
    , m_fontListView(new QTableWidget(0, 2))
    , m_busySpinner(new QProgressBar)
{
    m_fontListView->setObjectName(QStringLiteral("fontListView"));
    m_fontListView->setHorizontalHeaderLabels({localized("Font"), localized("Size")});
    m_fontListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fontListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fontListView->verticalHeader()->hide();
    m_fontListView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_fontListView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // An empty range makes the bar a busy indicator without a percentage, as the length of a
    // reading is not known.
    m_busySpinner->setRange(0, 0);
    m_busySpinner->setTextVisible(false);
    m_busySpinner->setMaximumHeight(8);
    m_busySpinner->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontListView);
    layout->addWidget(m_busySpinner);
}

// Defined here because the header only declares PDFSelectionFontsWorker, and the unique_ptr needs
// the whole type to delete it.
OVTextInspectorController::~OVTextInspectorController() = default;

bool OVTextInspectorController::isShownPane() const
{
    return mainController().activeController() == this;
}

bool OVTextInspectorController::isReading() const
{
    return m_worker && m_worker->isRunning();
}

void OVTextInspectorController::updateAttributes()
{
    DocumentNotices *notices = mainController().currentNotices();
    // Done before the test for the shown pane, so that a hidden pane too lets go of the former
    // document's signals.
    followSignalsOf(notices ? &notices->documentSignals() : nullptr);
    if (!isShownPane()) {
        stopReading();
        setFontList({});
        return;
    }
    const ViewState *viewState = mainController().currentViewState();
    const std::shared_ptr<PDFSelection> selection = viewState ? viewState->currentSelection() : nullptr;
    // The same selection object means its fonts are being read or already listed. A null selection
    // must go on, since startReading() is what empties the list for it.
    if (selection && selection == m_readSelection)
        return;
    startReading(selection);
}

void OVTextInspectorController::currentSelectionChanged()
{
    // The selection may have changed in place.
    m_readSelection = nullptr;
    // With the remembered selection forgotten, the identity test in updateAttributes() cannot
    // match, so the same object is read again.
    updateAttributes();
}

void OVTextInspectorController::followSignalsOf(DocumentSignals *documentSignals)
{
    // The QPointer turns null when the followed object is destroyed, so a new one at the same
    // address is still connected.
    if (documentSignals == m_followedSignals)
        return;
    // Without this, selections in the former document would go on triggering readings here.
    disconnect(m_selectionConnection);
    m_followedSignals = documentSignals;
    if (documentSignals)
        m_selectionConnection = connect(documentSignals, &DocumentSignals::currentSelectionChanged, this,
                                        &OVTextInspectorController::currentSelectionChanged);
}

void OVTextInspectorController::startReading(const std::shared_ptr<PDFSelection> &selection)
{
    // Comes first because it clears m_readSelection, which is set again below only for a selection
    // with content.
    stopReading();
    if (!selection || selection->isEmpty()) {
        setFontList({});
        return;
    }
    m_readSelection = selection;
    // The callback carries its own number: once reading 2 has begun, a list from reading 1 no
    // longer matches and is dropped in deliver().
    const unsigned generation = ++m_generation;
    m_worker = std::make_unique<PDFSelectionFontsWorker>(
        *selection, [this, generation](const QList<PDFTextFont> &fonts) { deliver(generation, fonts); });
    m_worker->start();
    m_busySpinner->show();
}

void OVTextInspectorController::stopReading()
{
    // A reading stopped delivers nothing more, even what it had queued.
    m_worker.reset();
    m_readSelection = nullptr;
    m_busySpinner->hide();
}

void OVTextInspectorController::deliver(unsigned generation, const QList<PDFTextFont> &fonts)
{
    if (generation != m_generation)
        return;
    setFontList(fonts);
    // A reading may deliver several growing lists, so the spinner goes only when the worker has
    // finished.
    if (!isReading())
        m_busySpinner->hide();
    emit fontListDelivered();
}

void OVTextInspectorController::setFontList(const QList<PDFTextFont> &fonts)
{
    // An equal list leaves the table untouched, which spares its rows being rebuilt and the user's
    // row selection with them.
    if (fonts == m_fontList)
        return;
    m_fontList = fonts;
    m_fontListView->setRowCount(int(fonts.size()));
    for (int row = 0; row < fonts.size(); ++row) {
        const PDFTextFont &font = fonts[row];
        // The table owns its items and deletes the one it replaces, so rows can be refilled
        // without clearing them first.
        m_fontListView->setItem(row, 0, new QTableWidgetItem(font.name));
        m_fontListView->setItem(row, 1, new QTableWidgetItem(QLocale().toString(font.size, 'g', 4)));
    }
}

void OVTextInspectorController::showEvent(QShowEvent *event)
{
    OVInspectorPanelItemController::showEvent(event);
    updateAttributes();
}

void OVTextInspectorController::hideEvent(QHideEvent *event)
{
    OVInspectorPanelItemController::hideEvent(event);
    // Stopped before the list is emptied, so that no late delivery fills it again.
    stopReading();
    setFontList({});
}

#include "moc_OVTextInspectorController.cpp"
