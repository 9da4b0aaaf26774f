// The yardstick for the player's start-up: an empty Qt Widgets window that announces its first
// showing the way the player does under TARNTVRADIO_SHOWNPROBE (see player/main.cpp).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class TMinimalWindow final : public QWidget {
protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (Fshown)
            return;
        Fshown = true;
        QTimer::singleShot(0, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
        });
    }

private:
    bool Fshown = false;
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMinimalWindow window;
    window.resize(686, 510);
    window.show();
    return QApplication::exec();
}
