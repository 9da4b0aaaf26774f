#include "platform/qt/singleinstance.h"
#include "platform/qt/terminationsignals.h"
#include "player/systemparts.h"
#include "player/ui/mainform.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {
// TARNTVRADIO_SHOWNPROBE=1 makes the player write the line "shown" to its standard output once
// its window has been shown for the first time, so tests and the start-up benchmark learn when it
// is up without guessing at timings.
void announcefirstshow(TForm1& form)
{
    if (qEnvironmentVariableIsEmpty("TARNTVRADIO_SHOWNPROBE"))
        return;
    QObject::connect(&form, &TForm1::firstshown, &form, [] {
        // After the events that follow the showing, so the window has been drawn.
        QTimer::singleShot(0, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
        });
    });
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The media library reads numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    TSingleInstance instance(QStringLiteral("TARNTVRADIO IS RUNNING"), QStringLiteral("TARNTVRADIO"));
    if (!instance.isfirst()) {
        instance.wakefirst();
        return EXIT_SUCCESS;
    }
    // Ending the session or SIGTERM ends the player through its ordinary shut-down.
    TTerminationSignals terminationsignals;
    QObject::connect(&terminationsignals, &TTerminationSignals::terminationrequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    TForm1 form(systemparts());
    form.setcommandline(QApplication::arguments());
    // Quitting closes the window first: it must know that no one is there to answer it.
    QObject::connect(&terminationsignals, &TTerminationSignals::terminationrequested, &form, &TForm1::sessionending);
    QObject::connect(&instance, &TSingleInstance::woken, &form, &TForm1::bringtofront);
    // The catalogue and settings are saved while the event loop still runs its last round.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, &TForm1::FormDestroy);
    announcefirstshow(form);
    form.show();
    return QApplication::exec();
}
