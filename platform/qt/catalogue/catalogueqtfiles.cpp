/*
 * Reads, measures, replaces, copies and removes files through Qt, taking paths as UTF-8 strings.
 * Reads and sizes answer with an empty optional when there is no file to use, while writes and
 * copies answer with an outcome whose failure text comes mostly from failedWrite. That helper
 * looks at the disk after the failure, so it describes the state found then.
 */
#include "platform/qt/catalogue/catalogueqtfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace {
QString qtPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// Qt's reason with the file's folder state behind it: a directory in the file's place or a
// folder that is not writable give words a user can act on.
WriteOutcome failedWrite(const std::string& path, const QString& qtReason)
{
    const QFileInfo target(qtPath(path));
    // The order matters: a folder in the file's place is named first, and a missing parent is told
    // apart from one that is merely read-only.
    if (target.isDir())
        return WriteOutcome::failed("a folder of that name is in the way");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return WriteOutcome::failed("the folder does not exist");
    if (!folder.isWritable())
        return WriteOutcome::failed("the folder cannot be written to (" + qtReason.toStdString() + ")");
    return WriteOutcome::failed(qtReason.toStdString());
}
}

std::optional<std::string> QtCatalogueFiles::readFile(const std::string& path, std::size_t maxBytes)
{
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Qt counts in signed 64-bit sizes: a limit past them means the whole file.
    maxBytes = std::min<std::size_t>(maxBytes, static_cast<std::size_t>(std::numeric_limits<qint64>::max()));
    std::string contents;
    // The size is only a hint for the allocation; the loop below goes by what is really read, so a
    // file that grows meanwhile still stops at maxBytes.
    contents.reserve(static_cast<std::size_t>(std::min<qint64>(file.size(), static_cast<qint64>(maxBytes))));
    constexpr qint64 chunk = 64 * 1024;
    while (contents.size() < maxBytes) {
        // The last piece is cut to the limit: with maxBytes 100000 the reads ask for 65536 and
        // then 34464 bytes.
        const auto wanted = std::min<qint64>(chunk, static_cast<qint64>(maxBytes - contents.size()));
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty())
            break;  // end of file, or a read error: keep what came before it
        contents.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
    return contents;
}

std::optional<std::uintmax_t> QtCatalogueFiles::fileSize(const std::string& path)
{
    const QFileInfo info(qtPath(path));
    // A folder counts as no file, so a size of 0 means an empty file.
    if (!info.isFile())
        return std::nullopt;
    return static_cast<std::uintmax_t>(info.size());
}

WriteOutcome QtCatalogueFiles::replaceFile(const std::string& path, std::string_view contents)
{
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return failedWrite(path, file.errorString());
    if (file.write(contents.data(), static_cast<qint64>(contents.size())) != static_cast<qint64>(contents.size())) {
        // Taken before cancelWriting, so that the text is that of the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failedWrite(path, reason);
    }
    // Buffered data may reach the disk only now, so this step can fail although the write was
    // accepted.
    if (!file.commit())
        return failedWrite(path, file.errorString());
    return {};
}

WriteOutcome QtCatalogueFiles::copyFile(const std::string& from, const std::string& to)
{
    QFile source(qtPath(from));
    // QFile::copy does not overwrite either; asking first gives the user a plain reason.
    if (QFileInfo::exists(qtPath(to)))
        return WriteOutcome::failed("a file of that name exists already");
    if (!source.copy(qtPath(to)))
        return failedWrite(to, source.errorString());
    return {};
}

bool QtCatalogueFiles::removeFile(const std::string& path)
{
    // False as well when nothing of that name exists or it is a folder.
    return QFileInfo(qtPath(path)).isFile() && QFile::remove(qtPath(path));
}
