#include "platform/qt/systemroutines.h"

#include "common/paths.h"
#include "common/tdatetime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string withoutOneTrailingSeparator(std::string path)
{
    if (path.size() > 1 && path.back() == pathSeparator)
        path.pop_back();
    return path;
}

bool hasRemovableFlag(const std::filesystem::path& folder)
{
    std::ifstream flag(folder / "removable");
    char value = '0';
    return flag >> value && value == '1';
}
}

void delay(int milliseconds)
{
    // Sleeps in the event dispatcher until an event or the deadline's timer wakes it, so a wait
    // costs no processor time. Not a local event loop: a quit asked for meanwhile must not cut
    // the wait short (it takes effect when the caller returns to the main loop).
    const QDeadlineTimer deadline(milliseconds);
    QTimer wakeup;
    wakeup.setSingleShot(true);
    wakeup.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        // A timer that fired a little early is set again, so the wait always has a wake-up.
        if (!wakeup.isActive())
            wakeup.start(std::max<int>(1, static_cast<int>(deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void useSegoeUi(QWidget& window)
{
    const QString segoe = QStringLiteral("Segoe UI");
    if (window.font().family().compare(segoe, Qt::CaseInsensitive) == 0)
        return;
    if (!QFontDatabase::families().contains(segoe, Qt::CaseInsensitive))
        return;
    QFont font = window.font();
    font.setFamily(segoe);
    font.setPointSize(font.pointSize() + 1);
    window.setFont(font);
}

std::string programFolder()
{
    static const std::string folder = addTrailingSeparator(QCoreApplication::applicationDirPath().toStdString());
    return folder;
}

std::string helpFile(const std::string& name, const std::string& dataFolder)
{
    const std::string beside = joinPath(programFolder(), name);
    const std::string installed = joinPath(joinPath(joinPath(programFolder(), TARN_BIN_TO_DATA), dataFolder), name);
    if (!fileExists(beside) && fileExists(installed))
        return installed;
    return beside;
}

std::string dataHomeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

std::string documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

bool folderExists(const std::string& path)
{
    return !path.empty() && QFileInfo(qt(withoutOneTrailingSeparator(path))).isDir();
}

bool fileExists(const std::string& path)
{
    const QFileInfo info(qt(path));
    return info.exists() && !info.isDir();
}

bool createFolder(const std::string& path)
{
    return QDir().mkdir(qt(path)) || folderExists(path);
}

std::string createFolders(const std::string& path)
{
    if (path.empty())
        return "No folder name";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    if (error && !folderExists(path))
        return error.message();
    if (!folderExists(path))
        return "Not a folder";
    return {};
}

bool isRemovableDrive(const std::string& path, const std::string& sysRoot)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return false;
    const auto device = std::to_string(major(status.st_dev)) + ":" + std::to_string(minor(status.st_dev));
    std::error_code error;
    const auto folder = std::filesystem::canonical(std::filesystem::path(sysRoot) / "dev/block" / device, error);
    if (error)
        return false;
    // A partition carries no flag of its own: its disk, the folder above, does.
    return hasRemovableFlag(folder) || hasRemovableFlag(folder.parent_path());
}

double localNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return encodeDateTime(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()});
}
