/*
 * Takes button events from an infrared receiver and the desktop's media keys and acts on them in
 * the current document's window. Both sources feed m_behavior, which counts clicks and passes the
 * result to m_dispatch; that in turn calls back into this object as its target. m_wanted holds
 * what the user asked for, while the receiver and the media keys are let go and taken again as the
 * application loses and gains focus. The session bus objects are made on the first request to
 * listen, before either source is started.
 */
#include "RemoteControlController.h"

#include "ApplicationAlert.h"
#include "ApplicationMenuContext.h"
#include "DocumentController.h"
#include "DocumentHandle.h"
#include "DocumentWindow.h"
#include "FullScreenController.h"
#include "RemoteControlDispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/EventScheduler.h"
#include "platform/services/MediaKeysPlayer.h"
#include "platform/services/MultiClickRemoteBehavior.h"
#include "platform/services/RemoteControlReceiver.h"
#include "platform/services/RemoteControlSharing.h"
#include "platform/services/SystemSound.h"
#include "platform/services/SystemVolume.h"
#include "platform/ui/PDFView.h"

#include <QApplication>

namespace {

// Looked up afresh for each command, so the remote follows whichever document is current at that
// moment. Null without a document controller, a current document or a window.
DocumentWindow *currentWindow()
{
    DocumentController *documents = ApplicationMenuContext::application().documents;
    DocumentHandle *document = documents ? documents->currentDocument() : nullptr;
    return document ? document->window() : nullptr;
}

PDFView *currentView()
{
    DocumentWindow *window = currentWindow();
    return window ? window->pdfView() : nullptr;
}

} // namespace

