#pragma once
// Test media on a loopback HTTP server: a tone as MP3 and OGG made with ffmpeg, a .pls naming the
// MP3, and "paced/<file>", the file sent endlessly at 16000 bytes a second like a live 128 kbit/s
// station, and "stalled/<file>", four seconds of it at once, then nothing for six seconds, then
// the rest paced. Static files answer range requests, as a web server's do. Shared by the engine tests and benchmarks.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

class TLoopbackMedia {
public:
    // The tone's frequency may be chosen, so it can be told apart from other test sounds.
    explicit TLoopbackMedia(int frequency = 440) : Ffrequency(frequency)
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        const QString python = QStandardPaths::findExecutable("python3");
        if (ffmpeg.isEmpty() || python.isEmpty() || !Ffolder.isValid())
            return;
        if (!encode(ffmpeg, {"-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0"},
                    "tone.mp3") ||
            !encode(ffmpeg, {"-c:a", "libvorbis", "-q:a", "2"}, "tone.ogg"))
            return;
        Fserver.setProgram(python);
        Fserver.setArguments({"-u", "-c", serverscript(), Ffolder.path()});
        Fserver.start();
        if (!Fserver.waitForReadyRead(20000))
            return;
        Fport = QString::fromLatin1(Fserver.readLine()).trimmed().toInt();
        QFile pls(Ffolder.filePath("tone.pls"));
        if (pls.open(QIODevice::WriteOnly))
            pls.write(
                ("[playlist]\nNumberOfEntries=1\nFile1=" + url("tone.mp3") + "\nTitle1=Tone\nLength1=-1\nVersion=2\n")
                    .c_str());
    }
    ~TLoopbackMedia()
    {
        Fserver.kill();
        Fserver.waitForFinished(5000);
    }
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

    // ffmpeg, python3 and the server are there.
    bool ready() const { return Fport > 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Fport) + "/" + path; }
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

    static QString serverscript()
    {
        return QStringLiteral(R"PY(
import http.server, os, sys, time
root = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def log_message(self, *args):
        pass
    def do_GET(self):
        paced, stalled = self.path.startswith('/paced/'), self.path.startswith('/stalled/')
        if not paced and not stalled:
            return self.sendfile()
        data = open(os.path.join(root, os.path.basename(self.path)), 'rb').read()
        self.send_response(200)
        self.send_header('Content-Type', 'audio/mpeg')
        self.end_headers()
        chunk, position = 1600, 0
        try:
            if stalled:
                position = 64000
                self.wfile.write(data[:position])
                self.wfile.flush()
                time.sleep(6)
            while True:
                self.wfile.write(data[position:position + chunk])
                self.wfile.flush()
                position = (position + chunk) % len(data)
                time.sleep(0.1)
        except (BrokenPipeError, ConnectionResetError):
            pass
    def sendfile(self):
        path = os.path.join(root, os.path.basename(self.path))
        if not os.path.isfile(path):
            return self.send_error(404)
        data = open(path, 'rb').read()
        first, last = 0, len(data) - 1
        wanted = self.headers.get('Range', '')
        if wanted.startswith('bytes='):
            start, _, end = wanted[6:].split(',')[0].partition('-')
            first = int(start) if start else max(0, len(data) - int(end))
            last = int(end) if start and end else last
            if first >= len(data):
                return self.send_error(416)
            self.send_response(206)
            self.send_header('Content-Range', 'bytes %d-%d/%d' % (first, last, len(data)))
        else:
            self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(last - first + 1))
        self.send_header('Accept-Ranges', 'bytes')
        self.end_headers()
        try:
            self.wfile.write(data[first:last + 1])
        except (BrokenPipeError, ConnectionResetError):
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY");
    }

    QTemporaryDir Ffolder;
    QProcess Fserver;
    int Fport = 0;
};
