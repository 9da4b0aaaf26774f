#include "recorder/encoders.h"

#include "recorder/captureparts.h"
#include "recorder/logic/encoderworker.h"
#include "recorder/recorderwindow.h"

std::unique_ptr<IEncoder> makeEncoder(CaptureParts& capture, const OutputFormat& format,
                                      std::function<std::string()> source, RecorderWindow& window)
{
    auto encoder =
        std::make_unique<EncoderWorker>(*capture.capture, format.makeWriter, std::move(source), *capture.mainThread);
    const IEncoder* self = encoder.get();
    EncoderEvents events;
    events.overrun = [&window] { window.captureOverrun(); };
    events.failed = [&window, self](const std::string& text) {
        window.encoderfailed(*self, QString::fromStdString(text));
    };
    events.recorded = [&window, self](long long frames) { window.encoderrecorded(*self, frames); };
    encoder->setEvents(std::move(events));
    // Until the window gives a quality the encoder records at High.
    encoder->setquality(format.qualities.at(static_cast<std::size_t>(TQuality::high)));
    return encoder;
}
