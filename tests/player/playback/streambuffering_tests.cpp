/*
 * Checks the decisions that keep a stream paused until its buffer is full. Each scenario feeds a
 * list of pipeline events to a fresh TStreamBuffering and compares, after every event, the action
 * it returns and whether playback is held. An action combines a pipeline step, an optional
 * percentage to report and a request to ask the buffer for its state. The object keeps its state
 * between events, so the order of the steps in a scenario is part of what it tests.
 */
#include "player/playback/streambuffering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One event of the pipeline, as the engine would hand it over.
struct TEvent {
    enum TKind { prerolling, live, startfailed, buffer, prerolled, running, busy, full, error, stop } kind;
    // Read only for the buffer event; the other kinds leave it at 0.
    int percent = 0;
};

TEvent buffer(int percent)
{
    return {TEvent::buffer, percent};
}

// Turns one event into the matching call. Three kinds are outcomes of start(), and busy and full
// are the two answers to an earlier request to ask the buffer. stop() returns no action, so an
// empty one is given in its place for the comparison.
TBufferingAction feed(TStreamBuffering& buffering, const TEvent& event)
{
    switch (event.kind) {
    case TEvent::prerolling: return buffering.start(TPrerollStart::prerolling);
    case TEvent::live: return buffering.start(TPrerollStart::live);
    case TEvent::startfailed: return buffering.start(TPrerollStart::failed);
    case TEvent::buffer: return buffering.buffering(event.percent);
    case TEvent::prerolled: return buffering.prerolled();
    case TEvent::running: return buffering.running();
    case TEvent::busy: return buffering.asked(true);
    case TEvent::full: return buffering.asked(false);
    case TEvent::error: return buffering.failed();
    case TEvent::stop: buffering.stop(); return {};
    }
    return {};
}

// Turns an action into text so that a mismatch reads as "pause report 0" against "play", not as
// raw values.
std::string described(const TBufferingAction& action)
{
    // Indexed by the numeric value of TPipelineStep, so the words must stay in the order of that
    // enum, and a new step needs a word here or the lookup reads past the end.
    static const char* const steps[] = {"none", "pause", "play", "stop"};
    std::string text = steps[static_cast<int>(action.step)];
    if (action.report)
        text += " report " + std::to_string(*action.report);
    if (action.ask)
        text += " ask";
    return text;
}

TBufferingAction action(TPipelineStep step, std::optional<int> percent = std::nullopt, bool ask = false)
{
    TBufferingAction made;
    made.step = step;
    made.report = percent;
    made.ask = ask;
    return made;
}

// The actions expected by the scenarios, named so that a table row reads as event, action, held.
const TBufferingAction nothing = action(TPipelineStep::none);
const TBufferingAction pause = action(TPipelineStep::pause);
const TBufferingAction play = action(TPipelineStep::play);
const TBufferingAction stop = action(TPipelineStep::stop);
// Expected when prerolling ends while the buffer still holds playback. The answer decides: busy
// keeps waiting, and full starts playback even if no event for 100 ever arrived.
const TBufferingAction ask = action(TPipelineStep::none, std::nullopt, true);
// The step defaults to none; a running stream that falls to 0 needs both at once, a report and a
// pause.
TBufferingAction report(int percent, TPipelineStep step = TPipelineStep::none)
{
    return action(step, percent);
}

struct TStep {
    TEvent event;
    TBufferingAction action;
    // Whether playback must wait for the buffer after this event. False by default, so rows
    // mention it only while a hold lasts.
    bool held = false;
};

struct TScenario {
    const char* name;
    std::vector<TStep> steps;
};

