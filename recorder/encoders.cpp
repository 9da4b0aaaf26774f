#include "recorder/encoders.h"

#include "platform/lame/lamewriter.h"
#include "platform/vorbis/vorbiswriter.h"
#include "platform/wma/wmawriter.h"
#include "recorder/captureparts.h"
#include "recorder/logic/encoderworker.h"
#include "recorder/mainform.h"

namespace {

EncoderWorker::WriterFactory writerfor(TSaveAsType format)
{
    switch (format) {
    case TSaveAsType::mp3:
        return [](const std::string& name, const TEncoderQuality& q) -> std::unique_ptr<IAudioFileWriter> {
            return std::make_unique<TLameWriter>(name, q.mp3bitrate);
        };
    case TSaveAsType::wma:
        return [](const std::string& name, const TEncoderQuality& q) -> std::unique_ptr<IAudioFileWriter> {
            return std::make_unique<TWmaWriter>(name, q.wmabitrate);
        };
    case TSaveAsType::ogg: break;
    }
    return [](const std::string& name, const TEncoderQuality& q) -> std::unique_ptr<IAudioFileWriter> {
        return std::make_unique<TVorbisWriter>(name, q.oggquality, q.oggnominal);
    };
}

}  // namespace

std::unique_ptr<IEncoder> makeEncoder(CaptureParts& capture, TSaveAsType format, std::function<std::string()> source,
                                      TForm1& window)
{
    auto encoder =
        std::make_unique<EncoderWorker>(*capture.capture, writerfor(format), std::move(source), *capture.mainThread);
    const IEncoder* self = encoder.get();
    EncoderEvents events;
    events.overrun = [&window] { window.DXAudioInOverrun(); };
    events.failed = [&window, self](const std::string& text) {
        window.encoderfailed(*self, QString::fromStdString(text));
    };
    events.recorded = [&window, self](long long frames) { window.encoderrecorded(*self, frames); };
    encoder->setEvents(std::move(events));
    return encoder;
}
