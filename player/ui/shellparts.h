#pragma once
#include "player/app/scheduleports.h"
#include "player/catalogue/stationlookup.h"
#include "player/shell/couplingports.h"
#include "player/shell/recorderlocation.h"

#include <QUrl>

#include <functional>
#include <memory>

class QDialog;

// What the player's shell takes from the desktop: the other programs' windows, a way to start
// programs (the recorder, the mixers), where to look for the recorder, the desktop's handler
// for files and web addresses, and the running of modal dialogs (tests answer them).
struct ShellParts {
    std::unique_ptr<IWindowLink> link;
    std::unique_ptr<IProgramLauncher> launcher;
    // The recorder's own socket: scheduled recordings and the end request go through it.
    std::unique_ptr<IRecorderChannel> recorderChannel;
    // How names typed on a command line are matched against the stations'.
    NameFolding nameFolding;
    // A desktop notification (summary, body), for what no one at the window would see.
    std::function<void(const std::string& summary, const std::string& body)> notify;
    RecorderSearch search;
    std::function<void(const QUrl& address)> openurl;
    std::function<int(QDialog& dialog)> execdialog;
    // The full path of a program found along PATH, empty when there is none.
    std::function<std::string(const std::string& name)> findprogram;
    // The coupling's start-up timer, which calls onTick when it runs out.
    std::function<std::unique_ptr<IStartupTimer>(std::function<void()> onTick)> startupTimer;
    // The user's service manager, unit folder and calendar tool for the schedules; none when empty.
    std::function<std::unique_ptr<ScheduleSystem>()> scheduleSystem;
};
