/*
 * Recolours the Window role of the widget's palette and fills its background automatically.
 */
#include "platform/qt/moneygreen.h"

#include <QWidget>

void paintmoneygreen(QWidget& window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, moneygreen);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
