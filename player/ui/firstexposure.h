#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Runs a step once a window is on the screen: after its first exposure has been handled (Qt
// draws a window as it is exposed, so the first paint is done by then), or when the window has
// been shown for a while without being exposed (started minimised, on another desktop).
class FirstExposure : public QObject {
public:
    FirstExposure(QWidget& window, std::function<void()> step, int latestms);

    // The window has just been shown: its native window exists from now on.
    void shown();
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget& m_window;
    std::function<void()> m_step;
    QTimer m_latest;
    bool m_watching = false;
    bool m_done = false;
};
