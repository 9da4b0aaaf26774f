/*
 * Fills a RecorderParts with the working pieces of the running program, so the window reaches
 * settings, clock, folders, sound and desktop through one object. It holds both objects and small
 * functions that wrap Qt calls or the shared capture object. Showing a recorded file goes over the
 * session bus, and its folder is opened instead when the bus or the file manager fails.
 */
#include "recorder/systemparts.h"

#include "platform/notify/desktopnotifier.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemclock.h"
#include "platform/qt/systemfolders.h"
#include "platform/qt/systemroutines.h"
#include "recorder/captureparts.h"
#include "recorder/encoders.h"
#include "recorder/outputformats.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>

namespace {
const QString applicationname = QStringLiteral("Tarnby's Audio Recorder");

// The file manager's own call selects the file in its folder; without a file manager that
// answers it, the folder opens as the folder link opens it.
void showFileInFileManager(const QString& file)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
    // Asked before sessionBus(), because that call itself tries to connect.
    if (!sessionBusIsThere()) {
        QDesktopServices::openUrl(folder);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(folder);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file addresses, not plain paths, followed by a startup id.
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    // The call returns at once, so the window stays responsive. No answer within 5000 ms counts as
    // an error and opens the folder.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // The answer comes after this function has returned, so the folder is captured by value.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* finished) {
        if (QDBusPendingReply<>(*finished).isError())
            QDesktopServices::openUrl(folder);
        // The watcher has no parent and must free itself; deleteLater waits until its signal has
        // been handled.
        finished->deleteLater();
    });
}
}  // namespace

void notifyDesktop(const QString& text)
{
    DesktopNotifier(applicationname).notify(applicationname, text);
}

RecorderParts systemParts(std::vector<std::string> parameters)
{
    RecorderParts parts;
    parts.parameters = std::move(parameters);
    parts.settings =
        std::make_unique<QtSettingsStore>(QStringLiteral("TarnbySoftware"), QStringLiteral("ZuzivErazirud"));
    parts.clock = std::make_unique<SystemClock>();
    parts.folders = std::make_unique<SystemFolders>();
    // Has to come before the functions below: their captures copy parts.capture at the moment they
    // are created and do not refer to the local parts.
    parts.capture = makeCaptureParts();
    parts.listsources = [capture = parts.capture] { return capture->capture->listSources(); };
    parts.levelDevice = [capture = parts.capture](const std::string& source) { return capture->levelDevice(source); };
    parts.formats = recorderOutputFormats();
    parts.makeencoder = [capture = parts.capture](const OutputFormat& format, std::function<std::string()> source,
                                                  RecorderWindow& window) {
        return makeEncoder(*capture, format, std::move(source), window);
    };
    // The whole text of what went wrong, with the warning's icon.
    parts.messagebox = [](const QString& text) {
        QMessageBox::warning(nullptr, applicationname, text, QMessageBox::Ok);
    };
    parts.openurl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    parts.showfile = showFileInFileManager;
    parts.notify = notifyDesktop;
    parts.startdetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    // Blocks until the dialog is closed, which callers with a dialog on the stack depend on.
    parts.execdialog = [](QDialog& dialog) { return dialog.exec(); };
    parts.documentsfolder = documentsFolder();
    parts.fallbackfolders = {QDir::homePath().toStdString(), QDir::tempPath().toStdString()};
    return parts;
}
