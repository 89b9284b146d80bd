#include "DocumentWindow.h"

#include "DocumentPDFView.h"
#include "GridSheet.h"
#include "UserDefaultsDocumentServices.h"
#include "app/ApplicationMenuContext.h"
#include "app/FullScreenController.h"
#include "app/MenuBarBuilder.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"

#include <QApplication>
#include <QCloseEvent>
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

void DocumentWindow::makeMenus()
{
    ApplicationMenuContext &application = ApplicationMenuContext::application();
    QHash<QString, MenuBarBuilder::Handler> handlers = application.menuHandlers();
    auto handle = [&handlers](const char *action, std::function<void()> slot) {
        handlers.insert(QString::fromLatin1(action), [slot](int) { slot(); });
    };
    handle("openDocument", [this] { emit openRequested(); });
    handle("performClose", [this] { close(); });
    handle("copy", [this] { m_view->copy(); });
    handle("selectAll", [this] { m_view->selectAll(); });
    handle("goToFirstPage", [this] { m_view->goToFirstPage(); });
    handle("goToPreviousPage", [this] { m_view->goToPreviousPage(); });
    handle("goToNextPage", [this] { m_view->goToNextPage(); });
    handle("goToLastPage", [this] { m_view->goToLastPage(); });
    handle("goBack", [this] { m_view->goBack(); });
    handle("goForward", [this] { m_view->goForward(); });
    handle("zoomIn", [this] { m_view->zoomIn(); });
    handle("zoomOut", [this] { m_view->zoomOut(); });
    handle("actualSize", [this] { m_view->setScaleFactor(1.0); });
    handle("toggleAutoZoomState", [this] { m_view->setAutoScales(!m_view->autoScales()); });
    handle("toggleFullscreenMode", [this] { toggleFullscreen(); });
    handle("showGridDialog", [this] { GridSheet::showFor(m_gridSettings, this); });
    handlers.insert(QStringLiteral("setDisplayMode"), [this](int mode) { m_view->setDisplayMode(PDFDisplayMode(mode)); });
    m_menus = new MenuBarBuilder(
        menuBar(), [&application] { return application.menuModel(); }, [this] { return menuState(); }, handlers,
        this);
}

MenuState DocumentWindow::menuState() const
{
    MenuState state = ApplicationMenuContext::application().menuState();
    state.shownDocument = m_view->document() ? MenuState::ShownDocument::Master : MenuState::ShownDocument::None;
    state.canGoToFirstPage = m_view->canGoToFirstPage();
    state.canGoToPreviousPage = m_view->canGoToPreviousPage();
    state.canGoToNextPage = m_view->canGoToNextPage();
    state.canGoToLastPage = m_view->canGoToLastPage();
    state.canGoBack = m_view->canGoBack();
    state.canGoForward = m_view->canGoForward();
    state.canZoomIn = m_view->canZoomIn();
    state.canZoomOut = m_view->canZoomOut();
    state.hasTextSelection = m_view->canCopy();
    state.autoScales = m_view->autoScales();
    state.displayMode = int(m_view->displayMode());
    return state;
}

void DocumentWindow::toggleFullscreen()
{
    const FullScreenController::Options options{UserDefaults::standard().boolForKey("FullScreenKioskMode"),
                                                menuBar()->actions(), m_menus->actions()};
    ApplicationMenuContext::application().fullScreen.toggle(m_view, options);
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        ApplicationMenuContext::application().fullScreen.exitShowing(m_view);
}

QToolBar *DocumentWindow::makeToolBar()
{
    auto actions = [this](std::initializer_list<const char *> names) {
        QList<QAction *> found;
        for (const char *name : names)
            found.append(m_menus->action(QString::fromLatin1(name)));
        return found;
    };
    QToolBar *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(actions({"goBack", "goForward"}));
    bar->addSeparator();
    bar->addActions(actions({"goToFirstPage", "goToPreviousPage", "goToNextPage", "goToLastPage"}));
    bar->addSeparator();
    bar->addActions(actions({"zoomOut", "zoomIn", "actualSize", "toggleAutoZoomState"}));
    bar->addSeparator();
    for (int mode = kPDFDisplaySinglePage; mode <= kPDFDisplayTwoUpContinuous; ++mode)
        bar->addAction(m_menus->action(QStringLiteral("setDisplayMode"), mode));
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
    m_menus->validate();
    m_status->setText(pageStatus() + QStringLiteral("    ") +
                      tr("%1 %").arg(qRound(m_view->scaleFactor() * 100)));
}
