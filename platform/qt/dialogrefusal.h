#pragma once
#include <QObject>

// Once the program is being ended from outside, no dialog may wait for an answer: refuseAll
// cancels the dialogs that are open and every dialog shown after it, as soon as it shows.
class DialogRefusal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DialogRefusal() override;

    void refuseAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_refusing = false;
};
