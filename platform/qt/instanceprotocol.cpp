/*
 * Frames requests and answers as lines of bytes and parses them back from whatever has arrived so
 * far. The decoders return nullopt until the terminator is there, so a caller can try again with
 * more bytes.
 */
#include "platform/qt/instanceprotocol.h"

#include <QDir>
#include <QStandardPaths>

QString instanceRuntimePath(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}

QByteArray encodeInstanceRequest(const QString& socketName, const QStringList& words)
{
    QByteArray request = socketName.toUtf8() + "\n";
    // Encoding turns a line feed inside a word into %0A, so it cannot end the word's line early.
    for (const QString& word : words)
        request += word.toUtf8().toPercentEncoding() + "\n";
    return request + "\n";
}

std::optional<InstanceRequest> decodeInstanceRequest(const QByteArray& bytes, const QString& socketName)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.takeFirst() != socketName.toUtf8())
        return InstanceRequest{{}, -1};
    // The length covers both closing line feeds: for the name "app" and the word "a b" the bytes
    // are "app\na%20b\n\n", end is 9 and the length 11.
    InstanceRequest request{{}, end + 2};
    for (const QByteArray& line : lines)
        request.words.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
    return request;
}

QByteArray encodeInstanceAnswer(const QString& refusal)
{
    return refusal.isEmpty() ? QByteArray("OK\n") : "NO " + refusal.toUtf8().toPercentEncoding() + "\n";
}

std::optional<QString> decodeInstanceAnswer(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    const QByteArray line = bytes.left(end);
    if (line.startsWith("NO "))
        return QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(3).trimmed()));
    return QString();
}
