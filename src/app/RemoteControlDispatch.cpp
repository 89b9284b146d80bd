/*
 * Maps button codes and click counts to calls on the target, and runs two repeating timers, one
 * for the slideshow and one for the volume. Each timer is a chain of single calls from the
 * scheduler, where a tick does its work and then schedules the next. Stopping cancels nothing in
 * the scheduler: it raises a generation number, and a tick carrying an older number returns
 * without acting.
 */
#include "RemoteControlDispatch.h"

#include "RemoteControlTarget.h"
#include "platform/services/EventScheduler.h"
#include "platform/services/RemoteControlButton.h"

#include <QtGlobal>

namespace {

// In the same unit as the slideshow delay, since both go to callAfter.
constexpr double volumeInterval = 0.5;
constexpr double volumeStep = 0.05;

} // namespace

RemoteControlDispatch::RemoteControlDispatch(EventScheduler &scheduler, RemoteControlTarget &target,
                                             double slideShowDelay)
    : m_scheduler(scheduler)
    , m_target(target)
    , m_playBackDelay(slideShowDelay)
{
}

double RemoteControlDispatch::playBackDelay() const
{
    return m_playBackDelay;
}

bool RemoteControlDispatch::isPlaying() const
{
    return m_playing;
}

bool RemoteControlDispatch::isChangingVolume() const
{
    return m_changingVolume;
}

// Plain buttons act on release, when the click count is passed along; counts without a case, such
// as three clicks of plus, do nothing.
void RemoteControlDispatch::remoteButton(int code, bool pressedDown, int clickCount)
{
    namespace Button = RemoteControlButton;
    switch (code) {
    case Button::plus:
        if (!pressedDown && clickCount == 1)
            m_target.zoomIn();
        else if (!pressedDown && clickCount == 2)
            raiseDelay();
        break;
    case Button::minus:
        if (!pressedDown && clickCount == 1)
            m_target.zoomOut();
        else if (!pressedDown && clickCount == 2)
            lowerDelay();
        break;
    case Button::menu:
        if (!pressedDown && clickCount == 4) {
            // Listening stops before quitting is tried, so the remote stays off if the application
            // keeps running.
            m_target.stopListening();
            m_target.quit();
        }
        break;
    case Button::play:
        if (!pressedDown && clickCount == 2) {
            if (m_target.isShowingFullScreen())
                m_target.exitFullScreen();
            else
                m_target.enterFullScreen();
        } else if (!pressedDown && clickCount == 1) {
            playClicked();
        }
        break;
    case Button::right:
        // The click count is ignored: each release turns one page.
        if (!pressedDown)
            m_target.goToNextPage();
        break;
    case Button::left:
        if (!pressedDown)
            m_target.goToPreviousPage();
        break;
    case Button::plusHeld:
    case Button::minusHeld:
        if (pressedDown)
            startVolumeTimer(code == Button::plusHeld ? volumeStep : -volumeStep);
        else
            stopVolumeTimer();
        break;
    case Button::playHeld:
        m_target.autoScale();
        break;
    case Button::rightHeld:
        if (pressedDown)
            m_target.goToLastPage();
        break;
    case Button::leftHeld:
        if (pressedDown)
            m_target.goToFirstPage();
        break;
    // Known codes without an action, listed to keep them out of the warning below.
    case Button::menuHeld:
    case Button::remoteSwitched:
        break;
    default:
        qWarning("Unmapped event for button %d", code);
    }
}

void RemoteControlDispatch::raiseDelay()
{
    // Fine steps below 1.0 and whole ones from there: 0.5, 0.75, 1.0, 2.0. The restart puts the
    // new delay to use at once, and starts playing if nothing was.
    m_playBackDelay += m_playBackDelay < 1.0 ? 0.25 : 1.0;
    restartPlayTimer();
}

void RemoteControlDispatch::lowerDelay()
{
    // Mirrors raiseDelay: 3.0 goes to 2.0, 1.0, 0.75 and 0.5, where it stays.
    if (m_playBackDelay > 1.0)
        m_playBackDelay -= 1.0;
    else if (m_playBackDelay > 0.5)
        m_playBackDelay -= 0.25;
    restartPlayTimer();
}

void RemoteControlDispatch::playClicked()
{
    // A second click only pauses; full screen is kept.
    if (m_playing) {
        stopPlayTimer();
        return;
    }
    if (!m_target.isShowingFullScreen())
        m_target.enterFullScreen();
    restartPlayTimer();
}

void RemoteControlDispatch::restartPlayTimer()
{
    // Moves the generation on first, so a tick still pending cannot run beside the new chain and
    // turn pages twice as often.
    stopPlayTimer();
    m_playing = true;
    schedulePlayTick(m_playGeneration);
}

void RemoteControlDispatch::stopPlayTimer()
{
    ++m_playGeneration;
    m_playing = false;
}

void RemoteControlDispatch::schedulePlayTick(int generation)
{
    m_scheduler.callAfter(m_playBackDelay, [this, generation] {
        // With generation 3 scheduled, a stop makes the current one 4 and this tick ends here.
        // Otherwise the chain goes on until there is no next page.
        if (generation != m_playGeneration)
            return;
        if (m_target.goToNextPage())
            schedulePlayTick(generation);
        else
            stopPlayTimer();
    });
}

void RemoteControlDispatch::startVolumeTimer(double delta)
{
    // Ends an earlier chain, so holding minus after plus does not leave both running. The first
    // change comes one interval after the press.
    stopVolumeTimer();
    m_changingVolume = true;
    scheduleVolumeStep(m_volumeGeneration, delta);
}

void RemoteControlDispatch::stopVolumeTimer()
{
    ++m_volumeGeneration;
    m_changingVolume = false;
}

void RemoteControlDispatch::scheduleVolumeStep(int generation, double delta)
{
    m_scheduler.callAfter(volumeInterval, [this, generation, delta] {
        if (generation != m_volumeGeneration)
            return;
        // No sound when the volume did not move, as at the end of its range, but the chain
        // continues until the button is released.
        if (m_target.changeSystemVolumeBy(delta))
            m_target.playVolumeChangedSound();
        scheduleVolumeStep(generation, delta);
    });
}
