#include "tests/support/soundservices.h"

#include "platform/pulse/pulsecapture.h"
#include "platform/qt/qtmainthreadqueue.h"
#include "recorder/logic/encoderworker.h"
#include "recorder/outputformats.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct TFormatCase {
    const char* name;
    TQuality quality;
    const char* codec;
    int bitrate;  // expected stream bit rate, 0 when the codec reports none
};

// The output format that writes with that codec.
const OutputFormat& formatfor(const std::string& codec)
{
    const TSaveAsType id = codec == "mp3" ? TSaveAsType::mp3 : codec == "wmav2" ? TSaveAsType::wma : TSaveAsType::ogg;
    return formatOf(recorderOutputFormats(), id);
}

EncoderQuality qualityfor(const std::string& codec, TQuality quality)
{
    return formatfor(codec).qualities.at(static_cast<std::size_t>(quality));
}

class EncoderTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SOUND_SERVER();
        testapplication();
        ASSERT_TRUE(Ffolder.isValid());
    }

    // What one encoder told, in order.
    struct Reports {
        std::vector<std::string> failures;
        std::vector<long long> frames;
        // Runs the events until something new was told, or the time is up.
        static bool waitForMore(const auto& told, int milliseconds)
        {
            const std::size_t before = told.size();
            return QTest::qWaitFor([&] { return told.size() > before; }, milliseconds);
        }
    };

    std::unique_ptr<EncoderWorker> makeencoder(const std::string& codec, const std::string& source = "sine",
                                               Reports* reports = nullptr, ICapturePort* capture = nullptr)
    {
        EncoderEvents events;
        if (reports) {
            events.failed = [reports](const std::string& text) { reports->failures.push_back(text); };
            events.recorded = [reports](long long frames) { reports->frames.push_back(frames); };
        }
        auto encoder = std::make_unique<EncoderWorker>(
            capture ? *capture : Fcapture, formatfor(codec).makeWriter, [source] { return source; }, Fmainthread,
            std::move(events));
        // As the program makes them: at High until told otherwise.
        encoder->setquality(qualityfor(codec, TQuality::high));
        return encoder;
    }

    QString path(const char* name) const { return Ffolder.filePath(QString::fromLatin1(name)); }

    // Records for the given wall-clock time (the events of the encoder keep flowing meanwhile).
    static void recordfor(int milliseconds) { QTest::qWait(milliseconds); }

    QTemporaryDir Ffolder;
    PulseCapture Fcapture;
    QtMainThreadQueue Fmainthread;
};

class FormatTest : public EncoderTest, public testing::WithParamInterface<TFormatCase> {};

TEST_P(FormatTest, WritesADecodableFileOfTheRecordedLength)
{
    const TFormatCase& format = GetParam();
    // The monitor source is paced in real time; the sine source runs ahead in bursts.
    Reports reports;
    auto encoder = makeencoder(format.codec, pacedsource(), &reports);
    const QString file = path("recording");
    encoder->setfilename(file.toStdString());
    encoder->setquality(qualityfor(format.codec, format.quality));

    QElapsedTimer clock;
    clock.start();
    encoder->run();
    EXPECT_EQ(encoder->status(), TEncoderStatus::playing);
    recordfor(1500);
    encoder->stop();
    const double recorded = static_cast<double>(clock.elapsed()) / 1000.0;
    encoder->waitUntilIdle();
    EXPECT_EQ(encoder->status(), TEncoderStatus::idle);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.failures.size(), 0u);

    const auto info = probe(file);
    ASSERT_EQ(info.at("exitcode"), "0");
    EXPECT_EQ(info.at("codec_name"), format.codec);
    EXPECT_EQ(info.at("sample_rate"), "48000");
    EXPECT_EQ(info.at("channels"), "2");
    if (format.bitrate > 0) {
        EXPECT_EQ(info.at("bit_rate"), std::to_string(format.bitrate));
    }
    EXPECT_NEAR(std::stod(info.at("duration")), recorded, 0.2);
    EXPECT_TRUE(decodescleanly(file));
}

