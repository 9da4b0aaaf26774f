#pragma once
// Test media on the loopback radio station (tests/support/loopbackradio.h): a tone of 20 s as MP3
// and OGG made with ffmpeg, one of 2 s ("short.mp3"), a .pls naming the MP3, "junk.mp3" that is
// no sound at all, with the station's paced, stalled and failing forms
// of them. Shared by the engine tests and benchmarks.
#include "tests/support/loopbackradio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>

class TLoopbackMedia {
public:
    // The tone's frequency may be chosen, so it can be told apart from other test sounds.
    explicit TLoopbackMedia(int frequency = 440) : Ffrequency(frequency)
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        if (ffmpeg.isEmpty() || !Ffolder.isValid())
            return;
        if (!encode(ffmpeg, {"-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0"},
                    "tone.mp3") ||
            !encode(ffmpeg, {"-c:a", "libvorbis", "-q:a", "2"}, "tone.ogg") ||
            !encode(ffmpeg, {"-t", "2", "-c:a", "libmp3lame", "-b:a", "128k"}, "short.mp3"))
            return;
        QFile junk(Ffolder.filePath("junk.mp3"));
        if (junk.open(QIODevice::WriteOnly))
            junk.write(QByteArray(4096, '\x5a'));
        Fradio = std::make_unique<TLoopbackRadio>(Ffolder.path());
        if (!Fradio->listening())
            return;
        QFile pls(Ffolder.filePath("tone.pls"));
        if (pls.open(QIODevice::WriteOnly))
            pls.write(
                ("[playlist]\nNumberOfEntries=1\nFile1=" + url("tone.mp3") + "\nTitle1=Tone\nLength1=-1\nVersion=2\n")
                    .c_str());
    }
    ~TLoopbackMedia() = default;
    TLoopbackMedia(const TLoopbackMedia&) = delete;
    TLoopbackMedia& operator=(const TLoopbackMedia&) = delete;

    // Adds "bars.ogv", a moving test picture in Theora (made on demand: it takes a while).
    bool makevideo()
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        QProcess process;
        process.start(ffmpeg,
                      {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20",
                       "-c:v", "libtheora", "-q:v", "5", Ffolder.filePath("bars.ogv")});
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0;
    }

    // ffmpeg made the files and the station listens.
    bool ready() const { return Fradio && Fradio->listening(); }
    std::string url(const std::string& path) const { return Fradio->url(path); }
    TLoopbackRadio& radio() { return *Fradio; }
    QString filepath(const QString& name) const { return Ffolder.filePath(name); }

private:
    int Ffrequency = 440;

    bool encode(const QString& ffmpeg, const QStringList& codec, const QString& name)
    {
        QProcess process;
        process.start(ffmpeg,
                      QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                  QStringLiteral("sine=frequency=%1:duration=20").arg(Ffrequency), "-ac", "2", "-ar",
                                  "44100"} +
                          codec + QStringList{Ffolder.filePath(name)});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0;
    }

    QTemporaryDir Ffolder;
    std::unique_ptr<TLoopbackRadio> Fradio;
};
