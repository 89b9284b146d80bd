/*
 * Turns key events from an infrared receiver's event device into button codes for a delegate.
 * findReceiverDevice gives the path, startListening opens and grabs it, and a socket notifier then
 * calls readEvents when the descriptor has data. buttonEvents does the translation and remembers
 * nothing itself: the keys held from one read to the next are in m_heldKeys. m_fd doubles as the
 * listening flag, so it changes together with the notifier.
 */
#include "platform/services/RemoteControlReceiver.h"

#include "platform/services/RemoteControlButton.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

namespace Button = RemoteControlButton;

// Several keys share one button. 0 means no button, and buttonEvents skips the event on it.
int buttonForKey(int key)
{
    switch (key) {
    case KEY_VOLUMEUP:
    case KEY_UP:
    case KEY_CHANNELUP:
        return Button::plus;
    case KEY_VOLUMEDOWN:
    case KEY_DOWN:
    case KEY_CHANNELDOWN:
        return Button::minus;
    case KEY_MENU:
    case KEY_EXIT:
    case KEY_BACK:
        return Button::menu;
    case KEY_PLAYPAUSE:
    case KEY_PLAY:
    case KEY_PAUSE:
    case KEY_OK:
    case KEY_ENTER:
        return Button::play;
    case KEY_NEXTSONG:
    case KEY_RIGHT:
    case KEY_FASTFORWARD:
        return Button::right;
    case KEY_PREVIOUSSONG:
    case KEY_LEFT:
    case KEY_REWIND:
        return Button::left;
    default:
        return 0;
    }
}

// Plus and minus report press and release; the others click at once.
bool clicksAtOnce(int button)
{
    return button != Button::plus && button != Button::minus;
}

} // namespace

int RemoteControlReceiver::deviceButtons()
{
    return Button::plainButtons | Button::menuHeld | Button::playHeld | Button::rightHeld | Button::leftHeld;
}

QString RemoteControlReceiver::findReceiverDevice()
{
    // Follows the sysfs folders down: rc0, input5 and event3, for example, give /dev/input/event3.
    // A receiver without an event folder is passed over for the next.
    const QDir rc(QStringLiteral("/sys/class/rc"));
    for (const QString &receiver : rc.entryList({QStringLiteral("rc*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir receiverFolder(rc.filePath(receiver));
        for (const QString &input : receiverFolder.entryList({QStringLiteral("input*")}, QDir::Dirs, QDir::Name)) {
            const QDir inputFolder(receiverFolder.filePath(input));
            const QStringList events = inputFolder.entryList({QStringLiteral("event*")}, QDir::Dirs, QDir::Name);
            if (!events.isEmpty())
                return QStringLiteral("/dev/input/") + events.first();
        }
    }
    return {};
}

std::vector<RemoteControlReceiver::ButtonEvent>
RemoteControlReceiver::buttonEvents(const input_event *events, int count, std::vector<int> &heldKeys)
{
    std::vector<ButtonEvent> buttons;
    for (int i = 0; i < count; ++i) {
        const input_event &event = events[i];
        const int button = event.type == EV_KEY ? buttonForKey(event.code) : 0;
        if (button == 0)
            continue;
        // Held keys are tracked by key code, not by button, so KEY_PLAY and KEY_ENTER have
        // separate entries.
        const bool held = std::find(heldKeys.begin(), heldKeys.end(), event.code) != heldKeys.end();
        // The kernel reports 1 for a press, 2 for autorepeat and 0 for release. Menu with 1, 2, 2,
        // 0 gives menu down, menu up, held menu down and held menu up: the second 2 finds the key
        // in heldKeys and adds nothing. Menu with 1, 0 gives just the click.
        if (event.value == 1) {
            buttons.push_back({button, true});
            if (clicksAtOnce(button))
                buttons.push_back({button, false});
        } else if (event.value == 2 && clicksAtOnce(button) && !held) {
            heldKeys.push_back(event.code);
            buttons.push_back({Button::heldCode(button), true});
        } else if (event.value == 0 && held) {
            heldKeys.erase(std::remove(heldKeys.begin(), heldKeys.end(), int(event.code)), heldKeys.end());
            buttons.push_back({Button::heldCode(button), false});
        } else if (event.value == 0 && !clicksAtOnce(button)) {
            // Plus and minus end here, as their repeats do not enter heldKeys: volume up with 1,
            // 2, 0 gives plus down, plus up.
            buttons.push_back({button, false});
        }
    }
    return buttons;
}

RemoteControlReceiver::RemoteControlReceiver(QObject *parent)
    : QObject(parent)
{
}

RemoteControlReceiver::~RemoteControlReceiver()
{
    stopListening();
}

RemoteControlReceiver::StartResult RemoteControlReceiver::startListening(const QString &device)
{
    if (isListening())
        return StartResult::Listening;
    if (device.isEmpty())
        return StartResult::NoReceiver;
    // Non-blocking, so that readEvents gets EAGAIN instead of stalling its thread when nothing is
    // there. Close-on-exec keeps the descriptor, and with it the grab, out of programs started
    // later.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? StartResult::NoReceiver : StartResult::Failed;
    if (::ioctl(fd, EVIOCGRAB, 1) != 0) {
        // close may overwrite errno, so it is saved first.
        const int error = errno;
        ::close(fd);
        return error == EBUSY ? StartResult::Busy : StartResult::Failed;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RemoteControlReceiver::readEvents);
    return StartResult::Listening;
}

void RemoteControlReceiver::stopListening()
{
    if (!isListening())
        return;
    // The notifier goes before the descriptor is closed, so that it does not watch a closed one.
    delete m_notifier;
    m_notifier = nullptr;
    ::ioctl(m_fd, EVIOCGRAB, 0);
    ::close(m_fd);
    m_fd = -1;
    // A key that is down now may not report its release here. Left in the list, it would suppress
    // its held press after the next start.
    m_heldKeys.clear();
}

bool RemoteControlReceiver::isListening() const
{
    return m_fd >= 0;
}

void RemoteControlReceiver::setDelegate(std::function<void(int code, bool pressedDown)> delegate)
{
    m_delegate = std::move(delegate);
}

void RemoteControlReceiver::readEvents()
{
    input_event events[64];
    const ssize_t bytes = ::read(m_fd, events, sizeof events);
    if (bytes <= 0) {
        // The receiver was unplugged.
        if (bytes == 0 || (errno != EAGAIN && errno != EINTR))
            stopListening();
        return;
    }
    const int count = int(bytes / ssize_t(sizeof(input_event)));
    // Translation runs even without a delegate, which keeps m_heldKeys in step.
    for (const ButtonEvent &event : buttonEvents(events, count, m_heldKeys)) {
        if (m_delegate)
            m_delegate(event.code, event.pressedDown);
    }
}

#include "moc_RemoteControlReceiver.cpp"