// GoogleTest finds this by its name and argument type and prints the scenario's name in place of
// the object's bytes.
void PrintTo(const TScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class StreamBuffering : public ::testing::TestWithParam<TScenario> {};

TEST_P(StreamBuffering, DecidesEachStepFromTheEventsSoFar)
{
    // One object serves the whole scenario, so each decision depends on all the events before it;
    // the index in the messages, counted from 0, tells which step went wrong.
    TStreamBuffering buffering;
    int index = 0;
    for (const TStep& step : GetParam().steps) {
        const TBufferingAction action = feed(buffering, step.event);
        EXPECT_EQ(described(action), described(step.action)) << GetParam().name << ", step " << index;
        EXPECT_EQ(buffering.held(), step.held) << GetParam().name << ", step " << index;
        ++index;
    }
}

// In the stream that runs dry, buffer(0) pauses and reports 0, a first buffer(5) reports 5, a
// second one says nothing because the figure is unchanged, and buffer(100) plays. The 100 itself
// is reported only once the pipeline is running. A live source reports 30 but isn't held. While a
// hold lasts, running gives no report, as playback is about to pause again. After an error or a
// stop, events give nothing until the next start, and then 10 is reported again although it was
// reported before.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, StreamBuffering,
    ::testing::Values(
        TScenario{"a file prerolls and plays without buffering",
                  {{{TEvent::prerolling}, nothing}, {{TEvent::prerolled}, play}, {{TEvent::running}, report(100)}}},
        TScenario{"a network stream fills its buffer while prerolling, then plays",
                  {{{TEvent::prerolling}, nothing},
                   {buffer(0), report(0), true},
                   {buffer(40), report(40), true},
                   {buffer(100), nothing},
                   {{TEvent::prerolled}, play},
                   {{TEvent::running}, report(100)}}},
        TScenario{"prerolled before the buffer is full: the buffer is asked, playback waits for 100",
                  {{{TEvent::prerolling}, nothing},
                   {buffer(10), report(10), true},
                   {{TEvent::prerolled}, ask, true},
                   {{TEvent::busy}, nothing, true},
                   {buffer(60), report(60), true},
                   {buffer(100), play},
                   {{TEvent::running}, report(100)}}},
        TScenario{"a held buffer that answers full lets playback run although its 100 went unposted",
                  {{{TEvent::prerolling}, nothing},
                   {buffer(10), report(10), true},
                   {{TEvent::prerolled}, ask, true},
                   {{TEvent::full}, play},
                   {{TEvent::running}, report(100)},
                   {{TEvent::full}, nothing}}},
        TScenario{"a running stream that runs dry holds and plays on when refilled",
                  {{{TEvent::prerolling}, nothing},
                   {{TEvent::prerolled}, play},
                   {{TEvent::running}, report(100)},
                   {buffer(0), report(0, TPipelineStep::pause), true},
                   {{TEvent::prerolled}, ask, true},
                   {{TEvent::busy}, nothing, true},
                   {buffer(5), report(5), true},
                   {buffer(5), nothing, true},
                   {buffer(100), play},
                   {{TEvent::running}, report(100)}}},
        TScenario{"PLAYING reached by a change under way when the hold came reports nothing",
                  {{{TEvent::prerolling}, nothing},
                   {{TEvent::prerolled}, play},
                   {buffer(20), report(20, TPipelineStep::pause), true},
                   {{TEvent::running}, nothing, true}}},
        TScenario{"a live source neither prerolls nor waits for its buffer",
                  {{{TEvent::live}, play},
                   {buffer(30), report(30)},
                   {buffer(100), nothing},
                   {{TEvent::running}, report(100)}}},
        TScenario{"a pipeline that cannot start is stopped",
                  {{{TEvent::startfailed}, stop}, {buffer(50), nothing}, {{TEvent::running}, nothing}}},
        TScenario{"an error stops playback and later events are ignored",
                  {{{TEvent::prerolling}, nothing},
                   {buffer(10), report(10), true},
                   {{TEvent::error}, stop},
                   {{TEvent::error}, nothing},
                   {buffer(100), nothing},
                   {{TEvent::prerolled}, nothing}}},
        TScenario{"after a stop nothing is decided until the next play, which reports afresh",
                  {{{TEvent::prerolling}, nothing},
                   {buffer(10), report(10), true},
                   {{TEvent::stop}, nothing},
                   {buffer(10), nothing},
                   {{TEvent::full}, nothing},
                   {{TEvent::prerolling}, nothing},
                   {buffer(10), report(10), true},
                   {buffer(100), nothing},
                   {{TEvent::prerolled}, play},
                   {{TEvent::running}, report(100)}}}));

}  // namespace