INSTANTIATE_TEST_SUITE_P(FormatsAndQualities, FormatTest,
                         testing::Values(TFormatCase{"Mp3Low", TQuality::low, "mp3", 32000},
                                         TFormatCase{"Mp3High", TQuality::high, "mp3", 160000},
                                         TFormatCase{"Mp3Excellent", TQuality::excellent, "mp3", 224000},
                                         // WMA's codec rate leaves room for the container's
                                         // payload headers: the file takes the stated rate.
                                         TFormatCase{"WmaLow", TQuality::low, "wmav2", 28688},
                                         TFormatCase{"WmaHigh", TQuality::high, "wmav2", 188056},
                                         TFormatCase{"WmaExcellent", TQuality::excellent, "wmav2", 219560},
                                         // Vorbis states its nominal bitrate: 96 kbit/s at quality
                                         // 0.2, 160 kbit/s at 0.5.
                                         TFormatCase{"OggLow", TQuality::low, "vorbis", 96000},
                                         TFormatCase{"OggHigh", TQuality::high, "vorbis", 160000},
                                         TFormatCase{"OggExcellent", TQuality::excellent, "vorbis", 192000}),
                         [](const testing::TestParamInfo<TFormatCase>& row) { return std::string(row.param.name); });

TEST_F(EncoderTest, PausedSpanIsNotRecorded)
{
    auto encoder = makeencoder("vorbis", pacedsource());
    const QString file = path("paused.ogg");
    encoder->setfilename(file.toStdString());
    encoder->setquality(qualityfor("vorbis", TQuality::high));
    QElapsedTimer clock;
    clock.start();
    encoder->run();
    recordfor(1000);
    encoder->pause();
    double recorded = static_cast<double>(clock.elapsed()) / 1000.0;
    EXPECT_EQ(encoder->status(), TEncoderStatus::paused);
    recordfor(1500);
    encoder->resume();
    clock.restart();
    recordfor(1000);
    encoder->stop();
    recorded += static_cast<double>(clock.elapsed()) / 1000.0;
    encoder->waitUntilIdle();
    const auto info = probe(file);
    EXPECT_NEAR(std::stod(info.at("duration")), recorded, 0.2);
}

TEST_F(EncoderTest, Mp3EndsWithAnEmptyId3v1Tag)
{
    auto encoder = makeencoder("mp3");
    const QString file = path("tagged.mp3");
    encoder->setfilename(file.toStdString());
    encoder->run();
    recordfor(500);
    encoder->stop();
    encoder->waitUntilIdle();

    QFile mp3(file);
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    ASSERT_GT(mp3.size(), 128);
    mp3.seek(mp3.size() - 128);
    const QByteArray tag = mp3.read(128);
    QByteArray expected(128, '\0');
    expected.replace(0, 3, "TAG");
    expected[127] = static_cast<char>(255);
    EXPECT_EQ(tag, expected);
    const auto info = probe(file);
    EXPECT_EQ(info.count("TAG:genre"), 0u);  // no genre shown
}

// The start fails with its reason, and nothing is left on the disk.
class FailedStartTest : public EncoderTest, public testing::WithParamInterface<const char*> {};

TEST_P(FailedStartTest, FailsWithItsReasonAndLeavesNoFile)
{
    {
        auto encoder = makeencoder(GetParam(), "no.such.source");
        const QString file = path("nosource");
        encoder->setfilename(file.toStdString());
        try {
            encoder->run();
            ADD_FAILURE() << "run did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("input device"), std::string::npos) << error.what();
        }
        EXPECT_EQ(encoder->status(), TEncoderStatus::idle);
        EXPECT_FALSE(QFile::exists(file));
    }
    {
        auto encoder = makeencoder(GetParam());
        encoder->setfilename(path("missing/sub/file").toStdString());
        try {
            encoder->run();
            ADD_FAILURE() << "run did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos) << error.what();
        }
    }
}

TEST_P(FailedStartTest, AnExistingFileIsNeverOverwritten)
{
    const QString file = path("existing");
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an earlier recording");
    }
    auto encoder = makeencoder(GetParam());
    encoder->setfilename(file.toStdString());
    EXPECT_THROW(encoder->run(), std::runtime_error);
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("an earlier recording"));
}

