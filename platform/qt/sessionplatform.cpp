/*
 * Gathers what the environment says about the session and sets QT_QPA_PLATFORM only when the
 * decision yields a value. A variable that is set but empty counts as unset.
 */
#include "platform/qt/sessionplatform.h"

#include "common/sessionplatform.h"

#include <QByteArray>
#include <QtGlobal>

void chooseSessionPlatform()
{
    SessionDisplays session;
    session.platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    session.waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (const auto platform = sessionPlatform(session))
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
}
