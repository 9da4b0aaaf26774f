/*
 * Queues work on the receiver's event loop, so post returns before the work runs.
 */
#include "platform/qt/qtmainthreadqueue.h"

#include <QMetaObject>

QtMainThreadQueue::QtMainThreadQueue() : m_receiver(std::make_unique<QObject>()) {}

void QtMainThreadQueue::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_receiver.get(), std::move(work), Qt::QueuedConnection);
}
