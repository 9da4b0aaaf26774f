#include "player/shell/coupling.h"

TRecorderCoupling::TRecorderCoupling(IPlayerWindow& window, IWindowLink& link, IProgramLauncher& launcher,
                                     IStartupTimer& timer, IRecorderChannel& channel)
    : Fwindow(window), Flink(link), Flauncher(launcher), Ftimer(timer), m_channel(channel)
{}

void TRecorderCoupling::startup(const TRecorderSearch& search, bool recordingRun)
{
    Frecorderexe = findrecorder(search);
    if (recordingRun || !Fwindow.linked())
        return;
    if (startRecorder(false) == RecorderStart::failed)
        Fwindow.showmessage(recorderfailedmessage);
}

RecorderStart TRecorderCoupling::startRecorder(bool forRecordingRun)
{
    if (Frecorderexe.empty())
        return RecorderStart::notFound;
    if (m_channel.listening()) {
        starttimer(docktickmilliseconds);
        return RecorderStart::alreadyRunning;
    }
    if (!Flauncher.startdetached(Frecorderexe, {}))
        return RecorderStart::failed;
    m_startedRecorder = true;
    m_startedForRun = forRecordingRun;
    starttimer(docktickmilliseconds);
    return RecorderStart::started;
}

void TRecorderCoupling::endStartedRecorder()
{
    if (!m_startedRecorder)
        return;
    m_startedRecorder = false;
    m_channel.requestEnd();
}

void TRecorderCoupling::starttimer(std::int64_t milliseconds)
{
    Ftimer.start(milliseconds);
}

void TRecorderCoupling::startuptimerTimer()
{
    Ftimer.stop();
    // A recorder that starts slowly has no window yet: look again a little later, for a while.
    if (!Frecorderexe.empty() && !Flink.findwindow(recordertitle) && Fdockretries < maxdockretries) {
        ++Fdockretries;
        starttimer(docktickmilliseconds);
        return;
    }
    moverecorder();
}

void TRecorderCoupling::moverecorder()
{
    if (Fwindow.maximised() || Frecorderexe.empty() || !Fwindow.linked())
        return;
    const std::optional<TWindowId> recorder = Flink.findwindow(recordertitle);
    if (!recorder)
        return;
    const Bounds player = Fwindow.outerbounds();
    Flink.move(*recorder, player.left + player.width - recorderdockoffset, player.top + player.height);
    Fwindow.processmessages();
}

void TRecorderCoupling::activated()
{
    // Raising the player again may report another activation: that one is ours.
    if (Fraisingrecorder || !Fwindow.linked() || !Fwindow.active())
        return;
    const std::optional<TWindowId> recorder = Flink.findwindow(recordertitle);
    if (!recorder || Flink.isforeground(*recorder))
        return;
    Fraisingrecorder = true;
    Flink.raise(*recorder);
    Fwindow.raise();
    Fraisingrecorder = false;
}

void TRecorderCoupling::minimising()
{
    if (!Fwindow.linked())
        return;
    if (const std::optional<TWindowId> recorder = Flink.findwindow(recordertitle))
        Flink.minimise(*recorder);
}

void TRecorderCoupling::restored()
{
    if (!Fwindow.linked())
        return;
    if (const std::optional<TWindowId> recorder = Flink.findwindow(recordertitle))
        Flink.restore(*recorder);
}

void TRecorderCoupling::endrecorder()
{
    // A linked recorder ends with the player; so does one a scheduled recording started, whose
    // recording the player's end cuts short.
    if (Fwindow.linked() || m_startedForRun)
        endStartedRecorder();
}

void TRecorderCoupling::linktorecorderClick()
{
    Fwindow.setlinked(!Fwindow.linked());
    Fwindow.showmessage(Fwindow.linked() ? linkedmessage : unlinkedmessage);
}
