/*
 * Builds the encoder of one output format and connects it to the recorder window. The worker gets
 * the capture port, the format's writer factory, the source chooser and the main thread's queue;
 * callbacks then carry its overruns, losses, frame counts and failures to the window. A further
 * callback makes the tags from the station, the source's description and the current time.
 */
#include "recorder/encoders.h"

#include "platform/qt/systemclock.h"
#include "recorder/captureparts.h"
#include "recorder/logic/encoderworker.h"
#include "recorder/logic/recordingtags.h"
#include "recorder/recorderwindow.h"

#include <cstdio>

namespace {

// The description the sound server gives the source (empty: the default source), or its name.
std::string describeSource(ICapturePort& capture, const std::string& source)
{
    const std::vector<TCaptureSource> sources = capture.listSources();
    // The port lists the default source first; with no sources the description stays empty.
    if (source.empty())
        return sources.empty() ? std::string() : sources.front().description;
    for (const TCaptureSource& each : sources)
        if (each.name == source)
            return each.description.empty() ? source : each.description;
    // A named source missing from the list is still described by its name.
    return source;
}

}  // namespace

// The callbacks keep references to capture and window, so both must outlive the encoder's use of
// them.
std::unique_ptr<IEncoder> makeEncoder(CaptureParts& capture, const OutputFormat& format,
                                      std::function<std::string()> source, RecorderWindow& window)
{
    auto encoder =
        std::make_unique<EncoderWorker>(*capture.capture, format.makeWriter, std::move(source), *capture.mainThread);
    // Tells the window which encoder is reporting; the address stays the same when the unique_ptr
    // is moved to the caller.
    const IEncoder* self = encoder.get();
    EncoderEvents events;
    events.overrun = [&window] { window.captureOverrun(); };
    events.failed = [&window, self](const std::string& text) {
        window.encoderfailed(*self, QString::fromStdString(text));
    };
    events.recorded = [&window, self](long long frames) { window.encoderrecorded(*self, frames); };
    events.lost = [&window](long long frames) {
        // At 48000 frames a second, 72000 lost frames print as 1.5 s.
        std::fprintf(stderr, "Lost: %.1f s of sound the sound server dropped\n",
                     static_cast<double>(frames) / static_cast<double>(framespersecond));
        window.captureLost(frames);
    };
    encoder->setEvents(std::move(events));
    // Sources and clock are read at each call, not when the encoder is made.
    encoder->setTagChoice([&capture](const std::string& chosen, const std::string& station) {
        return makeRecordingTags(station, describeSource(*capture.capture, chosen),
                                 decodeDateTime(SystemClock().now()));
    });
    // Until the window gives a quality the encoder records at High.
    encoder->setquality(format.qualities.at(static_cast<std::size_t>(TQuality::high)));
    return encoder;
}
