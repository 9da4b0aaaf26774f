/*
 * Turns the X11 client message that asks for the end into a Qt signal. The constructor gets the
 * message type's atom from the server and installs the filter, and Qt then shows it the native
 * events. Fatom stays 0 without X11, and the filter then lets everything pass.
 */
#include "platform/x11/quitrequest.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

TQuitRequestFilter::TQuitRequestFilter(QObject* parent) : QObject(parent)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(quitrequestatom)), quitrequestatom);
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
        Fatom = reply->atom;
        std::free(reply);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TQuitRequestFilter::~TQuitRequestFilter()
{
    // The application object may be gone before the filter is.
    if (Fatom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TQuitRequestFilter::nativeEventFilter(const QByteArray& eventtype, void* message, qintptr*)
{
    if (!Fatom || eventtype != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before
    // comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != Fatom)
        return false;
    emit quitrequested();
    // True ends the event's handling here; Qt does not process it further.
    return true;
}