// A write that fails while recording (a full disk; here the file size limit, which fails a write
// the same way) ends the recording with its reason, the file kept as far as it was written.
TEST_P(FailedStartTest, WriteFailureWhileRecordingEndsIt)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Reports reports;
    auto encoder = makeencoder(GetParam(), pacedsource(), &reports);
    encoder->setfilename(path("full").toStdString());
    encoder->setquality(qualityfor(GetParam(), TQuality::excellent));
    encoder->run();
    const bool failed = Reports::waitForMore(reports.failures, 30000);
    encoder->waitUntilIdle();
    setrlimit(RLIMIT_FSIZE, &previous);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(reports.failures.at(0).empty());
    EXPECT_EQ(encoder->status(), TEncoderStatus::idle);
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedStartTest, testing::Values("mp3", "wmav2", "vorbis"));

// Runs the encoders until each has ended by itself (their frame limits) or the time is up.
bool waitforend(const std::vector<EncoderWorker*>& encoders, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool running = std::any_of(encoders.begin(), encoders.end(),
                                         [](EncoderWorker* e) { return e->status() != TEncoderStatus::idle; });
        if (!running)
            return true;
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(100);
    }
}

TEST_F(EncoderTest, TimedRecordingsHoldExactlyTheirMinuteInEveryFormat)
{
    constexpr long long minute = 60 * 48000;
    const char* codecs[] = {"mp3", "wmav2", "vorbis"};
    std::vector<std::unique_ptr<EncoderWorker>> encoders;
    std::vector<std::unique_ptr<Reports>> reports;
    // The three at once: one minute of the test run instead of three.
    for (const char* codec : codecs) {
        reports.push_back(std::make_unique<Reports>());
        encoders.push_back(makeencoder(codec, realtimesource(), reports.back().get()));
        encoders.back()->setfilename(path(codec).toStdString());
        encoders.back()->setquality(qualityfor(codec, TQuality::high));
        encoders.back()->setframelimit(minute);
    }
    for (auto& encoder : encoders)
        encoder->run();
    std::vector<EncoderWorker*> running;
    for (auto& encoder : encoders)
        running.push_back(encoder.get());
    ASSERT_TRUE(waitforend(running, 120000));
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < encoders.size(); ++i) {
        SCOPED_TRACE(codecs[i]);
        ASSERT_FALSE(reports[i]->frames.empty());
        EXPECT_EQ(reports[i]->frames.back(), minute);
        const QString file = path(codecs[i]);
        EXPECT_NEAR(duration(file), 60.0, 0.1);
        // Decoders give the frames recorded, to a codec frame at most (MP3 1152, WMA 2048).
        EXPECT_LE(std::llabs(decodedFrames(file) - minute), 2048);
        EXPECT_TRUE(decodescleanly(file));
        EXPECT_EQ(quietwindows(file, 60.0), std::vector<double>{});
    }
}

TEST_F(EncoderTest, PauseInsideATimedRecordingLeavesOnlyItsSeam)
{
    auto encoder = makeencoder("mp3", realtimesource());
    const QString file = path("paused.mp3");
    encoder->setfilename(file.toStdString());
    encoder->setframelimit(20 * 48000);
    encoder->run();
    recordfor(7000);
    encoder->pause();
    EXPECT_EQ(encoder->status(), TEncoderStatus::paused);
    recordfor(5000);
    encoder->resume();
    ASSERT_TRUE(waitforend({encoder.get()}, 40000));
    EXPECT_NEAR(duration(file), 20.0, 0.1);
    EXPECT_EQ(quietwindows(file, 20.0), std::vector<double>{});
}

// A recording stopped by the user decodes to the frames the worker reported, in every format.
class StoppedLengthTest : public EncoderTest, public testing::WithParamInterface<const char*> {};

