#pragma once

class EventScheduler;
class RemoteControlTarget;

// What each button of the remote does: page turning, zoom, the slideshow and
// its delay, full screen, the system volume while plus or minus is held, and
// quitting on four clicks of menu. Receives what MultiClickRemoteBehavior
// delivers.
class RemoteControlDispatch {
public:
    RemoteControlDispatch(EventScheduler &scheduler, RemoteControlTarget &target, double slideShowDelay);

    void remoteButton(int code, bool pressedDown, int clickCount);

    double playBackDelay() const;
    bool isPlaying() const;
    bool isChangingVolume() const;

private:
    void raiseDelay();
    void lowerDelay();
    void playClicked();
    void restartPlayTimer();
    void stopPlayTimer();
    void schedulePlayTick(int generation);
    void startVolumeTimer(double delta);
    void stopVolumeTimer();
    void scheduleVolumeStep(int generation, double delta);

    EventScheduler &m_scheduler;
    RemoteControlTarget &m_target;
    double m_playBackDelay;
    // A timer is valid while its generation is the current one: stopping it
    // moves the generation on, and a pending tick of the old one does nothing.
    int m_playGeneration = 0;
    bool m_playing = false;
    int m_volumeGeneration = 0;
    bool m_changingVolume = false;
};