// The slideshow delay is read from the defaults once, here; later changes to it live in the
// dispatch alone. Handing *this to the dispatch this early works because its constructor only
// stores the reference.
RemoteControlController::RemoteControlController(QObject *parent)
    : QObject(parent)
    , m_receiver(std::make_unique<RemoteControlReceiver>())
    , m_behavior(std::make_unique<MultiClickRemoteBehavior>(EventScheduler::mainLoop()))
    , m_dispatch(std::make_unique<RemoteControlDispatch>(
          EventScheduler::mainLoop(), *this, UserDefaults::standard().doubleForKey(QStringLiteral("DefaultSlideShowDelay"))))
{
    // The dispatch tells one click from two or four and has separate codes for held buttons, so it
    // depends on both of these settings.
    m_behavior->setSimulateHoldEvent(true);
    m_behavior->setClickCountingEnabled(true);
    m_behavior->setDelegate([this](int code, bool down, int clicks) { m_dispatch->remoteButton(code, down, clicks); });
    m_receiver->setDelegate([this](int code, bool down) {
        m_behavior->sendRemoteButtonEvent(code, down, RemoteControlReceiver::deviceButtons());
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &RemoteControlController::applicationStateChanged);
}

// Defined here, where the classes behind the unique_ptr members are complete; the header only
// declares them.
RemoteControlController::~RemoteControlController() = default;

bool RemoteControlController::isListening() const
{
    return m_wanted;
}

void RemoteControlController::toggleRemoteControlListening()
{
    if (m_wanted) {
        stopListening();
        // Listening is already off at this point. In kiosk mode, switching the remote off also
        // leaves full screen; otherwise full screen stays as it is.
        const FullScreenController &fullScreen = ApplicationMenuContext::application().fullScreen;
        if (fullScreen.isShowingFullscreen() && UserDefaults::standard().boolForKey(QStringLiteral("FullScreenKioskMode")))
            exitFullScreen();
        return;
    }
    // A failed start leaves m_wanted false, so later activations of the application do not try
    // again by themselves.
    m_wanted = startListening();
}

// The media keys alone make a remote where no receiver is plugged in.
bool RemoteControlController::startListening()
{
    connectToSessionBus();
    // Both sources are started before either result is tested: joining the calls with || would
    // leave the media keys off whenever a receiver was found.
    const bool receiver = listenToReceiver();
    const bool mediaKeys = m_mediaKeys->start();
    if (receiver || mediaKeys)
        return true;
    showApplicationAlert(tr("No remote control was found: there is no infrared receiver, and the desktop's media keys cannot "
                "be reached."));
    return false;
}

// Only once the user asks to listen: the bus costs nothing at launch.
void RemoteControlController::connectToSessionBus()
{
    // m_sharing and m_mediaKeys are made together, so testing one covers both, and the signal
    // below is connected only once.
    if (m_sharing)
        return;
    m_sharing = std::make_unique<RemoteControlSharing>(QDBusConnection::sessionBus());
    m_mediaKeys = std::make_unique<MediaKeysPlayer>(QDBusConnection::sessionBus(), [this](int code) { click(code); });
    // The receiver may come free long after it was asked for. It is taken only if the user still
    // wants to listen and the application is in front; otherwise the next activation tries again.
    connect(m_sharing.get(), &RemoteControlSharing::remoteControlAvailable, this, [this] {
        if (m_wanted && QGuiApplication::applicationState() == Qt::ApplicationActive)
            listenToReceiver();
    });
}

bool RemoteControlController::listenToReceiver()
{
    // Searched for on each attempt, so a receiver plugged in since the last one is found. The path
    // is kept because releaseReceiver names the same device to the other instances.
    m_device = RemoteControlReceiver::findReceiverDevice();
    switch (m_receiver->startListening(m_device)) {
    case RemoteControlReceiver::StartResult::Listening:
        return true;
    // Busy counts as success: another holder has been asked to give the receiver up, and
    // remoteControlAvailable brings control back here to take it.
    case RemoteControlReceiver::StartResult::Busy:
        m_sharing->requestRemoteControl(m_device);
        return true;
    case RemoteControlReceiver::StartResult::NoReceiver:
    case RemoteControlReceiver::StartResult::Failed:
        return false;
    }
    return false;
}

void RemoteControlController::releaseReceiver()
{
    // Does nothing unless the receiver is really held, so finishing is not announced for a device
    // that was only requested. A held receiver also implies that m_sharing exists.
    if (!m_receiver->isListening())
        return;
    m_receiver->stopListening();
    m_sharing->finishedUsingRemoteControl(m_device);
}

// A media key arrives as a single code, so a press and a release are made up for it; the dispatch
// acts on most plain buttons only at the release.
void RemoteControlController::click(int code)
{
    m_behavior->sendRemoteButtonEvent(code, true, RemoteControlReceiver::deviceButtons());
    m_behavior->sendRemoteButtonEvent(code, false, RemoteControlReceiver::deviceButtons());
}

void RemoteControlController::applicationStateChanged(Qt::ApplicationState state)
{
    // Past this test the bus objects exist, since m_wanted becomes true only after startListening
    // has made them.
    if (!m_wanted)
        return;
    if (state == Qt::ApplicationActive) {
        listenToReceiver();
        m_mediaKeys->start();
    } else {
        releaseReceiver();
        m_mediaKeys->stop();
    }
}

void RemoteControlController::zoomIn()
{
    if (PDFView *view = currentView())
        view->zoomIn();
}

void RemoteControlController::zoomOut()
{
    if (PDFView *view = currentView())
        view->zoomOut();
}

// False also when no document is open, which ends a running slideshow.
bool RemoteControlController::goToNextPage()
{
    PDFView *view = currentView();
    if (!view || !view->canGoToNextPage())
        return false;
    view->goToNextPage();
    return true;
}

void RemoteControlController::goToPreviousPage()
{
    if (PDFView *view = currentView())
        view->goToPreviousPage();
}

void RemoteControlController::goToFirstPage()
{
    if (PDFView *view = currentView())
        view->goToFirstPage();
}

void RemoteControlController::goToLastPage()
{
    if (PDFView *view = currentView())
        view->goToLastPage();
}

void RemoteControlController::autoScale()
{
    if (PDFView *view = currentView())
        view->setAutoScales(true);
}

bool RemoteControlController::isShowingFullScreen() const
{
    return ApplicationMenuContext::application().fullScreen.isShowingFullscreen();
}

void RemoteControlController::enterFullScreen()
{
    // The window only offers a toggle, so without the second test a call in full screen would
    // leave it.
    if (DocumentWindow *window = currentWindow(); window && !isShowingFullScreen())
        window->toggleFullscreen();
}

void RemoteControlController::exitFullScreen()
{
    if (isShowingFullScreen())
        ApplicationMenuContext::application().fullScreen.exit();
}

bool RemoteControlController::changeSystemVolumeBy(double delta)
{
    // The leading :: picks the free function; the plain name would find this one-argument member
    // instead.
    return ::changeSystemVolumeBy(SystemVolume::soundServer(), delta);
}

void RemoteControlController::playVolumeChangedSound()
{
    SystemSound::playVolumeChanged();
}

void RemoteControlController::stopListening()
{
    // Cleared first, so that neither an activation nor a freed receiver starts listening again.
    // The media keys are tested because this may be called before the bus was ever used.
    m_wanted = false;
    releaseReceiver();
    if (m_mediaKeys)
        m_mediaKeys->stop();
}

void RemoteControlController::quit()
{
    // A window kept open to save its changes keeps the application running.
    DocumentController *documents = ApplicationMenuContext::application().documents;
    // The controller's answer decides whether to quit. Without a controller the comma expression
    // closes the windows and yields true, so the application quits whatever that call returned.
    if (documents ? documents->closeAllWindowsToQuit() : (QApplication::closeAllWindows(), true))
        QApplication::quit();
}

#include "moc_RemoteControlController.cpp"