TEST_P(StoppedLengthTest, DecodesToTheFramesReported)
{
    Reports reports;
    auto encoder = makeencoder(GetParam(), realtimesource(), &reports);
    const QString file = path("stopped");
    encoder->setfilename(file.toStdString());
    encoder->run();
    recordfor(2500);
    encoder->stop();
    encoder->waitUntilIdle();
    QCoreApplication::processEvents();
    ASSERT_FALSE(reports.frames.empty());
    const long long reported = reports.frames.back();
    // A codec frame at most: MP3 1152, WMA 2048; Vorbis half a short block (ffmpeg's decoder has
    // been seen to end a live recording 128 frames short, which the writer alone never shows).
    const long long tolerance = std::string(GetParam()) == "mp3" ? 1152
        : std::string(GetParam()) == "wmav2"                     ? 2048
                                                                 : 128;
    EXPECT_LE(std::llabs(decodedFrames(file) - reported), tolerance)
        << reported << " reported, decoded " << decodedFrames(file);
    EXPECT_EQ(quietwindows(file, static_cast<double>(reported) / 48000.0 - 0.05), std::vector<double>{});
}

INSTANTIATE_TEST_SUITE_P(Formats, StoppedLengthTest, testing::Values("mp3", "wmav2", "vorbis"));

// The capture port of the sound server, noting when the first sound came in on the reading thread
// and how much it was.
class FirstSoundCapture final : public ICapturePort {
public:
    explicit FirstSoundCapture(ICapturePort& capture) : m_capture(capture) {}
    std::unique_ptr<ICaptureStream> openStream(const std::string& source) override
    {
        return std::make_unique<Stream>(*this, m_capture.openStream(source));
    }
    std::vector<TCaptureSource> listSources() override { return m_capture.listSources(); }

    std::mutex mutex;
    std::chrono::steady_clock::time_point firstTime;
    long long firstFrames = 0;

private:
    class Stream final : public ICaptureStream {
    public:
        Stream(FirstSoundCapture& owner, std::unique_ptr<ICaptureStream> stream)
            : m_owner(owner), m_stream(std::move(stream))
        {}
        bool read(std::vector<std::int16_t>& samples, int timeoutMs) override
        {
            const std::size_t before = samples.size();
            const bool overrun = m_stream->read(samples, timeoutMs);
            const std::lock_guard lock(m_owner.mutex);
            if (m_owner.firstFrames == 0 && samples.size() > before) {
                m_owner.firstTime = std::chrono::steady_clock::now();
                m_owner.firstFrames = static_cast<long long>((samples.size() - before) / channels);
            }
            return overrun;
        }
        void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment) override
        {
            m_stream->readUpTo(samples, moment);
        }
        long long lostFrames() const override { return m_stream->lostFrames(); }
        void pause() override { m_stream->pause(); }
        void resume() override { m_stream->resume(); }

    private:
        FirstSoundCapture& m_owner;
        std::unique_ptr<ICaptureStream> m_stream;
    };

    ICapturePort& m_capture;
};

TEST_F(EncoderTest, StopKeepsWhatWasHeardUpToThePress)
{
    // Vorbis files carry their exact length.
    Reports reports;
    FirstSoundCapture capture(Fcapture);
    auto encoder = makeencoder("vorbis", realtimesource(), &reports, &capture);
    const QString file = path("stopped.ogg");
    encoder->setfilename(file.toStdString());
    encoder->run();
    // A monitor hears its sink's sound only from the sink's next block on: the time counts from
    // the first sound that came in, as the reading thread took it (however late the main thread
    // hears of it).
    ASSERT_TRUE(Reports::waitForMore(reports.frames, 30000));
    recordfor(3000);
    const auto press = std::chrono::steady_clock::now();
    encoder->stop();
    double pressed = 0;
    {
        const std::lock_guard lock(capture.mutex);
        pressed = static_cast<double>(capture.firstFrames) / 48000.0 +
            std::chrono::duration<double>(press - capture.firstTime).count();
    }
    encoder->waitUntilIdle();
    QCoreApplication::processEvents();
    const double seconds = duration(file);
    // The first report runs ahead of the sink's playing by what the monitor hears before it
    // plays, a little over a block, and the stop keeps what was heard on the playing clock
    // (the capture's tests check the held sound itself).
    const double block = ICaptureStream::latencyMs / 1000.0;
    EXPECT_GE(seconds, pressed - 2 * block);
    // The monitor delivers up to one block ahead of the moment.
    EXPECT_LE(seconds, pressed + 2 * block);
    EXPECT_NEAR(static_cast<double>(reports.frames.back()) / 48000.0, seconds, 0.001);
    EXPECT_EQ(quietwindows(file, seconds - 0.05), std::vector<double>{});
}

}  // namespace
