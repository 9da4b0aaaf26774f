/*
 * Exempts the parents first, since the second attribute may create the window at once.
 */
#include "platform/qt/nativesurface.h"

#include <QWidget>

void makeNative(QWidget& surface)
{
    surface.setAttribute(Qt::WA_DontCreateNativeAncestors);
    surface.setAttribute(Qt::WA_NativeWindow);
}
