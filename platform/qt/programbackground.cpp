/*
 * Changes just the palette's Window role, keeping its other colours, and turns on background
 * filling.
 */
#include "platform/qt/programbackground.h"

#include <QWidget>

void paintProgramBackground(QWidget& window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, programBackground);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
