#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QSocketNotifier;
struct input_event;

// An infrared receiver as the kernel's remote-control core exposes it: an
// input device whose keys are a remote's buttons. Listening grabs it, so
// that the desktop does not act on the same keys.
class RemoteControlReceiver : public QObject {
    Q_OBJECT

public:
    struct ButtonEvent {
        int code;
        bool pressedDown;
        bool operator==(const ButtonEvent &) const = default;
    };

    // What the receiver sends on its own: the six buttons, and the held
    // codes of menu, play, right and left (plus and minus are held by
    // counting time).
    static int deviceButtons();

    // The event device of the first receiver the kernel lists, empty when
    // there is none.
    static QString findReceiverDevice();

    // Button events of key events as one read returned them: a press
    // of menu, play, right or left is a click at once, and its autorepeat
    // the held code, released with the key. Keys that are no button are
    // skipped. heldKeys keeps the keys held across reads.
    static std::vector<ButtonEvent> buttonEvents(const input_event *events, int count, std::vector<int> &heldKeys);

    explicit RemoteControlReceiver(QObject *parent = nullptr);
    ~RemoteControlReceiver() override;

    enum class StartResult { Listening, NoReceiver, Busy, Failed };
    StartResult startListening(const QString &device);
    void stopListening();
    bool isListening() const;

    void setDelegate(std::function<void(int code, bool pressedDown)> delegate);

private:
    void readEvents();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<int> m_heldKeys;
    std::function<void(int, bool)> m_delegate;
};
