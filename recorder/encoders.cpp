#include "recorder/encoders.h"

#include "platform/lame/lamewriter.h"
#include "platform/pulse/pulseencoder.h"
#include "platform/vorbis/vorbiswriter.h"
#include "platform/wma/wmawriter.h"
#include "recorder/logic/quality.h"
#include "recorder/mainform.h"

namespace {

TPulseEncoder::TWriterFactory writerfor(TSaveAsType format)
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

std::unique_ptr<IEncoder> makeencoder(TSaveAsType format, std::function<std::string()> source, TForm1& window)
{
    auto encoder = std::make_unique<TPulseEncoder>(writerfor(format), std::move(source));
    TPulseEncoder* raw = encoder.get();
    QObject::connect(raw, &TPulseEncoder::overrun, &window, &TForm1::DXAudioInOverrun);
    QObject::connect(raw, &TPulseEncoder::failed, &window,
                     [&window, raw](const QString& text) { window.encoderfailed(*raw, text); });
    QObject::connect(raw, &TPulseEncoder::recorded, &window,
                     [&window, raw](qint64 frames) { window.encoderrecorded(*raw, frames); });
    return encoder;
}
