/*
 * Makes a plain label clickable by running an action when the left mouse button is released on it.
 */
#include "recorder/clickablelabel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

class TClickFilter final : public QObject {
public:
    // The label is the filter's parent and deletes it, so whatever the action refers to must live
    // as long as the label.
    TClickFilter(QLabel& label, std::function<void()> action) : QObject(&label), Faction(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Faction();
            // Returning true keeps the handled release from the label itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Faction;
};

}  // namespace

void makeclickable(QLabel& label, std::function<void()> action)
{
    label.installEventFilter(new TClickFilter(label, std::move(action)));
}
