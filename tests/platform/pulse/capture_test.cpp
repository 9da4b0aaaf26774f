#include "tests/support/soundservices.h"

#include "platform/pulse/pulsecapture.h"
#include "platform/pulse/pulsestream.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

TEST(PulseCapture, ListsTheDefaultSourceFirstByDescription)
{
    REQUIRE_SOUND_SERVER();
    const auto sources = PulseCapture().listSources();
    ASSERT_GE(sources.size(), 2u);
    EXPECT_EQ(sources.front().name, "sine");
    EXPECT_EQ(sources.front().description, "Sine source at 440 Hz");
    const bool monitor = std::any_of(sources.begin(), sources.end(), [](const TCaptureSource& s) {
        return s.name == "nullsink.monitor" && s.description == "Monitor of Null Output";
    });
    EXPECT_TRUE(monitor);
}

TEST(PulseStream, DeliversTheSineAtHalfScale)
{
    REQUIRE_SOUND_SERVER();
    PulseStream capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.size() < 48000u * 2)
        capture.read(samples, 1000);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
}

TEST(PulseStream, SoundLeftWaitingIsAnOverrun)
{
    REQUIRE_SOUND_SERVER();
    PulseStream capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.empty())
        EXPECT_FALSE(capture.read(samples, 1000));
    // Not reading for a while leaves more waiting than the buffer holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    samples.clear();
    EXPECT_TRUE(capture.read(samples, 1000));
    EXPECT_EQ(samples.size(), PulseStream::bufferFrames * PulseStream::channels);
}

// The sound the server held when a stop was pressed is kept up to the press and no further, on
// the sink's playing clock.
TEST(PulseStream, ReadingUpToAMomentKeepsWhatTheServerHeldBeforeIt)
{
    REQUIRE_SOUND_SERVER();
    using namespace std::chrono;
    const double block = PulseStream::latencyMs / 1000.0;
    struct TCase {
        const char* name;
        milliseconds pressafterlastread;  // from the last read to the press
        milliseconds heldafterpress;  // from the press to the stop being handled
    };
    const TCase cases[] = {
        {"pressed as it is handled", 600ms, 0ms},
        {"pressed a while before it is handled", 300ms, 400ms},
        {"pressed before the last read", -300ms, 500ms},
    };
    PulseStream capture(realtimesource());
    // A monitor hears its sink's sound only some time after it connects.
    for (std::vector<std::int16_t> first; first.empty();)
        capture.read(first, PulseStream::latencyMs);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::int16_t> samples;
        const auto steady = steady_clock::now() + 1s;
        while (steady_clock::now() < steady)
            capture.read(samples, PulseStream::latencyMs);
        const auto lastread = steady_clock::now();
        const auto moment = lastread + row.pressafterlastread;
        std::this_thread::sleep_until(std::max(moment, lastread) + row.heldafterpress);
        samples.clear();
        capture.readUpTo(samples, moment);
        const double kept = static_cast<double>(samples.size()) / PulseStream::channels / PulseStream::rate;
        const double expected = std::max(0.0, std::chrono::duration<double>(row.pressafterlastread).count());
        // The monitor hears the sound a little over a block before it plays; what was waiting
        // when reading stopped had come in up to a block before.
        EXPECT_GE(kept, expected - 2 * block);
        EXPECT_LE(kept, expected + block);
    }
}

// A source paced in real time hands its sound over in packets smaller than a block; a read waits
// for a whole block rather than returning each packet on its own.
TEST(PulseStream, AReadBringsAWholeBlockFromASourceOfSmallPackets)
{
    REQUIRE_SOUND_SERVER();
    PulseStream capture(realtimesource());
    for (std::vector<std::int16_t> first; first.empty();)
        capture.read(first, PulseStream::latencyMs);
    const std::size_t block =
        static_cast<std::size_t>(PulseStream::rate) * PulseStream::latencyMs / 1000 * PulseStream::channels;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::int16_t> samples;
        capture.read(samples, 10000);
        EXPECT_GE(samples.size(), block) << i;
    }
}

