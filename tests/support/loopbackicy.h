#pragma once
// A loopback internet radio station that sends ICY metadata, for the stream title tests and
// benchmarks: "/icy/<file>?titles=<hex>,<hex>,...&every=<seconds>" sends the file of the given
// folder endlessly at 16000 bytes a second, with "icy-name: Loopback Radio" and, to a client that
// asks with "Icy-MetaData: 1", a metadata block after every 4000 bytes of audio. The titles (raw
// bytes, hex-encoded) take turns, each for the given time; a title is sent once when it begins,
// empty blocks follow, and each block is written in two parts with a pause between, so a reader
// gets it split across reads. "&junk=1" first sends a block of binary bytes and a block of the
// largest length with an unterminated title. "/icy/<file>?...&title=<n>" starts at title n.
// A title can also be set while the stream runs (settitle): it is sent with the next block of
// every stream, and the server tells when it wrote it (senttime, on the steady clock), which is
// the benchmarks' start of a title change.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <map>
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
        std::string list;
        for (const std::string& title : titles) {
            if (!list.empty())
                list += ',';
            list += hex(title);
        }
        return "titles=" + list + "&every=" + std::to_string(every);
    }

    // From now on every stream sends this title (until the next one).
    void settitle(const std::string& title)
    {
        Fserver.write(("title " + (title.empty() ? std::string("-") : hex(title)) + "\n").c_str());
    }

    // When the server wrote the block that began the title, on the steady clock (seconds), or a
    // negative number when it has not (yet) said so.
    double senttime(const std::string& title)
    {
        while (Fserver.canReadLine()) {
            const QStringList words = QString::fromLatin1(Fserver.readLine()).split(' ', Qt::SkipEmptyParts);
            if (words.size() == 3 && words[0] == "sent")
                Fsent[QByteArray::fromHex(words[1].toLatin1()).toStdString()] = words[2].trimmed().toDouble();
        }
        const auto found = Fsent.find(title);
        return found == Fsent.end() ? -1 : found->second;
    }

private:
    static QString serverscript()
    {
        return QStringLiteral(R"PY(
import http.server, os, sys, threading, time, urllib.parse
print_lock = threading.Lock()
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
                    announce = False
                    if junk and blocks == 0:
                        meta = block(bytes(range(256))[1:200])
                    elif junk and blocks == 1:
                        meta = block(b"StreamTitle='" + b'x' * 4060)
                    elif title != sent:
                        meta = block(b"StreamTitle='" + title + b"';StreamUrl='';")
                        announce = True
                    else:
                        meta = b'\0'
                    blocks += 1
                    half = len(meta) // 2
                    self.wfile.write(meta[:half])
                    self.wfile.flush()
                    time.sleep(0.01)
                    self.wfile.write(meta[half:])
                    if announce:
                        self.wfile.flush()
                        with print_lock:
                            print('sent', title.hex(), time.monotonic(), flush=True)
                        sent = title
                self.wfile.flush()
                time.sleep(METAINT / RATE)
        except (BrokenPipeError, ConnectionResetError):
            pass
def commands():
    for line in sys.stdin:
        words = line.split()
        if len(words) == 2 and words[0] == 'title':
            with lock:
                shared['titles'], shared['every'] = [bytes.fromhex(words[1] if words[1] != '-' else '')], 1e9
                shared['since'] = time.monotonic()
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
threading.Thread(target=commands, daemon=True).start()
with print_lock:
    print(server.server_address[1], flush=True)
server.serve_forever()
)PY");
    }

    static std::string hex(const std::string& bytes)
    {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        for (const char c : bytes) {
            text += digits[static_cast<unsigned char>(c) >> 4];
            text += digits[static_cast<unsigned char>(c) & 15];
        }
        return text;
    }

    QProcess Fserver;
    int Fport = 0;
    std::map<std::string, double> Fsent;
};
