/*
 * Starts a QProcess without waiting and lets two signals report the outcome: finished for a
 * program that ran, errorOccurred for one that never started.
 */
#include "platform/systemd/processrun.h"

#include <QProcess>

void runProcess(QObject* owner, const QString& program, const QStringList& arguments,
                std::function<void(bool ok, const QString& out, const QString& error)> done)
{
    auto* process = new QProcess(owner);
    QObject::connect(process, &QProcess::finished, process, [process, done](int exitCode, QProcess::ExitStatus status) {
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        const QString error = QString::fromUtf8(process->readAllStandardError()).trimmed();
        // Deleted later, because the process is still emitting the signal that runs this lambda.
        process->deleteLater();
        done(status == QProcess::NormalExit && exitCode == 0, out, error);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, program, done](QProcess::ProcessError e) {
        // A crash also raises errorOccurred, but finished follows it; reporting both would call
        // done twice.
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        done(false, {}, program + QStringLiteral(" could not be started"));
    });
    process->start(program, arguments);
}
