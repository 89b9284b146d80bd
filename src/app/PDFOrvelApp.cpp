#include "PDFOrvelApp.h"

#include "ApplicationMenuContext.h"
#include "ApplicationAlert.h"
#include "ApplicationImpositionTemplates.h"
#include "ApplicationInspector.h"
#include "ApplicationSupportFolder.h"
#include "CrashReporter.h"
#include "DocumentController.h"
#include "FactoryDefaults.h"
#include "FirstRunSheet.h"
#include "LastUsedDrawingSeeds.h"
#include "RemoteControlController.h"
#include "StartWindow.h"
#include "WindowPlacement.h"
#include "foundation/OVFoundationValueTransformers.h"
#include "foundation/OVMetricsFormatter.h"
#include "model/watermarks/OVWatermarkSizingModeTransformers.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVDocumentClasses.h"

#include <clocale>

PDFOrvelApp::PDFOrvelApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt has set every category of the C library's locale from the
    // environment; numbers must not follow it: qpdf reads reals with atof,
    // and "595.5" would read as 595 where the decimal separator is ",".
    std::setlocale(LC_NUMERIC, "C");
    // The name is what --version and window titles show; the organisation
    // names the settings folder, ~/.config/PDFOrvel.
    setApplicationName(QStringLiteral("PDFOrvel Pro"));
    setOrganizationName(QStringLiteral("PDFOrvel"));
    FactoryDefaults::registerWith(UserDefaults::standard());
    // The process ends without running destructors (exitWithoutJoiningWorkers),
    // so the settings are written when the event loop ends.
    connect(this, &QCoreApplication::aboutToQuit, this, [] { UserDefaults::standard().synchronize(); });
    m_documentController = std::make_unique<DocumentController>(UserDefaults::standard());
    // The build writes the application's own files (the user guide) there.
    m_documentController->opener().setResourceFolder(applicationDirPath() + QStringLiteral("/resources"));
    ApplicationMenuContext::application().documents = m_documentController.get();
    ApplicationInspector::followFrontWindow(*m_documentController);
    m_remoteControl = std::make_unique<RemoteControlController>();
    ApplicationMenuContext::application().remoteControl = m_remoteControl.get();
}

PDFOrvelApp::~PDFOrvelApp()
{
    ApplicationMenuContext::application().documents = nullptr;
    ApplicationMenuContext::application().remoteControl = nullptr;
}

PDFOrvelApp *PDFOrvelApp::instance()
{
    return qobject_cast<PDFOrvelApp *>(QCoreApplication::instance());
}

bool PDFOrvelApp::prepare(const std::function<void(const QString &)> &alert)
{
    if (!initApplicationSupportDirectory(alert))
        return false;
    setupFormatters();
    OVRegisterFoundationValueTransformers();
    OVRegisterDocumentClasses(ArchiveClassRegistry::shared());
    OVRegisterWatermarkValueTransformers();
    return true;
}

int PDFOrvelApp::run(const QStringList &files)
{
    if (!prepare(showApplicationAlert))
        return 1;
    openStartDocuments(files);
    applicationDidFinishLaunching();
    if (m_documentController->documents().isEmpty())
        showStartWindow();
    return exec();
}

DocumentHandle *PDFOrvelApp::currentDocument() const
{
    return m_documentController->currentDocument();
}

DocumentHandle *PDFOrvelApp::documentWithSessionID(const QString &sessionID) const
{
    return m_documentController->documentWithSessionID(sessionID);
}

bool PDFOrvelApp::initApplicationSupportDirectory(const std::function<void(const QString &)> &alert)
{
    const std::optional<QString> folder =
        ApplicationSupportFolder::make(ApplicationSupportFolder::userDataFolder(), alert);
    m_supportDirectory = folder.value_or(QString());
    ApplicationMenuContext::application().supportFolder = m_supportDirectory;
    if (folder) {
        ApplicationImpositionTemplates &impositions = ApplicationMenuContext::application().impositionTemplates;
        impositions.setAlert(alert);
        impositions.load(*folder);
    }
    return folder.has_value();
}

void PDFOrvelApp::setupFormatters()
{
    const auto unit = OVUnitType(UserDefaults::standard().integerForKey(QStringLiteral("Units")));
    m_metricsFormatter = std::make_unique<OVMetricsFormatter>(unit, 3, QStringLiteral("--"));
}

// Files named on the command line open in their windows. Without any, the
// settings may ask for the most recent document. An untitled document cannot
// take pages yet, so the start window stands in for it, as it does for an
// application left without a document.
void PDFOrvelApp::openStartDocuments(const QStringList &files)
{
    if (files.isEmpty())
        m_documentController->applicationShouldOpenUntitledFile(m_applicationHasStarted);
    else
        m_documentController->openDocuments(files);
}

void PDFOrvelApp::applicationDidFinishLaunching()
{
    seedLastUsedDrawingAttributes(m_lastUsedDrawingAttributes, UserDefaults::standard());
    m_applicationHasStarted = true;
    FirstRunSheet::showAtLaunch(UserDefaults::standard(), ApplicationMenuContext::application().facilities);
    CrashReporter::checkForNewCrashLogs(UserDefaults::standard());
}

void PDFOrvelApp::showStartWindow()
{
    auto *start = new StartWindow;
    start->setAttribute(Qt::WA_DeleteOnClose);
    connect(start, &StartWindow::openRequested, this, [this, start] { m_documentController->chooseAndOpen(start); });
    // Whatever opened it, a document takes the start window's place.
    connect(m_documentController.get(), &DocumentController::documentShown, start, &QWidget::close);
    placeNewWindow(*start, nullptr);
    start->show();
}

#include "moc_PDFOrvelApp.cpp"
