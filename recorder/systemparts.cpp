#include "recorder/systemparts.h"

#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemclock.h"
#include "platform/qt/systemfolders.h"
#include "platform/qt/systemroutines.h"
#include "recorder/captureparts.h"
#include "recorder/encoders.h"
#include "recorder/outputformats.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>

TRecorderParts systemparts(std::vector<std::string> parameters)
{
    TRecorderParts parts;
    parts.parameters = std::move(parameters);
    parts.settings =
        std::make_unique<TQSettingsStore>(QStringLiteral("TarnbySoftware"), QStringLiteral("ZuzivErazirud"));
    parts.clock = std::make_unique<TSystemClock>();
    parts.folders = std::make_unique<TSystemFolders>();
    parts.capture = makeCaptureParts();
    parts.listsources = [capture = parts.capture] { return capture->capture->listSources(); };
    parts.levelDevice = [capture = parts.capture](const std::string& source) { return capture->levelDevice(source); };
    parts.formats = recorderOutputFormats();
    parts.makeencoder = [capture = parts.capture](const OutputFormat& format, std::function<std::string()> source,
                                                  RecorderWindow& window) {
        return makeEncoder(*capture, format, std::move(source), window);
    };
    parts.messagebox = [](const QString& text) { QMessageBox::information(nullptr, QString(), text, QMessageBox::Ok); };
    parts.openurl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    parts.startdetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    parts.execdialog = [](QDialog& dialog) { return dialog.exec(); };
    parts.documentsfolder = documentsfolder();
    return parts;
}
