// The three file writers on their libraries alone, fed a tone: their tags, their rates, and what a
// killed program or a full disk leaves behind, as ffprobe and ffmpeg read them.
#include "tests/support/soundservices.h"

#include "recorder/outputformats.h"

#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WriterCase {
    const char* name;
    TSaveAsType format;
    const char* extension;
    const char* codec;
};

const WriterCase writerCases[] = {
    {"Mp3", TSaveAsType::mp3, "mp3", "mp3"},
    {"Ogg", TSaveAsType::ogg, "ogg", "vorbis"},
    {"Wma", TSaveAsType::wma, "wma", "wmav2"},
};

std::string caseName(const testing::TestParamInfo<WriterCase>& row)
{
    return row.param.name;
}

std::unique_ptr<IAudioFileWriter> makeWriter(TSaveAsType id, const std::string& fileName, TQuality quality,
                                             const RecordingTags& tags = {})
{
    const OutputFormat& format = formatOf(recorderOutputFormats(), id);
    return format.makeWriter(fileName, format.qualities.at(static_cast<std::size_t>(quality)), tags);
}

// A 440 Hz tone with a little noise, from the given frame on, in blocks of 100 ms as the worker
// writes; stops early when a write throws (the exception is passed on).
void writeTone(IAudioFileWriter& writer, long long frames, long long silentFrames = 0)
{
    constexpr long long block = 4800;
    std::vector<std::int16_t> samples;
    std::uint32_t noise = 12345;
    for (long long start = 0; start < frames; start += block) {
        const long long count = std::min(block, frames - start);
        samples.resize(static_cast<std::size_t>(count) * 2);
        for (long long i = 0; i < count; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double value = start + i < silentFrames
                ? 0.0
                : 8000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(start + i) / 48000.0) +
                    static_cast<double>(noise >> 22) - 512.0;
            samples[static_cast<std::size_t>(2 * i)] = samples[static_cast<std::size_t>(2 * i + 1)] =
                static_cast<std::int16_t>(value);
        }
        writer.write(samples.data(), static_cast<std::size_t>(count));
    }
}

// The tags of the container and of its stream (where Ogg keeps its comments) as ffprobe reads
// them, the keys in lower case.
std::map<std::string, std::string> tagsOf(const QString& file)
{
    std::map<std::string, std::string> tags;
    for (const QString& line : probedentries(file, QStringLiteral("format_tags:stream_tags"))) {
        const auto equals = line.indexOf('=');
        if (line.startsWith(QStringLiteral("TAG:")) && equals > 0)
            tags[line.mid(4, equals - 4).toLower().toStdString()] = line.mid(equals + 1).toStdString();
    }
    return tags;
}

// Runs the work in a child process, which ends as the work ends it (a kill) or exits with 0.
// True when the child ended by that signal (0: exited normally).
bool inChild(const std::function<void()>& work, int signal)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {}
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                       : WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

class FileWriterTest : public testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override
    {
        testapplication();
        ASSERT_TRUE(m_folder.isValid());
    }
    QString path(const char* name) const
    {
        return m_folder.filePath(QString::fromLatin1(name) + "." + QString::fromLatin1(GetParam().extension));
    }

    QTemporaryDir m_folder;
};

TEST_P(FileWriterTest, EveryTagReadsBack)
{
    const QString file = path("tagged");
    RecordingTags tags = makeRecordingTags("Radio Ünïcode ♪", "Monitor of Built-in Audio", {2026, 12, 18, 2, 5, 9, 0});
    {
        auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high, tags);
        writeTone(*writer, 48000);
        writer->finish();
    }
    const auto read = tagsOf(file);
    EXPECT_EQ(read.at("title"), "Radio Ünïcode ♪ 2026-12-18 02:05");
    EXPECT_EQ(read.at("artist"), "Radio Ünïcode ♪");
    EXPECT_EQ(read.at("album"), "Radio Ünïcode ♪");
    EXPECT_EQ(read.at("date"), "2026-12-18T02:05:09");
    EXPECT_EQ(read.at("input"), "Monitor of Built-in Audio");
    ASSERT_EQ(read.count("encoder"), 1u);
    EXPECT_FALSE(read.at("encoder").empty());
    EXPECT_TRUE(decodescleanly(file));
}

TEST_P(FileWriterTest, TheChaptersToldReadBack)
{
    const QString file = path("chapters");
    const std::vector<RecordingChapter> chapters = {{0, "Artist - First"},
                                                    {2 * 48000 + 24000, "Ärtist – Zweite ♪"},
                                                    {4 * 48000, "Third, \"quoted\""}};
    {
        auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high,
                                 makeRecordingTags("Radio 1", "Monitor", {2026, 12, 18, 2, 5, 9, 0}));
        writeTone(*writer, 5 * 48000);
        writer->setChapters(chapters);
        writer->finish();
    }
    EXPECT_TRUE(decodescleanly(file));
    EXPECT_LE(std::llabs(decodedFrames(file) - 5 * 48000), 2048);
    if (GetParam().format == TSaveAsType::wma) {
        QFile cue(file.left(file.size() - 3) + QStringLiteral("cue"));
        ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
        EXPECT_EQ(cue.readAll().toStdString(),
                  "PERFORMER \"Radio 1\"\r\n"
                  "TITLE \"Radio 1 2026-12-18 02:05\"\r\n"
                  "FILE \"chapters.wma\" WAVE\r\n"
                  "  TRACK 01 AUDIO\r\n"
                  "    TITLE \"Artist - First\"\r\n"
                  "    INDEX 01 00:00:00\r\n"
                  "  TRACK 02 AUDIO\r\n"
                  "    TITLE \"Ärtist – Zweite ♪\"\r\n"
                  "    INDEX 01 00:02:37\r\n"
                  "  TRACK 03 AUDIO\r\n"
                  "    TITLE \"Third, 'quoted'\"\r\n"
                  "    INDEX 01 00:04:00\r\n");
        return;
    }
    const auto read = chaptersof(file);
    ASSERT_EQ(read.size(), chapters.size());
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_NEAR(read[i].first, static_cast<double>(chapters[i].frame) / 48000.0, 0.001);
        EXPECT_EQ(read[i].second.toStdString(), chapters[i].title);
    }
    EXPECT_EQ(tagsOf(file).at("artist"), "Radio 1");
}

