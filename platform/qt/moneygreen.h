#pragma once
#include <QColor>

class QWidget;

// The programs' background colour.
inline const QColor moneygreen{192, 220, 192};

// Gives the window (and the controls that show its background) the money green colour.
void paintmoneygreen(QWidget& window);
