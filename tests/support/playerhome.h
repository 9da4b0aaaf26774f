#pragma once
// Private folders for a player process started by a test or a benchmark: settings, data and runtime
// folders of its own, a catalogue holding one station, and settings that start no recorder along.
// The player plays the station when its name is on the command line.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/playerenvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

class TPlayerHome {
public:
    TPlayerHome(const std::string& stationname, const std::string& stationurl)
    {
        const QString data = datafolder();
        QDir().mkpath(data);
        QDir().mkpath(root() + QStringLiteral("/runtime"));
        QFile::setPermissions(root() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StationTable table;
        StationRecord& station = table.append();
        station.name.setText(stationname);
        station.streamUrl.setText(stationurl);
        const std::string bytes = encodeCatalogue(table);
        QFile catalogue(data + QStringLiteral("/stations.dat"));
        if (catalogue.open(QIODevice::WriteOnly))
            catalogue.write(bytes.data(), static_cast<qint64>(bytes.size()));
        QSettings settings(root() + QStringLiteral("/config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("LinkToRecorder"), QStringLiteral("0"));
        settings.sync();
    }

    QString root() const { return Froot.path(); }
    QString datafolder() const { return root() + QStringLiteral("/data/TarnbySoftware/ZavoravoDEvavEduzuDevava"); }
    QProcessEnvironment environment() const { return playerenvironment(root()); }

private:
    QTemporaryDir Froot;
};
