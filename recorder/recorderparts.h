#pragma once
#include "common/clock.h"
#include "common/folders.h"
#include "common/settingsstore.h"
#include "recorder/logic/inputdevices.h"
#include "recorder/logic/outputformats.h"
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class RecorderWindow;
struct CaptureParts;

// Everything the main window takes from outside, so tests can put fakes in its place.
struct RecorderParts {
    // The command line without the program name.
    std::vector<std::string> parameters;
    std::unique_ptr<ISettingsStore> settings;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IFolders> folders;
    // The sound server parts the encoders and the level display share; none with fakes.
    std::shared_ptr<CaptureParts> capture;
    // The level display's wave input device for a source name; empty: the default device.
    std::function<int(const std::string& source)> levelDevice;
    // The capture devices as the sound server lists them now.
    std::function<std::vector<TCaptureSource>()> listsources;
    // The output formats, one Save as button and one encoder each.
    std::span<const OutputFormat> formats;
    // One encoder for a format; its events go to the window. The source function names the
    // device to record from at each start.
    std::function<std::unique_ptr<IEncoder>(const OutputFormat& format, std::function<std::string()> source,
                                            RecorderWindow& window)>
        makeencoder;
    std::function<void(const QString& text)> messagebox;
    std::function<void(const QUrl& address)> openurl;
    // Shows an existing file selected in the file manager, or else its folder.
    std::function<void(const QString& file)> showfile;
    // Tells the desktop why a run could not do its work (a notification); may be empty.
    std::function<void(const QString& text)> notify;
    // Starts a program with an argument list; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startdetached;
    // The modal dialogs; tests answer them without showing anything.
    std::function<int(class QDialog& dialog)> execdialog;
    std::string documentsfolder;
    // Where recordings go when neither their folder nor the documents folder takes files.
    std::vector<std::string> fallbackfolders;
};
