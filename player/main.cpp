#include "common/runoutcome.h"
#include "platform/fontconfig/fontwarmup.h"
#include "platform/qt/deferrediconstyle.h"
#include "platform/qt/sessionplatform.h"
#include "platform/qt/singleinstance.h"
#include "platform/qt/dialogrefusal.h"
#include "platform/qt/terminationsignals.h"
#include "platform/x11/displaycheck.h"
#include "player/systemparts.h"
#include "player/ui/windowdisplays.h"
#include "player/ui/mainform.h"
#include "player/ui/sessionnotice.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
void announce(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// TARNTVRADIO_SHOWNPROBE=1 makes the player write to its standard output the line "shown" once its
// window has been shown for the first time, "engines media=M real=R remote=W" (1 or 0 for whether
// the mpv, gstreamer and mpris engines are there) once the engines are in, and "status TEXT" for
// each new status line, so tests and the start-up benchmarks learn how far it is without guessing
// at timings.
void announceprogress(PlayerWindow& form)
{
    if (qEnvironmentVariableIsEmpty("TARNTVRADIO_SHOWNPROBE"))
        return;
    QObject::connect(&form, &PlayerWindow::firstShown, &form, [] {
        // After the events that follow the showing, so the window has been drawn.
        QTimer::singleShot(0, [] { announce("shown"); });
    });
    QObject::connect(&form, &PlayerWindow::enginesLoaded, &form, [&form] {
        // The line keeps the words the tests and benchmarks read.
        announce(QStringLiteral("engines media=%1 real=%2 remote=%3")
                     .arg(int(form.availableEngines.contains(mpvEngine)))
                     .arg(int(form.availableEngines.contains(gstreamerEngine)))
                     .arg(int(form.availableEngines.contains(mprisEngine)))
                     .toUtf8());
    });
    if (auto* view = form.findChild<WindowDisplays*>(QStringLiteral("windowdisplays")))
        QObject::connect(view, &WindowDisplays::statuslinechanged, &form,
                         [](const QString& text) { announce("status " + text.toUtf8()); });
}

// TARNTVRADIO_EAGERENGINES=1 makes the engines with the window, before it shows, as a yardstick
// for the benchmarks of loading them later.
PlayerParts playerparts()
{
    PlayerParts parts = systemparts();
    if (!qEnvironmentVariableIsEmpty("TARNTVRADIO_EAGERENGINES"))
        parts.enginesaftershow = false;
    return parts;
}
}

int main(int argc, char** argv)
{
    // In a Wayland session: X11 through Xwayland where there is one.
    chooseSessionPlatform();
    // A display that cannot be opened is told in words a scheduler's log can show.
    if (const std::optional<std::string> problem = x11DisplayProblem()) {
        std::cerr << "tarntvradio: " << *problem << std::endl;
        return exitCodeOf(RunOutcome::failed);
    }
    // The font configuration is read while the application connects to the display.
    FontWarmup fonts;
    QApplication app(argc, argv);
    // The menu bar's extension button reads its icon when it is first drawn, not while the window
    // is made.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
    // The media library reads numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    SingleInstance instance(QStringLiteral("TARNTVRADIO IS RUNNING"), QStringLiteral("TARNTVRADIO"));
    if (!instance.isFirstCopy()) {
        // The running player acts on the command line and answers how it went.
        const HandOverAnswer answer =
            decodeHandOverAnswer(instance.wakeFirstCopy(QApplication::arguments().mid(1)).toStdString());
        if (answer.outcome != RunOutcome::done)
            std::cerr << "tarntvradio: " << answer.message << std::endl;
        return exitCodeOf(answer.outcome);
    }
    // Ending the session or SIGTERM ends the player through its ordinary shut-down.
    TerminationSignals terminationsignals;
    bool terminating = false;
    // No dialog may hold the end up, now or later: each one is answered as if cancelled.
    DialogRefusal dialogrefusal;
    QObject::connect(&terminationsignals, &TerminationSignals::terminationRequested, &app,
                     [&terminating, &dialogrefusal] {
                         terminating = true;
                         dialogrefusal.refuseAll();
                         QTimer::singleShot(0, qApp, &QApplication::quit);
                     });

    fonts.wait();
    PlayerWindow form(playerparts());
    form.setCommandLine(QApplication::arguments());
    // Quitting closes the window first: it must know that no one is there to answer it.
    QObject::connect(&terminationsignals, &TerminationSignals::terminationRequested, &form,
                     &PlayerWindow::sessionEnding);
    QObject::connect(&instance, &SingleInstance::woken, &form, &PlayerWindow::bringtofront);
    instance.setAsyncRequestHandler([&form](const QStringList& words, const SingleInstance::Answer& answer) {
        std::vector<std::string> arguments;
        for (const QString& word : words)
            arguments.push_back(word.toStdString());
        form.runHandedCommandLine(arguments, [answer](const HandOverAnswer& outcome) {
            answer(QString::fromStdString(encodeHandOverAnswer(outcome)));
        });
    });
    // The catalogue and settings are saved while the event loop still runs its last round.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, &PlayerWindow::shutDown);
    announceprogress(form);
    // A session whose windows cannot be docked says so when the window first shows.
    if (auto* displays = form.findChild<WindowDisplays*>(QStringLiteral("windowdisplays")))
        QObject::connect(&form, &PlayerWindow::firstShown, displays,
                         [displays] { tellSessionLimits(*displays, QGuiApplication::platformName().toStdString()); });
    form.show();
    // A request to end that came while the window was first shown (the event loop did not run
    // yet) is carried out as soon as it runs.
    if (terminating) {
        form.sessionEnding();
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    const int code = QApplication::exec();
    return code != 0 ? code : form.exitCode();
}
