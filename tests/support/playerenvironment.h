#pragma once
#include <QProcessEnvironment>
#include <QString>

// The environment of a player process started by a test: settings, data and runtime folders of its
// own under `root`, the X11 display of the test services, and the probe that reports when the
// window is shown.
inline QProcessEnvironment playerenvironment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TARNTVRADIO_SHOWNPROBE"), QStringLiteral("1"));
    return environment;
}
