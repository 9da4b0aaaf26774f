#include "platform/qt/nativesurface.h"

#include <QWidget>

void makenative(QWidget& surface)
{
    surface.setAttribute(Qt::WA_DontCreateNativeAncestors);
    surface.setAttribute(Qt::WA_NativeWindow);
}
