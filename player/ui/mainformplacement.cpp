// Where the main window sits: restored to the frame position it was saved at, and kept, title bar
// included, on the screen it is on.
#include "player/ui/mainform.h"

#include "player/shell/windowplacement.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

namespace {
TBounds boundsof(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}
}

// Until the window is shown, the window manager's frame is unknown, and a move would place the
// inner window where the frame belongs (the saved place drifts by the title bar at each start).
// So the wanted frame position is kept and reached once the frame is known.
void TForm1::placeframe(const QPoint& frameposition)
{
    Fwantedframe = frameposition;
    Fplacementpending = true;
    move(frameposition);
}

void TForm1::restoreplacement()
{
    if (!Fplacementpending || !isVisible())
        return;
    const QScreen* on = screen();
    // A window manager that will not put the frame there is not argued with for ever.
    if (!on || isMaximized() || isFullScreen() || ++Fplacementtries > 3) {
        Fplacementpending = false;
        return;
    }
    const QRect frame(Fwantedframe, frameGeometry().size());
    const TBounds kept = keepwithin(boundsof(frame), boundsof(on->availableGeometry()));
    Fwantedframe = {kept.left, kept.top};
    if (frameGeometry().topLeft() == Fwantedframe)
        Fplacementpending = false;
    else
        move(Fwantedframe);  // with the frame known, move places the frame
}

void TForm1::keeponscreen(bool clipsize)
{
    if (!isVisible() || isMaximized() || isFullScreen() || isMinimized())
        return;
    const QScreen* on = screen();
    if (!on)
        return;
    const TBounds area = boundsof(on->availableGeometry());
    const QRect frame = frameGeometry();
    if (clipsize) {
        const TBounds clipped = clipwithin(boundsof(frame), area, minimumWidth() + frame.width() - width(),
                                           minimumHeight() + frame.height() - height());
        if (clipped.width != frame.width() || clipped.height != frame.height()) {
            resize(width() - (frame.width() - clipped.width), height() - (frame.height() - clipped.height));
            return;
        }
    }
    const TBounds kept = keepwithin(boundsof(frame), area);
    if (kept.left != frame.left() || kept.top != frame.top())
        move(kept.left, kept.top);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (Fplacementpending)
        restoreplacement();
    else
        keeponscreen(false);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!Fplacementpending)
        keeponscreen(true);
}
