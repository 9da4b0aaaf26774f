#include "common/runoutcome.h"
#include "platform/qt/sessionplatform.h"
#include "platform/qt/singleinstance.h"
#include "platform/qt/terminationsignals.h"
#include "recorder/logic/commandline.h"
#include "recorder/recorderwindow.h"
#include "recorder/systemparts.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace {
// A command line that cannot be followed: said on the error output and to the desktop; a text
// that is not minutes at all gets the message box too, where a screen shows it. Minutes out of
// range come from a schedule, where a box would wait for nobody.
int refuse(const std::string& parameter, const std::string& refusal)
{
    std::cerr << refusal << std::endl;
    notifyDesktop(QString::fromStdString(refusal));
    const QString platform = QGuiApplication::platformName();
    if (!looksLikeMinutes(parameter) && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::warning(nullptr, QStringLiteral("Tarnby's Audio Recorder"), QString::fromStdString(refusal));
    return exitCodeOf(RunOutcome::badCommandLine);
}
}  // namespace

int main(int argc, char** argv)
{
    // In a Wayland session: X11 through Xwayland where there is one.
    chooseSessionPlatform();
    QApplication app(argc, argv);

    std::vector<std::string> parameters;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        parameters.push_back(arguments[i].toStdString());
    const RecorderCommandLine commandline = readRecorderCommandLine(parameters);
    if (commandline.refusal)
        return refuse(parameters.front(), *commandline.refusal);

    SingleInstance instance(QStringLiteral("TARNBY'S AUDIO RECORDER IS RUNNING"), QStringLiteral("ZEDEDIRAREROVIDOR"));
    if (!instance.isFirstCopy()) {
        // The running recorder takes the minutes of a scheduled start, or the end request, and
        // answers how it went; whoever started this copy learns it from the exit code.
        const HandOverAnswer answer =
            decodeHandOverAnswer(instance.wakeFirstCopy(QApplication::arguments().mid(1, 1)).toStdString());
        if (answer.outcome != RunOutcome::done)
            std::cerr << answer.message << std::endl;
        return exitCodeOf(answer.outcome);
    }
    // No recorder runs: there is nothing to end.
    if (commandline.endRequest)
        return exitCodeOf(RunOutcome::done);

    RecorderWindow form(systemParts(std::move(parameters)));
    QObject::connect(&instance, &SingleInstance::woken, &form, &RecorderWindow::bringtofront);
    instance.setRequestHandler([&form](const QStringList& handedarguments) {
        std::vector<std::string> handed;
        for (const QString& argument : handedarguments)
            handed.push_back(argument.toStdString());
        return QString::fromStdString(encodeHandOverAnswer(form.takeparameters(handed)));
    });

    TerminationSignals terminationsignals;
    QObject::connect(&terminationsignals, &TerminationSignals::terminationRequested, &form, &RecorderWindow::sessionend,
                     Qt::QueuedConnection);

    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, &RecorderWindow::querysessionend,
                     Qt::DirectConnection);

    form.show();
    // A timed run that could not record ends with the code that says why.
    return QApplication::exec();
}
