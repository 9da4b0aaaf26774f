#pragma once
#include <QColor>

class QWidget;

// The programs' background colour.
inline const QColor programBackground{192, 220, 192};

// Gives the window (and the controls that show its background) the programs' background colour.
void paintProgramBackground(QWidget& window);
