#pragma once
// Hears what plays into a sink of a sound server: parec records the sink's monitor as 16-bit mono
// sound at 48 kHz with a short latency, and the listener keeps, for each block of a few
// milliseconds, when it was played and its loudest sample. Blocks that arrive together are dated
// back from their arrival, one block length each.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The loudest sample of raw signed 16-bit little-endian sound.
inline int loudestof(const QByteArray& sound)
{
    int loudest = 0;
    for (qsizetype i = 0; i + 1 < sound.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(sound[i]) |
                                                      (static_cast<std::uint8_t>(sound[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

class TSinkListener {
public:
    static constexpr int rate = 48000;

    struct TBlock {
        qint64 ms;  // on the listener's clock
        int loudest;
    };

    // server: the value of PULSE_SERVER; source: the monitor, e.g. "player.monitor".
    TSinkListener(const QString& server, const QString& source, int blockms = 10)
        : Fblockbytes(rate / 1000 * blockms * 2), Fblockms(blockms)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), server);
        Fparec.setProcessEnvironment(environment);
        QObject::connect(&Fparec, &QProcess::readyReadStandardOutput, [this] { read(); });
        Fclock.start();
        Fparec.start(QStringLiteral("parec"),
                     {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=%1").arg(blockms),
                      QStringLiteral("-d"), source});
    }
    ~TSinkListener()
    {
        Fparec.kill();
        Fparec.waitForFinished(10000);
    }
    TSinkListener(const TSinkListener&) = delete;
    TSinkListener& operator=(const TSinkListener&) = delete;

    bool started() { return Fparec.waitForStarted(10000); }
    qint64 now() const { return Fclock.elapsed(); }
    const std::vector<TBlock>& blocks() const { return Fblocks; }

    // When the first run of blocks after the moment began that lasts at least spanms, each with
    // its loudest sample above (loud) or at most (quiet) the level; -1 while there is none.
    qint64 first(qint64 after, int level, bool loud, qint64 spanms = 0) const
    {
        qint64 start = -1;
        for (const TBlock& block : Fblocks) {
            if (block.ms <= after)
                continue;
            if ((block.loudest > level) != loud)
                start = -1;
            else if (start < 0)
                start = block.ms;
            if (start >= 0 && block.ms - start + Fblockms >= spanms)
                return start;
        }
        return -1;
    }

private:
    void read()
    {
        Fpending += Fparec.readAllStandardOutput();
        const qint64 arrived = Fclock.elapsed();
        const qsizetype count = Fpending.size() / Fblockbytes;
        for (qsizetype i = 0; i < count; ++i)
            Fblocks.push_back(
                {arrived - (count - 1 - i) * Fblockms, loudestof(Fpending.mid(i * Fblockbytes, Fblockbytes))});
        Fpending.remove(0, count * Fblockbytes);
    }

    const qsizetype Fblockbytes;
    const int Fblockms;
    QProcess Fparec;
    QElapsedTimer Fclock;
    QByteArray Fpending;
    std::vector<TBlock> Fblocks;
};
