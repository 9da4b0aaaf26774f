#include "platform/qt/sessionplatform.h"
#include "platform/qt/singleinstance.h"
#include "platform/qt/terminationsignals.h"
#include "platform/x11/quitrequest.h"
#include "recorder/recorderwindow.h"
#include "recorder/systemparts.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    // In a Wayland session: X11 through Xwayland where there is one.
    chooseSessionPlatform();
    QApplication app(argc, argv);

    TSingleInstance instance(QStringLiteral("TARNBY'S AUDIO RECORDER IS RUNNING"), QStringLiteral("ZEDEDIRAREROVIDOR"));
    if (!instance.isfirst()) {
        // The running recorder takes the minutes of a scheduled start; if it cannot, whoever
        // scheduled it learns why.
        const QString refusal = instance.wakefirst(QApplication::arguments().mid(1, 1));
        if (refusal.isEmpty())
            return EXIT_SUCCESS;
        std::cerr << refusal.toStdString() << std::endl;
        return EXIT_FAILURE;
    }

    std::vector<std::string> parameters;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        parameters.push_back(arguments[i].toStdString());

    RecorderWindow form(systemparts(std::move(parameters)));
    QObject::connect(&instance, &TSingleInstance::woken, &form, &RecorderWindow::bringtofront);
    instance.setrequesthandler([&form](const QStringList& handedarguments) {
        std::vector<std::string> handed;
        for (const QString& argument : handedarguments)
            handed.push_back(argument.toStdString());
        const auto refusal = form.takeparameters(handed);
        return refusal ? QString::fromStdString(*refusal) : QString();
    });

    // The player's end request ends the loop at once; the window's destruction then writes the
    // settings and the encoders complete their files.
    TQuitRequestFilter quitrequest;
    QObject::connect(&quitrequest, &TQuitRequestFilter::quitrequested, &app, &QApplication::quit, Qt::QueuedConnection);
    TTerminationSignals terminationsignals;
    QObject::connect(&terminationsignals, &TTerminationSignals::terminationrequested, &form,
                     &RecorderWindow::sessionend, Qt::QueuedConnection);

    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, &RecorderWindow::querysessionend,
                     Qt::DirectConnection);

    form.show();
    // A timed run that could not record ends with a failure.
    return QApplication::exec();
}
