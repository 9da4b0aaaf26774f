#include "player/ui/firstexposure.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

TFirstExposure::TFirstExposure(QWidget& window, std::function<void()> step, int latestms)
    : QObject(&window), Fwindow(window), Fstep(std::move(step))
{
    Flatest.setSingleShot(true);
    Flatest.setInterval(latestms);
    connect(&Flatest, &QTimer::timeout, this, &TFirstExposure::run);
}

void TFirstExposure::shown()
{
    if (Fdone || Fwatching)
        return;
    QWindow* native = Fwindow.windowHandle();
    if (!native) {
        run();
        return;
    }
    Fwatching = true;
    native->installEventFilter(this);
    Flatest.start();
}

bool TFirstExposure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !Fdone) {
        auto* native = qobject_cast<QWindow*>(watched);
        if (native && native->isExposed()) {
            native->removeEventFilter(this);
            // The exposure is handled (and the window drawn) before the queue comes round again.
            QTimer::singleShot(0, this, &TFirstExposure::run);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TFirstExposure::run()
{
    if (Fdone)
        return;
    Fdone = true;
    Flatest.stop();
    if (QWindow* native = Fwindow.windowHandle())
        native->removeEventFilter(this);
    Fstep();
}
