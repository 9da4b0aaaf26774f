#include "player/playback/streambuffering.h"

namespace {

TBufferingAction stepto(TPipelineStep step)
{
    TBufferingAction action;
    action.step = step;
    return action;
}

}  // namespace

TBufferingAction TStreamBuffering::start(TPrerollStart answer)
{
    Fwanted = true;
    Fbuffering = false;
    Fprerolled = false;
    Frunning = false;
    Ffilled = false;
    Flastreport = -1;
    switch (answer) {
    case TPrerollStart::failed: stop(); return stepto(TPipelineStep::stop);
    case TPrerollStart::prerolling: Flive = false; return {};
    case TPrerollStart::live: Flive = true; return stepto(TPipelineStep::play);
    }
    return {};
}

TBufferingAction TStreamBuffering::buffering(int percent)
{
    if (!Fwanted)
        return {};
    if (percent >= 100) {
        Ffilled = Frunning;
        return Flive ? TBufferingAction{} : resume();
    }
    // Running with a buffer that has not been full since: the sink is filling itself from it.
    if (Frunning && !Ffilled)
        return {};
    TBufferingAction action = report(percent);
    if (!Flive && Frunning)
        action.step = hold().step;
    return action;
}

TBufferingAction TStreamBuffering::prerolled()
{
    if (!Fwanted)
        return {};
    Fprerolled = true;
    if (Fbuffering) {
        TBufferingAction action;
        action.ask = true;
        return action;
    }
    return stepto(TPipelineStep::play);
}

TBufferingAction TStreamBuffering::running()
{
    if (!Fwanted || Fbuffering)
        return {};
    Frunning = true;
    return report(100);
}

TBufferingAction TStreamBuffering::asked(bool busy)
{
    if (!held() || busy)
        return {};
    return resume();
}

TBufferingAction TStreamBuffering::failed()
{
    if (!Fwanted)
        return {};
    stop();
    return stepto(TPipelineStep::stop);
}

void TStreamBuffering::stop()
{
    Fwanted = false;
    Fbuffering = false;
    Fprerolled = false;
    Frunning = false;
    Ffilled = false;
}

TBufferingAction TStreamBuffering::report(int percent)
{
    if (percent == Flastreport)
        return {};
    Flastreport = percent;
    TBufferingAction action;
    action.report = percent;
    return action;
}

TBufferingAction TStreamBuffering::hold()
{
    if (Fbuffering)
        return {};
    Fbuffering = true;
    Frunning = false;
    Ffilled = false;
    return stepto(Fprerolled ? TPipelineStep::pause : TPipelineStep::none);
}

TBufferingAction TStreamBuffering::resume()
{
    if (!Fbuffering)
        return {};
    Fbuffering = false;
    return stepto(Fprerolled ? TPipelineStep::play : TPipelineStep::none);
}
