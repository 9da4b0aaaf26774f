// Where the main window sits: restored to the frame position it was saved at, and kept, title bar
// included, on the screen it is on.
#include "player/ui/mainform.h"

#include "player/shell/coupling.h"
#include "common/windowplacement.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
// How long the frame is waited for: 40 times 50 ms.
constexpr int placementwaits = 40;
constexpr int placementwait = 50;

Bounds boundsof(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}
}

// Until the window manager has framed the window, its frame is unknown, and a move places the
// inner window where the frame belongs (the saved place drifted by the title bar at each start).
// So the wanted frame position is kept, and the inner window put inside it once the frame is known.
void PlayerWindow::placeFrame(const QPoint& frameposition)
{
    m_wantedFrame = frameposition;
    m_placementPending = true;
    move(frameposition);
}

void PlayerWindow::restorePlacement()
{
    if (!m_placementPending || !isVisible())
        return;
    const QScreen* on = screen();
    const QWindow* handle = windowHandle();
    if (!on || !handle || isMaximized() || isFullScreen()) {
        m_placementPending = false;
        return;
    }
    const QMargins frame = handle->frameMargins();
    // The frame comes a moment after the window shows; without a window manager it never does.
    if (frame.isNull() && ++m_placementTries <= placementwaits) {
        QTimer::singleShot(placementwait, this, &PlayerWindow::restorePlacement);
        return;
    }
    m_placementPending = false;
    const QRect wanted(m_wantedFrame, size().grownBy(frame));
    const Bounds kept = keepWithin(boundsof(wanted), boundsof(on->availableGeometry()));
    const QPoint inner(kept.left + frame.left(), kept.top + frame.top());
    if (geometry().topLeft() != inner)
        setGeometry(QRect(inner, size()));
}

void PlayerWindow::keepOnScreen(bool clipsize)
{
    if (!isVisible() || isMaximized() || isFullScreen() || isMinimized())
        return;
    const QScreen* on = screen();
    if (!on)
        return;
    const Bounds area = boundsof(on->availableGeometry());
    const QRect frame = frameGeometry();
    if (clipsize) {
        const Bounds clipped = clipWithin(boundsof(frame), area, minimumWidth() + frame.width() - width(),
                                          minimumHeight() + frame.height() - height());
        if (clipped.width != frame.width() || clipped.height != frame.height()) {
            resize(width() - (frame.width() - clipped.width), height() - (frame.height() - clipped.height));
            return;
        }
    }
    const Bounds kept = keepWithin(boundsof(frame), area);
    if (kept.left != frame.left() || kept.top != frame.top())
        move(kept.left, kept.top);
}

void PlayerWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (!m_placementPending)
        keepOnScreen(false);
    // The recorder stays docked under the window wherever it goes.
    if (m_session->coupled())
        coupling().dockRecorderWindow();
}

void PlayerWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_placementPending)
        keepOnScreen(true);
}
