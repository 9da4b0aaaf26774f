/*
 * Keeps the recorder's window and lifetime in step with the player's. startup must run first,
 * because it finds the path that starting and docking depend on. Starting sets the timer, whose
 * ticks look for the window by title and then dock it. The window is looked up afresh for each
 * operation, so no window id outlives a call. m_startedRecorder records ownership: only a recorder
 * launched here is asked to end.
 */
#include "player/shell/coupling.h"

RecorderCoupling::RecorderCoupling(IPlayerWindow& window, IWindowLink& link, IProgramLauncher& launcher,
                                   IStartupTimer& timer, IRecorderChannel& channel)
    : m_window(window), m_link(link), m_launcher(launcher), m_timer(timer), m_channel(channel)
{}

void RecorderCoupling::startup(const RecorderSearch& search, bool recordingRun)
{
    m_recorderPath = findRecorder(search);
    if (recordingRun || !m_window.linked())
        return;
    if (startRecorder(false) == RecorderStart::failed)
        m_window.showMessage(recorderFailedMessage);
}

RecorderStart RecorderCoupling::startRecorder(bool forRecordingRun)
{
    if (m_recorderPath.empty())
        return RecorderStart::notFound;
    // A running recorder leaves both ownership flags as they were, so one this player launched
    // earlier stays its own to end.
    if (m_channel.listening()) {
        startDockTimer(dockTickMilliseconds);
        return RecorderStart::alreadyRunning;
    }
    if (!m_launcher.startDetached(m_recorderPath, {}))
        return RecorderStart::failed;
    m_startedRecorder = true;
    m_startedForRun = forRecordingRun;
    startDockTimer(dockTickMilliseconds);
    return RecorderStart::started;
}

void RecorderCoupling::endStartedRecorder()
{
    if (!m_startedRecorder)
        return;
    // Cleared before the request, so a second call asks nothing. m_startedForRun may stay set,
    // which is why the exit path relies on this flag too.
    m_startedRecorder = false;
    m_channel.requestEnd();
}

void RecorderCoupling::startDockTimer(std::int64_t milliseconds)
{
    m_timer.start(milliseconds);
}

void RecorderCoupling::dockTimerElapsed()
{
    m_timer.stop();
    // A recorder that starts slowly has no window yet: look again a little later, for a while.
    if (!m_recorderPath.empty() && !m_link.findWindow(recorderTitle) && m_dockRetries < maxDockRetries) {
        // Ten retries of 1500 ms give a slow recorder about 15 seconds after the first tick. When
        // they run out, the docking below finds no window and does nothing.
        ++m_dockRetries;
        startDockTimer(dockTickMilliseconds);
        return;
    }
    dockRecorderWindow();
}

void RecorderCoupling::dockRecorderWindow()
{
    if (m_window.maximised() || m_recorderPath.empty() || !m_window.linked())
        return;
    const std::optional<WindowId> recorder = m_link.findWindow(recorderTitle);
    if (!recorder)
        return;
    const Bounds player = m_window.outerBounds();
    // With the player at 100, 50 and 686 by 510 in size, the recorder goes to 326, 560: 100 + 686
    // - 460 and 50 + 510.
    m_link.move(*recorder, player.left + player.width - recorderDockOffset, player.top + player.height);
    m_window.processPendingEvents();
}

void RecorderCoupling::activated()
{
    // Raising the player again may report another activation: that one is ours.
    if (m_raisingRecorder || !m_window.linked() || !m_window.active())
        return;
    const std::optional<WindowId> recorder = m_link.findWindow(recorderTitle);
    if (!recorder || m_link.isForeground(*recorder))
        return;
    // Held through both raises so a nested activated call returns at once instead of raising
    // again. The player is raised last and so ends up above the recorder.
    m_raisingRecorder = true;
    m_link.raise(*recorder);
    m_window.raise();
    m_raisingRecorder = false;
}

void RecorderCoupling::minimising()
{
    if (!m_window.linked())
        return;
    if (const std::optional<WindowId> recorder = m_link.findWindow(recorderTitle))
        m_link.minimise(*recorder);
}

void RecorderCoupling::restored()
{
    if (!m_window.linked())
        return;
    if (const std::optional<WindowId> recorder = m_link.findWindow(recorderTitle))
        m_link.restore(*recorder);
}

void RecorderCoupling::endRecorderOnExit()
{
    // A linked recorder ends with the player; so does one a scheduled recording started, whose
    // recording the player's end cuts short.
    if (m_window.linked() || m_startedForRun)
        endStartedRecorder();
}

void RecorderCoupling::toggleRecorderLink()
{
    m_window.setLinked(!m_window.linked());
    m_window.showMessage(m_window.linked() ? linkedMessage : unlinkedMessage);
}
