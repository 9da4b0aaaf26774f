#pragma once
// A loopback internet radio station that sends ICY metadata, for the stream title tests and
// benchmarks: "/icy/<file>?titles=<hex>,<hex>,...&every=<seconds>" sends the file of the given
// folder endlessly at 16000 bytes a second, with "icy-name: Loopback Radio" and, to a client that
// asks with "Icy-MetaData: 1", a metadata block after every 4000 bytes of audio. The titles (raw
// bytes, hex-encoded) take turns, each for the given time; a title is sent once when it begins,
// empty blocks follow, and each block is written in two parts with a pause between, so a reader
// gets it split across reads. "&junk=1" first sends a block of binary bytes and a block of the
// largest length with an unterminated title. "/icy/<file>?...&title=<n>" starts at title n.
// Titles can also be changed while the stream runs: "/set?titles=...&every=..." applies to
// every stream from its next block on (the benchmarks' clock of title changes).
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <string>
#include <vector>

class TLoopbackIcy {
public:
    // Serves the files of the folder (the test media's).
    explicit TLoopbackIcy(const QString& folder)
    {
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            return;
        Fserver.setProgram(python);
        Fserver.setArguments({"-u", "-c", serverscript(), folder});
        Fserver.start();
        if (!Fserver.waitForReadyRead(20000))
            return;
        Fport = QString::fromLatin1(Fserver.readLine()).trimmed().toInt();
    }
    ~TLoopbackIcy()
    {
        Fserver.kill();
        Fserver.waitForFinished(5000);
    }
    TLoopbackIcy(const TLoopbackIcy&) = delete;
    TLoopbackIcy& operator=(const TLoopbackIcy&) = delete;

    bool ready() const { return Fport > 0; }

    // The station's address for the file with these titles, each sent for the given seconds.
    std::string url(const std::string& file, const std::vector<std::string>& titles, double every,
                    bool junk = false) const
    {
        return base() + "/icy/" + file + "?" + query(titles, every) + (junk ? "&junk=1" : "");
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(Fport); }

    static std::string query(const std::vector<std::string>& titles, double every)
    {
        static const char digits[] = "0123456789abcdef";
        std::string list;
        for (const std::string& title : titles) {
            if (!list.empty())
                list += ',';
            for (const char c : title) {
                list += digits[static_cast<unsigned char>(c) >> 4];
                list += digits[static_cast<unsigned char>(c) & 15];
            }
        }
        return "titles=" + list + "&every=" + std::to_string(every);
    }

private:
    static QString serverscript()
    {
        return QStringLiteral(R"PY(
import http.server, os, sys, threading, time, urllib.parse
root = sys.argv[1]
METAINT, RATE = 4000, 16000
shared = {'titles': None, 'every': 1.0, 'since': 0.0}
lock = threading.Lock()
def block(text):
    text += b'\0' * (-len(text) % 16)
    return bytes([len(text) // 16]) + text
def parse(query):
    titles = [bytes.fromhex(t) for t in query.get('titles', [''])[0].split(',')]
    return titles, float(query.get('every', ['2'])[0])
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'
    def log_message(self, *args):
        pass
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        if url.path == '/set':
            with lock:
                shared['titles'], shared['every'] = parse(query)
                shared['since'] = time.monotonic()
            self.send_response(204)
            self.end_headers()
            return
        if not url.path.startswith('/icy/'):
            return self.send_error(404)
        path = os.path.join(root, os.path.basename(url.path))
        if not os.path.isfile(path):
            return self.send_error(404)
        data = open(path, 'rb').read()
        titles, every = parse(query)
        first = int(query.get('title', ['0'])[0])
        junk = query.get('junk', ['0'])[0] == '1'
        wants = self.headers.get('Icy-MetaData', '') == '1'
        self.send_response(200)
        self.send_header('Content-Type', 'audio/mpeg')
        self.send_header('icy-name', 'Loopback Radio')
        self.send_header('icy-genre', 'Test')
        if wants:
            self.send_header('icy-metaint', str(METAINT))
        self.end_headers()
        position, start, sent, blocks = 0, time.monotonic(), None, 0
        try:
            while True:
                chunk = data[position:position + METAINT]
                while len(chunk) < METAINT:
                    chunk += data[:METAINT - len(chunk)]
                position = (position + METAINT) % len(data)
                self.wfile.write(chunk)
                if wants:
                    with lock:
                        if shared['titles'] is not None:
                            titles, every, start, first = shared['titles'], shared['every'], shared['since'], 0
                    title = titles[(first + int((time.monotonic() - start) / every)) % len(titles)]
                    if junk and blocks == 0:
                        meta = block(bytes(range(256))[1:200])
                    elif junk and blocks == 1:
                        meta = block(b"StreamTitle='" + b'x' * 4060)
                    elif title != sent:
                        meta = block(b"StreamTitle='" + title + b"';StreamUrl='';")
                        sent = title
                    else:
                        meta = b'\0'
                    blocks += 1
                    half = len(meta) // 2
                    self.wfile.write(meta[:half])
                    self.wfile.flush()
                    time.sleep(0.01)
                    self.wfile.write(meta[half:])
                self.wfile.flush()
                time.sleep(METAINT / RATE)
        except (BrokenPipeError, ConnectionResetError):
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY");
    }

    QProcess Fserver;
    int Fport = 0;
};
