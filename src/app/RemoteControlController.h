#pragma once

#include "app/RemoteControlTarget.h"

#include <QObject>

#include <memory>

class MediaKeysPlayer;
class MultiClickRemoteBehavior;
class RemoteControlDispatch;
class RemoteControlReceiver;
class RemoteControlSharing;

// The application's remote control: listening only when the user asks for
// it (Tools › Listen to Remote Control), paused while the application is not
// active, and acting on the current document's view.
class RemoteControlController final : public QObject, public RemoteControlTarget {
    Q_OBJECT

public:
    explicit RemoteControlController(QObject *parent = nullptr);
    ~RemoteControlController() override;

    bool isListening() const;
    void toggleRemoteControlListening();

    void zoomIn() override;
    void zoomOut() override;
    bool goToNextPage() override;
    void goToPreviousPage() override;
    void goToFirstPage() override;
    void goToLastPage() override;
    void autoScale() override;
    bool isShowingFullScreen() const override;
    void enterFullScreen() override;
    void exitFullScreen() override;
    bool changeSystemVolumeBy(double delta) override;
    void playVolumeChangedSound() override;
    void stopListening() override;
    void quit() override;

private:
    bool startListening();
    void connectToSessionBus();
    // Grabs the receiver, or asks the instance holding it; false without one.
    bool listenToReceiver();
    void releaseReceiver();
    void click(int code);
    void applicationStateChanged(Qt::ApplicationState state);

    std::unique_ptr<RemoteControlReceiver> m_receiver;
    std::unique_ptr<MultiClickRemoteBehavior> m_behavior;
    std::unique_ptr<RemoteControlDispatch> m_dispatch;
    std::unique_ptr<RemoteControlSharing> m_sharing;
    std::unique_ptr<MediaKeysPlayer> m_mediaKeys;
    QString m_device;
    // The user asked to listen; listening itself pauses while inactive.
    bool m_wanted = false;
};
