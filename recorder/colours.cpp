#include "recorder/colours.h"

#include "platform/qt/programbackground.h"

#include <QWidget>

void applyrecordercolours(QWidget& window)
{
    paintProgramBackground(window);
    window.setStyleSheet(
        // The pale label colour was made for a dark skin: on the light green, texts are dark, and
        // the pale one stays on the olive message lines.
        QStringLiteral("QLabel { color: rgb(0, 0, 0); }"
                       "QLabel#folderLabel, QLabel#makerLink { color: rgb(0, 0, 160); }"
                       "QLabel#errorLabel, QLabel#overrunsLabel { background-color: rgb(128, 128, 0);"
                       " color: rgb(216, 247, 255); }"));
}