// A long show: more titles than the tags' room holds. The first ones are listed, and a last
// chapter from where the first left out starts says how many are not.
TEST_P(FileWriterTest, TitlesBeyondTheTagsRoomAreSaidToBeLeftOut)
{
    const QString file = path("manychapters");
    std::vector<RecordingChapter> chapters;
    for (int i = 0; i < 200; ++i)
        chapters.push_back({i * 1200LL, "Artist number " + std::to_string(i) + " - a title of some fifty characters"});
    {
        auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high, {});
        writeTone(*writer, 5 * 48000);
        writer->setChapters(chapters);
        writer->finish();
    }
    EXPECT_TRUE(decodescleanly(file));
    if (GetParam().format == TSaveAsType::wma) {
        // A cue sheet has room for every one.
        QFile cue(file.left(file.size() - 3) + QStringLiteral("cue"));
        ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
        EXPECT_EQ(cue.readAll().count("TRACK "), 200);
        return;
    }
    const auto read = chaptersof(file);
    ASSERT_GE(read.size(), 40u);
    ASSERT_LT(read.size(), chapters.size());
    const std::size_t listed = read.size() - 1;
    for (std::size_t i = 0; i < listed; ++i)
        EXPECT_EQ(read[i].second.toStdString(), chapters[i].title) << i;
    EXPECT_EQ(read.back().second.toStdString(), titlesNotListed(chapters.size() - listed));
    EXPECT_NEAR(read.back().first, static_cast<double>(chapters[listed].frame) / 48000.0, 0.001);
}

TEST_P(FileWriterTest, AFileLastsExactlyTheFramesWritten)
{
    // ffmpeg gives MP3 and WMA in whole codec frames at most; Vorbis to the sample.
    const long long tolerance = GetParam().format == TSaveAsType::mp3 ? 1152
        : GetParam().format == TSaveAsType::wma                       ? 2048
                                                                      : 0;
    for (const long long frames : {48000LL, 48018LL, 42827LL, 2 * 48000LL + 777, 5 * 48000LL + 1}) {
        for (const long long silent : {0LL, 14400LL}) {
            SCOPED_TRACE(frames);
            SCOPED_TRACE(silent);
            const QString file = path((std::to_string(frames) + "-" + std::to_string(silent)).c_str());
            {
                auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high);
                writeTone(*writer, frames, silent);
                writer->finish();
            }
            EXPECT_LE(std::llabs(decodedFrames(file) - frames), tolerance);
            // The container counts whole codec frames, the encoder's delay among them.
            EXPECT_NEAR(duration(file), static_cast<double>(frames) / 48000.0,
                        2.0 * static_cast<double>(tolerance) / 48000.0 + 0.001);
        }
    }
}

TEST_P(FileWriterTest, AKilledProgramLeavesAllButTheLastSecondWithItsLength)
{
    const QString file = path("killed");
    ASSERT_TRUE(inChild(
        [&] {
            auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high);
            writeTone(*writer, 8 * 48000);
            kill(getpid(), SIGKILL);
        },
        SIGKILL));
    const double decoded = static_cast<double>(decodedFrames(file)) / 48000.0;
    EXPECT_GE(decoded, 7.0);
    EXPECT_LE(decoded, 8.1);
    EXPECT_NEAR(duration(file), decoded, 0.15);
}

TEST_P(FileWriterTest, AFullDiskLeavesAReadableFileOfTheLengthItHolds)
{
    const QString file = path("full");
    // The file size limit fails a write as a full disk does; set in the child only.
    ASSERT_TRUE(inChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 120000;
            setrlimit(RLIMIT_FSIZE, &limit);
            auto writer = makeWriter(GetParam().format, file.toStdString(), TQuality::high);
            try {
                writeTone(*writer, 60 * 48000);
            } catch (const std::exception&) {}
            try {
                writer->finish();
            } catch (const std::exception&) {}
        },
        0));
    const double decoded = static_cast<double>(decodedFrames(file)) / 48000.0;
    EXPECT_GT(decoded, 3.0);
    EXPECT_NEAR(duration(file), decoded, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Formats, FileWriterTest, testing::ValuesIn(writerCases), caseName);

// What a minute of each quality takes on the disk, against the rate the help page states.
struct RateCase {
    const char* name;
    TQuality quality;
    double kbits;
};

class WmaRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(WmaRateTest, FilesTakeTheStatedRate)
{
    testapplication();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rate.wma"));
    constexpr long long seconds = 20;
    {
        auto writer = makeWriter(TSaveAsType::wma, file.toStdString(), GetParam().quality);
        writeTone(*writer, seconds * 48000);
        writer->finish();
    }
    const double kbits = static_cast<double>(QFileInfo(file).size()) * 8.0 / 1000.0 / static_cast<double>(seconds);
    EXPECT_NEAR(kbits, GetParam().kbits, GetParam().kbits * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Qualities, WmaRateTest,
                         testing::Values(RateCase{"Low", TQuality::low, 32}, RateCase{"High", TQuality::high, 192},
                                         RateCase{"Excellent", TQuality::excellent, 224}),
                         [](const testing::TestParamInfo<RateCase>& row) { return std::string(row.param.name); });

}  // namespace
