#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

// A sound server of a test's own, for tests that change its default source, add sources or
// restart it, which the shared server of scripts/with-test-services.sh must not see. Its sources
// are the monitors of null sinks, each with a tone (module-sine) or silent, so every source is
// paced in real time. The server listens on the same socket after a restart.
class TPrivatePulse {
public:
    // One source: "<name>.monitor", described as "Monitor of <description>"; hz 0 is silence.
    struct TSource {
        QString name;
        QString description;
        int hz = 0;
    };

    explicit TPrivatePulse(std::vector<TSource> sources) : Fsources(std::move(sources))
    {
        QDir(Fdir.path()).mkpath(QStringLiteral("run"));
        QDir(Fdir.path()).mkpath(QStringLiteral("home"));
    }
    ~TPrivatePulse() { stop(); }
    TPrivatePulse(const TPrivatePulse&) = delete;
    TPrivatePulse& operator=(const TPrivatePulse&) = delete;

    // The value for PULSE_SERVER.
    QByteArray address() const { return "unix:" + socket().toUtf8(); }

    // Starts the server and waits until it answers; false when it does not.
    bool start()
    {
        QFile script(Fdir.filePath(QStringLiteral("test.pa")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket().toUtf8() + "\n");
        for (const TSource& source : Fsources)
            script.write(loadcommands(source, false).toUtf8());
        if (!Fsources.empty())
            script.write("set-default-source " + Fsources.front().name.toUtf8() + ".monitor\n");
        script.close();
        Fserver = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Fdir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), Fdir.filePath(QStringLiteral("run")));
        Fserver->setProcessEnvironment(env);
        Fserver->setProcessChannelMode(QProcess::MergedChannels);
        Fserver->setStandardOutputFile(Fdir.filePath(QStringLiteral("pulse.log")), QIODevice::Append);
        Fserver->start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no")});
        if (!Fserver->waitForStarted(30000))
            return false;
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (pactl({QStringLiteral("info")}))
                return true;
            if (Fserver->state() != QProcess::Running)
                return false;
            QThread::msleep(100);
        }
        return false;
    }

    void stop()
    {
        if (!Fserver)
            return;
        Fserver->terminate();
        if (!Fserver->waitForFinished(30000)) {
            Fserver->kill();
            Fserver->waitForFinished(30000);
        }
        Fserver.reset();
    }

    // Runs pactl against this server; true when it succeeds.
    bool pactl(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(address()));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0;
    }

    bool setdefaultsource(const QString& name) const
    {
        return pactl({QStringLiteral("set-default-source"), name + QStringLiteral(".monitor")});
    }

    // A source added while the server runs.
    bool addsource(const TSource& source)
    {
        Fsources.push_back(source);
        const QStringList commands = loadcommands(source, true).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& command : commands)
            if (!pactl(command.split(QLatin1Char('\t'))))
                return false;
        return true;
    }

private:
    QString socket() const { return Fdir.filePath(QStringLiteral("run/native")); }

    // The module loads for a source, as script lines, or as pactl lines with tab-separated arguments.
    static QString loadcommands(const TSource& source, bool forpactl)
    {
        const QString separator = forpactl ? QStringLiteral("\t") : QStringLiteral(" ");
        QString text = QStringLiteral("load-module") + separator + QStringLiteral("module-null-sink") + separator +
            QStringLiteral("sink_name=") + source.name + separator + QStringLiteral("rate=48000") + separator +
            QStringLiteral("sink_properties=device.description=") + source.description + QLatin1Char('\n');
        if (source.hz > 0)
            text += QStringLiteral("load-module") + separator + QStringLiteral("module-sine") + separator +
                QStringLiteral("sink=") + source.name + separator + QStringLiteral("frequency=") +
                QString::number(source.hz) + QLatin1Char('\n');
        return text;
    }

    QTemporaryDir Fdir;
    std::vector<TSource> Fsources;
    std::unique_ptr<QProcess> Fserver;
};
