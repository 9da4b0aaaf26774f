#include "recorder/moneygreen.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class TClickFilter final : public QObject {
public:
    TClickFilter(QLabel& label, std::function<void()> action) : QObject(&label), Faction(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Faction();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Faction;
};

}  // namespace

void applymoneygreen(QWidget& window)
{
    window.setAutoFillBackground(true);
    window.setStyleSheet(
        // The pale label colour was made for a dark skin: on the light green, texts are dark, and
        // the pale one stays on the olive message lines.
        QStringLiteral("QWidget#%1 { background-color: rgb(192, 220, 192); }"
                       "QLabel { color: rgb(0, 0, 0); }"
                       "QLabel#folderlabel, QLabel#Label2 { color: rgb(0, 0, 160); }"
                       "QLabel#errmsglabel, QLabel#overrunslabel { background-color: rgb(128, 128, 0);"
                       " color: rgb(216, 247, 255); }")
            .arg(window.objectName()));
}

void makeclickable(QLabel& label, std::function<void()> action)
{
    label.installEventFilter(new TClickFilter(label, std::move(action)));
}
