#pragma once

// What the remote control reaches in the application: the current
// document's view, full screen, the system volume and quitting.
class RemoteControlTarget {
public:
    virtual ~RemoteControlTarget() = default;

    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    // False when there is no next page to turn to.
    virtual bool goToNextPage() = 0;
    virtual void goToPreviousPage() = 0;
    virtual void goToFirstPage() = 0;
    virtual void goToLastPage() = 0;
    virtual void autoScale() = 0;
    virtual bool isShowingFullScreen() const = 0;
    virtual void enterFullScreen() = 0;
    virtual void exitFullScreen() = 0;
    // Changes the volume by delta; true when the volume read afterwards differs.
    virtual bool changeSystemVolumeBy(double delta) = 0;
    virtual void playVolumeChangedSound() = 0;
    virtual void stopListening() = 0;
    virtual void quit() = 0;
};
