/*
 * Turns the end of a playback into a decision: finished, failed, or reconnect after a wait.
 * started() opens a choice, playing() records that sound came, and ended() weighs both against the
 * clock. After stopped(), playing() and ended() change nothing until the next started().
 */
#include "player/playback/reconnectpolicy.h"

#include <algorithm>

namespace {
constexpr std::string_view lostconnectiontext = "The connection was lost";
constexpr std::string_view endedtext = "The station sent no sound";
}

double TReconnectPolicy::seconds() const
{
    // The clock counts in days of 86400 seconds.
    return Fclock.now() * 86400.0;
}

void TReconnectPolicy::started()
{
    Fwanted = true;
    Fplayed = false;
    Freconnecting = false;
    Flost = false;
    Fattempts = 0;
    Fplayingsince = -1;
    Flasterror.clear();
}

void TReconnectPolicy::playing()
{
    if (!Fwanted)
        return;
    Fplayed = true;
    Freconnecting = false;
    // Set by the first call only, so repeated ones do not restart the steady time.
    if (Fplayingsince < 0)
        Fplayingsince = seconds();
}

void TReconnectPolicy::stopped()
{
    Fwanted = false;
    Freconnecting = false;
    Flost = false;
}

TEndDecision TReconnectPolicy::ended(const EngineEnd& end)
{
    if (!Fwanted)
        return {};
    const double now = seconds();
    const bool wasplaying = Fplayingsince >= 0;
    const bool steady = wasplaying && now - Fplayingsince >= steadyplayseconds;
    Fplayingsince = -1;
    if (end.error.empty() && end.complete) {
        stopped();
        return {TEndAction::finished, {}, 0};
    }
    if (!end.error.empty())
        Flasterror = end.error;
    const bool refused = end.httpStatus >= 400 && end.httpStatus < 500;
    if (refused || !Fplayed) {
        stopped();
        const std::string error =
            !end.error.empty() ? end.error : std::string(Fplayed ? lostconnectiontext : endedtext);
        return {TEndAction::failed, error, 0};
    }
    // A stream that ends again within 30 seconds keeps its earlier Flostat, so brief recoveries
    // cannot stretch the 10 minutes.
    if (!Flost || steady) {
        // Lost now: the count starts.
        Flost = true;
        Fattempts = 0;
        Flostat = now;
    }
    Freconnecting = true;
    if (now - Flostat >= reconnectlimitseconds) {
        stopped();
        return {TEndAction::failed, Flasterror.empty() ? std::string(lostconnectiontext) : Flasterror, 0};
    }
    // Attempts 0 to 4 wait 1, 2, 4, 8 and 16 seconds, later ones 30; testing for 5 first also
    // keeps the shift small.
    const int wait =
        Fattempts >= 5 ? longestretryseconds : std::min(longestretryseconds, firstretryseconds << Fattempts);
    ++Fattempts;
    return {TEndAction::reconnect, {}, wait};
}