// The reading stops for longer than the server holds: what the server dropped meanwhile is counted
// as lost, as long as the stall was, less what the server and the connection held.
TEST(PulseStream, AStallLongerThanTheServerHoldsCountsTheSoundDropped)
{
    REQUIRE_SOUND_SERVER();
    using namespace std::chrono;
    constexpr int serverBufferMs = 1000;
    PulseStream capture(realtimesource(), serverBufferMs);
    const auto readFrames = [&](long long frames) {
        std::vector<std::int16_t> samples;
        while (static_cast<long long>(samples.size()) < frames * PulseStream::channels)
            capture.read(samples, PulseStream::latencyMs);
    };
    readFrames(1);
    readFrames(PulseStream::rate);
    EXPECT_EQ(capture.lostFrames(), 0);
    const auto stallStart = steady_clock::now();
    std::this_thread::sleep_for(4s);
    const double stalled = std::chrono::duration<double>(steady_clock::now() - stallStart).count();
    // The backlog, then steady blocks that show the shortfall.
    readFrames(3 * PulseStream::rate);
    const double lost = static_cast<double>(capture.lostFrames()) / PulseStream::rate;
    const double held = serverBufferMs / 1000.0;
    EXPECT_GE(lost, stalled - held - 0.5) << "stalled " << stalled << " s";
    EXPECT_LE(lost, stalled - held + 0.5) << "stalled " << stalled << " s";
}

TEST(PulseStream, MissingSourceThrows)
{
    REQUIRE_SOUND_SERVER();
    EXPECT_THROW(PulseStream("no.such.source"), std::runtime_error);
}

namespace {

// Runs pactl with the words and gives what it wrote.
QByteArray pactl(const QStringList& words)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), words);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

// A socket of the server's own for this test's streams, which the server closes, with every
// connection through it, once the socket's module goes.
class PrivateSocket {
public:
    PrivateSocket()
    {
        m_module =
            QString::fromUtf8(pactl({QStringLiteral("load-module"), QStringLiteral("module-native-protocol-unix"),
                                     QStringLiteral("auth-anonymous=1"), QStringLiteral("socket=") + path()})
                                  .trimmed());
    }
    ~PrivateSocket() { close(); }
    PrivateSocket(const PrivateSocket&) = delete;
    PrivateSocket& operator=(const PrivateSocket&) = delete;

    bool loaded() const { return !m_module.isEmpty(); }
    // A stream from the source, connected through this socket.
    std::unique_ptr<PulseStream> open(const std::string& source) const
    {
        const std::string shared = std::getenv("PULSE_SERVER");
        setenv("PULSE_SERVER", ("unix:" + path()).toUtf8().constData(), 1);
        try {
            auto stream = std::make_unique<PulseStream>(source);
            setenv("PULSE_SERVER", shared.c_str(), 1);
            return stream;
        } catch (...) {
            setenv("PULSE_SERVER", shared.c_str(), 1);
            throw;
        }
    }
    // Ends every connection made through it.
    void close()
    {
        if (loaded())
            pactl({QStringLiteral("unload-module"), m_module});
        m_module.clear();
    }

private:
    QString path() const { return m_folder.filePath(QStringLiteral("native")); }

    QTemporaryDir m_folder;
    QString m_module;
};

}  // namespace

// A read tells which went: the connection to the server, or the source the stream records.
TEST(PulseStream, ALostStreamSaysWhetherTheServerOrTheDeviceWent)
{
    REQUIRE_SOUND_SERVER();
    testapplication();
    struct Case {
        const char* loss;
        std::function<void(PrivateSocket& socket, const QString& module)> cause;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"server connection ended", [](PrivateSocket& socket, const QString&) { socket.close(); },
         "The sound server stopped: "},
        {"source removed",
         [](PrivateSocket&, const QString& module) {
             pactl({QStringLiteral("unload-module"), module});
         },
         "The input device stopped: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loss);
        const QString sink = QStringLiteral("lost%1").arg(QCoreApplication::applicationPid());
        const QString module =
            QString::fromUtf8(pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                     QStringLiteral("sink_name=") + sink})
                                  .trimmed());
        ASSERT_FALSE(module.isEmpty());
        std::string message;
        {
            PrivateSocket socket;
            ASSERT_TRUE(socket.loaded());
            const auto capture = socket.open((sink + QStringLiteral(".monitor")).toStdString());
            std::vector<std::int16_t> samples;
            capture->read(samples, 100);
            c.cause(socket, module);
            try {
                // Each read waits for the server at most a block; the loss comes with its answer,
                // long before this many.
                for (int reads = 0; reads < 600; ++reads)
                    capture->read(samples, 100);
            } catch (const std::runtime_error& e) {
                message = e.what();
            }
        }
        pactl({QStringLiteral("unload-module"), module});
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}
