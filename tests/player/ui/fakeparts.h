#pragma once
// The window tests' parts: fake engines, which the window owns and the test keeps an eye on, with
// the real settings, catalogue file, disk and HTTP client under the test's private folders, and a
// shell that starts nothing and finds no other program.
#include "platform/dns/qtdnsresolver.h"
#include "platform/http/qthttprequests.h"
#include "platform/qt/coupling/startuptimer.h"
#include "platform/qt/systemclock.h"
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemfolders.h"
#include "player/playback/enginetable.h"
#include "player/ui/playerparts.h"
#include "tests/support/calllog.h"
#include "tests/support/fakeplaybackengine.h"
#include "tests/support/fakeprogramlauncher.h"
#include "tests/support/fakerecorderchannel.h"
#include "platform/qt/namefolding.h"
#include "tests/support/fakewindowlink.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

namespace uitest {

class TFakeParts {
public:
    TLog log;
    // Which engines can be made.
    bool withmpv = true;
    bool withgstreamer = true;
    // The engines are made once the window is on the screen, as the system's are.
    bool aftershow = false;
    // Runs on the remote player as soon as it is made (before the window's start-up).
    std::function<void(FakeRemotePlayer&)> setupremote;

    // Valid while the window that owns them lives.
    FakeEngine* mpv = nullptr;
    FakeEngine* gstreamer = nullptr;
    FakeRemotePlayer* mpris = nullptr;

    PlayerParts parts()
    {
        PlayerParts made;
        made.settings = std::make_unique<QtSettingsStore>(QStringLiteral("TarnbySoftware"),
                                                          QStringLiteral("ZavoravoDEvavEduzuDevava"));
        made.files = std::make_unique<QtCatalogueFiles>();
        made.folders = std::make_unique<SystemFolders>();
        made.http = std::make_unique<QtHttpRequests>();
        made.clock = std::make_unique<SystemClock>();
        made.directory = [](const std::string& fixedServer) {
            return std::make_unique<DirectorySearch>(std::make_unique<QtHttpRequests>(directoryHttpLimits),
                                                     std::make_unique<QtDnsResolver>(), fixedServer);
        };
        // A fake for every engine of the table: the remote player (installed only when set up so),
        // the others as the flags say.
        made.engine = [this](std::string_view name, QWidget*,
                             const PlaybackSettings&) -> std::unique_ptr<IPlaybackEngine> {
            const EngineRow& row = *findEngine(name);
            if (row.capabilities.remotePlayer) {
                auto player = std::make_unique<FakeRemotePlayer>(log);
                player->isInstalled = false;
                if (setupremote)
                    setupremote(*player);
                mpris = player.get();
                return player;
            }
            if ((name == "mpv" && !withmpv) || (name == "gstreamer" && !withgstreamer))
                return nullptr;
            auto engine = std::make_unique<FakeEngine>(std::string(name), log, row.capabilities);
            if (name == "mpv")
                mpv = engine.get();
            else if (name == "gstreamer")
                gstreamer = engine.get();
            return engine;
        };
        made.enginesaftershow = aftershow;
        // No other program's window, nothing started, no recorder anywhere, no desktop handler.
        made.shell.link = std::make_unique<TFakeWindowLink>();
        made.shell.launcher = std::make_unique<TFakeProgramLauncher>();
        made.shell.recorderChannel = std::make_unique<FakeRecorderChannel>();
        made.shell.nameFolding = foldNameForMatching;
        made.shell.search.isFile = [](const std::string&) { return false; };
        made.shell.search.isExecutable = [](const std::string&) { return false; };
        made.shell.openurl = [](const QUrl&) {};
        made.shell.execdialog = [](QDialog& dialog) { return dialog.exec(); };
        made.shell.findprogram = [](const std::string&) { return std::string(); };
        made.shell.startupTimer = makeStartupTimer;
        return made;
    }
};

// Both embedded engines present, no music player: the window starts without notices and
// without touching anything outside the test.
inline PlayerParts quietparts()
{
    static TFakeParts fakes;
    return fakes.parts();
}

}  // namespace uitest
