/*
 * Keeps small text files in one folder and reaches them by bare name. read(), write() and remove()
 * first turn the name into a path through pathOf(), and a refused name ends the call before the
 * disk is touched. Failures come back as an empty optional or false.
 */
#include "platform/systemd/unitfolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Unit files are small; anything larger is not one of ours.
constexpr qint64 largestUnitFile = 1 << 20;
}  // namespace

UnitFolder::UnitFolder(QString path) : m_path(std::move(path)) {}

QString UnitFolder::userUnitFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user");
}

std::optional<QString> UnitFolder::pathOf(const std::string& name) const
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return m_path + QLatin1Char('/') + QString::fromStdString(name);
}

std::vector<std::string> UnitFolder::list() const
{
    std::vector<std::string> names;
    // A folder that does not exist gives an empty list; hidden files are left out.
    const QStringList entries = QDir(m_path).entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries)
        names.push_back(entry.toStdString());
    return names;
}

std::optional<std::string> UnitFolder::read(const std::string& name) const
{
    const std::optional<QString> path = pathOf(name);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    // A file of exactly 1 MiB is still read; one byte more is refused.
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestUnitFile)
        return std::nullopt;
    return file.read(largestUnitFile).toStdString();
}

bool UnitFolder::write(const std::string& name, const std::string& text)
{
    const std::optional<QString> path = pathOf(name);
    if (!path || !QDir().mkpath(m_path))
        return false;
    // The old file stays until commit() renames the temporary one over it; after a short write the
    // destructor drops the temporary file.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(text.size());
    return file.write(text.data(), size) == size && file.commit();
}

bool UnitFolder::remove(const std::string& name)
{
    const std::optional<QString> path = pathOf(name);
    if (!path)
        return false;
    QFile file(*path);
    // A file that is already gone counts as removed.
    return !file.exists() || file.remove();
}
