#include "player/shell/coupling.h"

#include "common/text.h"
#include "player/shell/commandline.h"

TRecorderCoupling::TRecorderCoupling(IPlayerWindow& window, IWindowLink& link, IProgramLauncher& launcher,
                                     IStartupTimer& timer, const StationTable& table)
    : Fwindow(window), Flink(link), Flauncher(launcher), Ftimer(timer), Ftable(table)
{}

void TRecorderCoupling::startup(const std::vector<std::string>& arguments, const TRecorderSearch& search)
{
    TPlayerCommandLine line = readcommandline(arguments);
    if (!line.station.empty()) {
        if (findstation(line.station) != 0) {
            Fcmdstation = line.station;
        } else {
            Fcmdstation.clear();
            Fwindow.showmessage(nosuchstationmessage);
        }
    }

    Frecorderexe = findrecorder(search);
    if (!Frecorderexe.empty() && (Fwindow.linked() || line.recordmode))
        startrecorder(line.recordmode, line.minutes);

    if (!Fcmdstation.empty())
        playcmdstation(line.recordmode, line.minutes);
}

void TRecorderCoupling::startrecorder(bool recordmode, std::uint16_t& minutes)
{
    std::vector<std::string> parameters;
    if (recordmode) {
        // A timed recording always has a length; the quit tick follows the same value.
        if (minutes == 0)
            minutes = 60;
        parameters.push_back(std::to_string(minutes));
    }
    if (!Flauncher.startdetached(Frecorderexe, parameters)) {
        Frecorderexe.clear();
        Fwindow.showmessage(recorderfailedmessage);
        return;
    }
    starttimer(docktickmilliseconds);
}

void TRecorderCoupling::playcmdstation(bool recordmode, std::uint16_t minutes)
{
    const int index = findstation(Fcmdstation);
    if (index == 0)
        return;
    Fwindow.showstationkind(Ftable.station(index).isTv());
    Fwindow.processmessages();
    // A filter may hide the station: then nothing plays and the player stays.
    const std::optional<int> row = Fwindow.rowofstation(index);
    if (!row)
        return;
    Fwindow.playrow(*row);
    if (!recordmode)
        return;
    const std::int64_t quit = std::int64_t{minutes} * 60000 + 3000;
    // The recorder's window appears only after the first layout: the dock tick must still come,
    // so the quit follows it after the rest of the time.
    if (Finterval == docktickmilliseconds && Ftimerrunning)
        Fquitafterdock = quit - docktickmilliseconds;
    else
        starttimer(quit);
}

void TRecorderCoupling::starttimer(std::int64_t milliseconds)
{
    Finterval = milliseconds;
    Ftimerrunning = true;
    Ftimer.start(milliseconds);
}

int TRecorderCoupling::findstation(const std::string& name) const
{
    for (int index = 1; index <= Ftable.count(); ++index)
        if (sameText(Ftable.station(index).name.text(), name))
            return index;
    return 0;
}

void TRecorderCoupling::startuptimerTimer()
{
    if (Finterval > quittickthreshold) {
        Fwindow.quit();
        return;
    }
    Ftimer.stop();
    Ftimerrunning = false;
    // A recorder that starts slowly has no window yet: look again a little later, for a while,
    // keeping a timed recording's quit where it was due.
    if (!Frecorderexe.empty() && !Flink.findwindow(recordertitle) && Fdockretries < maxdockretries) {
        ++Fdockretries;
        if (Fquitafterdock && *Fquitafterdock > quittickthreshold + docktickmilliseconds)
            *Fquitafterdock -= docktickmilliseconds;
        starttimer(docktickmilliseconds);
        return;
    }
    moverecorder();
    if (Fquitafterdock) {
        starttimer(*Fquitafterdock);
        Fquitafterdock.reset();
    }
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
    if (Frecorderexe.empty() || !Fwindow.linked())
        return;
    if (const std::optional<TWindowId> recorder = Flink.findwindow(recordertitle))
        Flink.requestend(*recorder);
}

void TRecorderCoupling::linktorecorderClick()
{
    Fwindow.setlinked(!Fwindow.linked());
    Fwindow.showmessage(Fwindow.linked() ? linkedmessage : unlinkedmessage);
}
