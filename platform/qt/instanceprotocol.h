#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The single-instance socket's protocol, spoken by a program's first copy and by whoever hands it
// a command line. A request is the socket's name, then one line per word (percent-encoded), then
// an empty line. The answer is one line: "OK", or "NO " and the percent-encoded reason.

// The socket and lock files live in the user's runtime folder (mode 0700), out of other users'
// reach.
QString instanceRuntimePath(const QString& name);

QByteArray encodeInstanceRequest(const QString& socketName, const QStringList& words);
// The words of a whole request at the start of the bytes, and how many bytes it took; nullopt while
// the request is incomplete. A request for another socket name gives an empty list and the
// length -1.
struct InstanceRequest {
    QStringList words;
    qsizetype length = 0;
};
std::optional<InstanceRequest> decodeInstanceRequest(const QByteArray& bytes, const QString& socketName);

// An empty refusal is taken.
QByteArray encodeInstanceAnswer(const QString& refusal);
// The refusal in a whole answer line; empty for OK; nullopt while no whole line has come.
std::optional<QString> decodeInstanceAnswer(const QByteArray& bytes);
