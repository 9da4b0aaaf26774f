#pragma once
#include "recorder/logic/mainthreadqueue.h"

#include <QObject>

#include <memory>

// Posts to the event loop of the thread that made the queue.
class QtMainThreadQueue final : public IMainThreadQueue {
public:
    QtMainThreadQueue();
    void post(std::function<void()> work) override;

private:
    // Work is posted to this object; its deletion drops what still waits.
    std::unique_ptr<QObject> m_receiver;
};
