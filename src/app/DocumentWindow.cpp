#include "DocumentWindow.h"

#include "DocumentPDFView.h"
#include "UserDefaultsDocumentServices.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

DocumentWindow::DocumentWindow(std::unique_ptr<PDFDocument> document, const QString &filePath, QWidget *parent)
    : QMainWindow(parent), m_document(std::move(document)), m_filePath(filePath), m_view(new DocumentPDFView),
      m_thumbnails(new PDFThumbnailView), m_status(new QLabel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_services = std::make_unique<UserDefaultsDocumentServices>(m_view);
    if (auto *orvelDocument = qobject_cast<OVPDFDocument *>(m_document.get()))
        orvelDocument->setDelegate(m_services.get());
    setWindowFilePath(filePath);
    const QString name = filePath.isEmpty() ? tr("Untitled") : QFileInfo(filePath).fileName();
    setWindowTitle(name + QStringLiteral(" — ") + QApplication::applicationDisplayName());

    m_thumbnails->setPDFView(m_view);
    auto *splitter = new QSplitter;
    splitter->addWidget(m_thumbnails);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 900});
    setCentralWidget(splitter);
    statusBar()->addWidget(m_status);

    makeActions();
    makeMenus();
    const QToolBar *toolBar = makeToolBar();
    for (auto signal : {&PDFView::pageChanged, &PDFView::scaleChanged, &PDFView::displayModeChanged,
                        &PDFView::documentChanged, &PDFView::selectionChanged})
        connect(m_view, signal, this, &DocumentWindow::updateState);
    m_view->setDocument(m_document.get());
    m_view->setFocus();
    // Wide enough for every toolbar button in the fonts of this desktop, as
    // far as the screen allows.
    const QSize wanted(std::max(1100, toolBar->sizeHint().width() + 24), 860);
    resize(wanted.boundedTo(screen()->availableSize()));
    updateState();
}

DocumentWindow::~DocumentWindow()
{
    // The views hold the document without owning it.
    m_thumbnails->setPDFView(nullptr);
    m_view->setDocument(nullptr);
}

void DocumentWindow::makeActions()
{
    auto action = [this](const QString &text, auto slot, const QKeySequence &shortcut = {}) {
        QAction *a = new QAction(text, this);
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, slot);
        connect(a, &QAction::triggered, this, &DocumentWindow::updateState);
        return a;
    };
    m_open = action(tr("&Open…"), &DocumentWindow::openRequested, QKeySequence::Open);
    m_close = action(tr("&Close"), &QWidget::close, QKeySequence::Close);
    m_copy = action(tr("&Copy"), [this] { m_view->copy(); }, QKeySequence::Copy);
    m_selectAll = action(tr("Select &All"), [this] { m_view->selectAll(); }, QKeySequence::SelectAll);
    m_first = action(tr("First Page"), [this] { m_view->goToFirstPage(); }, Qt::Key_Home);
    m_previous = action(tr("Previous Page"), [this] { m_view->goToPreviousPage(); }, Qt::Key_PageUp | Qt::ALT);
    m_next = action(tr("Next Page"), [this] { m_view->goToNextPage(); }, Qt::Key_PageDown | Qt::ALT);
    m_last = action(tr("Last Page"), [this] { m_view->goToLastPage(); }, Qt::Key_End);
    m_back = action(tr("Back"), [this] { m_view->goBack(); }, QKeySequence::Back);
    m_forward = action(tr("Forward"), [this] { m_view->goForward(); }, QKeySequence::Forward);
    m_zoomIn = action(tr("Zoom In"), [this] { m_view->zoomIn(); }, QKeySequence::ZoomIn);
    m_zoomOut = action(tr("Zoom Out"), [this] { m_view->zoomOut(); }, QKeySequence::ZoomOut);
    m_actualSize = action(tr("Actual Size"), [this] { m_view->setScaleFactor(1.0); }, Qt::CTRL | Qt::Key_0);
    m_fitWidth = action(tr("Zoom to Width"), [this] { m_view->setAutoScales(true); });

    m_modes = new QActionGroup(this);
    const QList<std::pair<QString, PDFDisplayMode>> modes = {
        {tr("Single Page"), kPDFDisplaySinglePage},
        {tr("Single Page Continuous"), kPDFDisplaySinglePageContinuous},
        {tr("Two Pages"), kPDFDisplayTwoUp},
        {tr("Two Pages Continuous"), kPDFDisplayTwoUpContinuous}};
    for (const auto &[text, mode] : modes) {
        QAction *a = m_modes->addAction(text);
        a->setCheckable(true);
        a->setData(int(mode));
        connect(a, &QAction::triggered, this, [this, mode] { m_view->setDisplayMode(mode); });
    }
}

void DocumentWindow::makeMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_open);
    file->addAction(m_close);
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence::Quit);
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_copy);
    edit->addAction(m_selectAll);
    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addActions({m_zoomIn, m_zoomOut, m_actualSize, m_fitWidth});
    view->addSeparator();
    view->addActions(m_modes->actions());
    QMenu *go = menuBar()->addMenu(tr("&Go"));
    go->addActions({m_first, m_previous, m_next, m_last});
    go->addSeparator();
    go->addActions({m_back, m_forward});
}

QToolBar *DocumentWindow::makeToolBar()
{
    QToolBar *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({m_back, m_forward});
    bar->addSeparator();
    bar->addActions({m_first, m_previous, m_next, m_last});
    bar->addSeparator();
    bar->addActions({m_zoomOut, m_zoomIn, m_actualSize, m_fitWidth});
    bar->addSeparator();
    bar->addActions(m_modes->actions());
    return bar;
}

QString DocumentWindow::pageStatus() const
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    if (!page)
        return tr("No pages");
    const int number = m_document->indexForPage(page.get()) + 1;
    const QString label = page->label();
    if (label.isEmpty() || label == QString::number(number))
        return tr("Page %1 of %2").arg(number).arg(m_document->pageCount());
    return tr("Page %1 (%2 of %3)").arg(label).arg(number).arg(m_document->pageCount());
}

void DocumentWindow::updateState()
{
    m_first->setEnabled(m_view->canGoToFirstPage());
    m_previous->setEnabled(m_view->canGoToPreviousPage());
    m_next->setEnabled(m_view->canGoToNextPage());
    m_last->setEnabled(m_view->canGoToLastPage());
    m_back->setEnabled(m_view->canGoBack());
    m_forward->setEnabled(m_view->canGoForward());
    m_zoomIn->setEnabled(m_view->canZoomIn());
    m_zoomOut->setEnabled(m_view->canZoomOut());
    m_copy->setEnabled(m_view->canCopy());
    for (QAction *mode : m_modes->actions())
        mode->setChecked(mode->data().toInt() == int(m_view->displayMode()));
    m_status->setText(pageStatus() + QStringLiteral("    ") +
                      tr("%1 %").arg(qRound(m_view->scaleFactor() * 100)));
}
