/*
 * Cancels the modal windows already open, then watches the whole application through an event
 * filter and cancels each QDialog as it is shown.
 */
#include "platform/qt/dialogrefusal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {
void cancel(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}
}  // namespace

DialogRefusal::~DialogRefusal()
{
    if (m_refusing)
        qApp->removeEventFilter(this);
}

void DialogRefusal::refuseAll()
{
    if (!m_refusing) {
        m_refusing = true;
        qApp->installEventFilter(this);
    }
    // Cancelling one may uncover the one under it.
    for (QWidget* modal = QApplication::activeModalWidget(); modal; modal = QApplication::activeModalWidget()) {
        // Cancelling may delete the window, so it is compared through a guarded pointer; without
        // this check a window that stays would keep the loop turning forever.
        const QPointer<QWidget> before(modal);
        cancel(modal);
        if (before && QApplication::activeModalWidget() == before)
            break;  // it would not go
    }
}

bool DialogRefusal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // The dialog is the timer's context, so one deleted before the timer fires is left alone.
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            // Once its own event loop runs.
            QTimer::singleShot(0, dialog, [dialog] { cancel(dialog); });
        }
    }
    return QObject::eventFilter(watched, event);
}
