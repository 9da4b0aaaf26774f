/*
 * Decides from a pipeline's events when a stream runs or holds, and returns the step, percentage
 * or question for the caller to carry out. start() resets the state for a new run; after stop(),
 * later events yield empty actions. buffering() and asked() lead to hold() and resume(), which
 * name a step only once the first preroll is done.
 */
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
    TBufferingAction action;
    if (percent < 100)
        action = report(percent);
    if (Flive)
        return action;
    // Only the step is copied, so the percentage already in action survives.
    action.step = (percent < 100 ? hold() : resume()).step;
    return action;
}

TBufferingAction TStreamBuffering::prerolled()
{
    if (!Fwanted)
        return {};
    Fprerolled = true;
    // Fbuffering stays set, so the stream is held until asked(false) or a 100 percent report
    // resumes it.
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
}

TBufferingAction TStreamBuffering::report(int percent)
{
    // Repeats are dropped: 40, 40, 41 gives two reports.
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
    return stepto(Fprerolled ? TPipelineStep::pause : TPipelineStep::none);
}

TBufferingAction TStreamBuffering::resume()
{
    if (!Fbuffering)
        return {};
    Fbuffering = false;
    // Before the preroll only the flag clears; prerolled() then finds it clear and asks for play.
    return stepto(Fprerolled ? TPipelineStep::play : TPipelineStep::none);
}
