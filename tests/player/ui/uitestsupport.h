#pragma once
// Helpers shared by the player's window tests.
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/stationtable.h"
#include "platform/qt/qsettingsstore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <string>

namespace uitest {

// Points the per-user config and data folders at a temporary folder before the application
// exists, so no test ever reads or writes the real settings or catalogue.
class TPrivateFolders {
public:
    TPrivateFolders()
    {
        qputenv("XDG_CONFIG_HOME", QDir(Fdir.path()).filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", QDir(Fdir.path()).filePath(QStringLiteral("data")).toUtf8());
    }
    QString path() const { return Fdir.path(); }

private:
    QTemporaryDir Fdir;
};

// The named control; a missing one ends the test run at once.
template <typename T>
T* control(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QString datafolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME"))
        .filePath(QStringLiteral("TarnbySoftware/ZavoravoDEvavEduzuDevava"));
}

inline QString cataloguefile()
{
    return QDir(datafolder()).filePath(QStringLiteral("stations.dat"));
}

inline QString settingsfile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
        .filePath(QStringLiteral("TarnbySoftware/ZavoravoDEvavEduzuDevava.ini"));
}

// Forgets what an earlier test (or its window's shut-down) left behind.
inline void clearstate()
{
    QFile::remove(cataloguefile());
    QFile::remove(settingsfile());
}

struct TStationSpec {
    std::string name;
    std::string speed = "";
    bool tv = false;
    bool favorite = false;
    std::string homeUrl = "";
    std::string streamUrl = "http://example.com/stream";
    std::string category = "";
    std::string country = "";
    bool mp3Pro = false;
};

inline StationRecord makestation(const TStationSpec& spec)
{
    StationRecord station;
    station.name.setText(spec.name);
    station.speed.setText(spec.speed);
    station.setTv(spec.tv);
    station.setFavorite(spec.favorite);
    station.homeUrl.setText(spec.homeUrl);
    station.streamUrl.setText(spec.streamUrl);
    station.category.setText(spec.category);
    station.country.setText(spec.country);
    station.setMp3Pro(spec.mp3Pro);
    return station;
}

inline void seedcatalogue(const StationTable& table)
{
    QDir().mkpath(datafolder());
    QFile file(cataloguefile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = encodeCatalogue(table);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline void seedcatalogue(std::initializer_list<TStationSpec> specs)
{
    StationTable table;
    for (const auto& spec : specs)
        table.append(makestation(spec));
    seedcatalogue(table);
}

inline void seedsettings(const std::map<std::string, std::string>& values)
{
    QtSettingsStore store(QStringLiteral("TarnbySoftware"), QStringLiteral("ZavoravoDEvavEduzuDevava"));
    QVERIFY(store.beginWrite());
    for (const auto& [name, value] : values)
        store.write(name, value);
    QVERIFY(store.endWrite());
}

inline std::optional<std::string> storedsetting(const std::string& name)
{
    const QtSettingsStore store(QStringLiteral("TarnbySoftware"), QStringLiteral("ZavoravoDEvavEduzuDevava"));
    return store.read(name);
}

// Runs the action on the next modal window of type T once it is up (the caller then opens it).
// Gives up after a generous time so a missing window fails the test instead of hanging it.
template <typename T>
void whenmodal(std::function<void(T*)> action)
{
    auto* timer = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(30000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, action] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window && !deadline->hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            action(window);
    });
    timer->start(10);
}

// Closes whatever modal window is still up after a long time, so a test that went wrong ends.
class TModalWatchdog {
public:
    TModalWatchdog()
    {
        QObject::connect(&Ftimer, &QTimer::timeout, [] {
            while (QWidget* window = QApplication::activeModalWidget())
                window->close();
        });
        Ftimer.start(60000);
    }

private:
    QTimer Ftimer;
};

}  // namespace uitest

// A test main whose window tests run with private folders.
#define TARN_UI_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        uitest::TPrivateFolders folders;                                                                               \
        QApplication app(argc, argv);                                                                                  \
        uitest::TModalWatchdog watchdog;                                                                               \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
