/*
 * Waits for the window's first expose event or a time limit, whichever comes first; both paths end
 * in run(), where m_done lets the step through once.
 */
#include "player/ui/firstexposure.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FirstExposure::FirstExposure(QWidget& window, std::function<void()> step, int latestms)
    : QObject(&window), m_window(window), m_step(std::move(step))
{
    m_latest.setSingleShot(true);
    m_latest.setInterval(latestms);
    connect(&m_latest, &QTimer::timeout, this, &FirstExposure::run);
}

void FirstExposure::shown()
{
    if (m_done || m_watching)
        return;
    QWindow* native = m_window.windowHandle();
    // Without a native window there are no expose events to watch for, so the step runs at once.
    if (!native) {
        run();
        return;
    }
    m_watching = true;
    native->installEventFilter(this);
    m_latest.start();
}

bool FirstExposure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !m_done) {
        auto* native = qobject_cast<QWindow*>(watched);
        if (native && native->isExposed()) {
            native->removeEventFilter(this);
            // The exposure is handled (and the window drawn) before the queue comes round again.
            QTimer::singleShot(0, this, &FirstExposure::run);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FirstExposure::run()
{
    if (m_done)
        return;
    // Set before the step is called, so a step that leads back into shown() cannot start it again.
    m_done = true;
    m_latest.stop();
    if (QWindow* native = m_window.windowHandle())
        native->removeEventFilter(this);
    m_step();
}
