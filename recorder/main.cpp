#include "platform/qt/singleinstance.h"
#include "platform/qt/terminationsignals.h"
#include "platform/x11/quitrequest.h"
#include "recorder/mainform.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    TSingleInstance instance(QStringLiteral("TARNBY'S AUDIO RECORDER IS RUNNING"), QStringLiteral("ZEDEDIRAREROVIDOR"));
    if (!instance.isfirst()) {
        instance.wakefirst();
        return EXIT_SUCCESS;
    }

    std::vector<std::string> parameters;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        parameters.push_back(arguments[i].toStdString());

    TForm1 form(systemparts(std::move(parameters)));
    QObject::connect(&instance, &TSingleInstance::woken, &form, &TForm1::bringtofront);

    // The player's end request ends the loop at once; the window's destruction then writes the
    // settings and the encoders complete their files.
    TQuitRequestFilter quitrequest;
    QObject::connect(&quitrequest, &TQuitRequestFilter::quitrequested, &app, &QApplication::quit, Qt::QueuedConnection);
    TTerminationSignals terminationsignals;
    QObject::connect(&terminationsignals, &TTerminationSignals::terminationrequested, &form, &TForm1::sessionend,
                     Qt::QueuedConnection);

    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, &TForm1::querysessionend, Qt::DirectConnection);

    form.show();
    QApplication::exec();
    return EXIT_SUCCESS;
}
