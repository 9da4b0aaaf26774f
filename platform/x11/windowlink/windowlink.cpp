/*
 * Finds other programs' windows by title, reads their state and moves, raises, minimises or
 * restores them over an xcb connection of its own. The operations begin with connect, which opens
 * the connection and fetches the atoms on first use. Under a window manager that follows EWMH,
 * they read its properties and send it client messages through the root window; without one, most
 * fall back to plain X11 requests. Operations that change a window end with finish, which sends
 * what xcb has buffered.
 */
#include "platform/x11/windowlink/windowlink.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

template <typename Reply>
using OwnedReply = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb allocates replies with malloc, so std::free releases them. A null reply may be wrapped too:
// unique_ptr does not call its deleter for it.
template <typename Reply>
OwnedReply<Reply> owned(Reply* reply)
{
    return OwnedReply<Reply>(reply, &std::free);
}

// The atoms for the names, all asked for at once: one round trip to the server instead of one each.
void internAtoms(xcb_connection_t* connection, std::initializer_list<std::pair<const char*, xcb_atom_t*>> atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(atoms.size());
    for (const auto& [name, atom] : atoms)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    // The replies are collected in the order of the requests, so the cookies advance in step with
    // the names. A name whose reply fails gets XCB_ATOM_NONE.
    auto cookie = cookies.begin();
    for (const auto& [name, atom] : atoms) {
        const auto reply = owned(xcb_intern_atom_reply(connection, *cookie++, nullptr));
        *atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
}

// A property's value, or nothing when the window or the property is not there.
OwnedReply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                              xcb_atom_t type, std::uint32_t longs = 1024)
{
    // The length is counted in units of 32 bits: the default of 1024 reads at most 4096 bytes, and
    // a longer value comes back cut.
    auto reply = owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
    // A property of another type than the one asked for still gives a reply, with its real type
    // and no value bytes.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return owned<xcb_get_property_reply_t>(nullptr);
    return reply;
}

// A missing window, a missing property and a format other than 32 bits all give an empty list, so
// callers need only one test.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type)
{
    const auto reply = property(connection, window, name, type);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 8 bytes make two values. They are copied out because the reply is
    // freed on return.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The same ICCCM number asks for minimising in WM_CHANGE_STATE and reports it in WM_STATE.
constexpr std::uint32_t iconicState = 3;
constexpr std::uint32_t fromPager = 2;  // EWMH source indication: a direct user action
constexpr std::uint32_t northWestGravity = 1;

}  // namespace

// Filled in by connect; the atoms are XCB_ATOM_NONE until then.
struct X11WindowLink::Atoms {
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t clientListStacking = XCB_ATOM_NONE;
    xcb_atom_t supportingCheck = XCB_ATOM_NONE;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t moveResize = XCB_ATOM_NONE;
    xcb_atom_t restack = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t changeState = XCB_ATOM_NONE;
};

X11WindowLink::X11WindowLink() : X11WindowLink(std::string()) {}

// Nothing is opened here: an empty name means the display in DISPLAY, looked up at the first use.
X11WindowLink::X11WindowLink(const std::string& display)
    : m_display(display), m_connection(nullptr, &xcb_disconnect), m_atoms(std::make_unique<Atoms>())
{}

// Tries only once. A failure is remembered, so later calls return false at once instead of waiting
// for a server again.
bool X11WindowLink::connect()
{
    if (m_attempted)
        return m_connection != nullptr;
    m_attempted = true;
    // No display at all: stay unconnected (xcb_connect would hand back an object in error).
    if (m_display.empty() && !std::getenv("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(m_display.empty() ? nullptr : m_display.c_str(), nullptr);
    // A failed connection is still an object to release. It never gets into m_connection, so a
    // non-null m_connection means that connecting succeeded.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    m_connection.reset(connection);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Atoms& atoms = *m_atoms;
    internAtoms(connection,
                {{"UTF8_STRING", &atoms.utf8},
                 {"_NET_WM_NAME", &atoms.netWmName},
                 {"_NET_CLIENT_LIST", &atoms.clientList},
                 {"_NET_CLIENT_LIST_STACKING", &atoms.clientListStacking},
                 {"_NET_SUPPORTING_WM_CHECK", &atoms.supportingCheck},
                 {"_NET_ACTIVE_WINDOW", &atoms.activeWindow},
                 {"_NET_MOVERESIZE_WINDOW", &atoms.moveResize},
                 {"_NET_RESTACK_WINDOW", &atoms.restack},
                 {"_NET_FRAME_EXTENTS", &atoms.frameExtents},
                 {"WM_STATE", &atoms.wmState},
                 {"WM_CHANGE_STATE", &atoms.changeState}});
    return true;
}

// Defined here because destroying m_atoms needs the complete Atoms type, which only this file has.
X11WindowLink::~X11WindowLink() = default;

bool X11WindowLink::connected()
{
    return connect();
}

// Needs an open connection, so callers run connect first. The server is asked anew each time, so a
// window manager that starts or ends in between is noticed.
bool X11WindowLink::hasWindowManager()
{
    // A window manager that follows EWMH names a check window on the root; a stale name left by
    // one that has ended points to a window that is gone.
    const std::vector<std::uint32_t> check =
        cardinals(m_connection.get(), m_root, m_atoms->supportingCheck, XCB_ATOM_WINDOW);
    if (check.empty())
        return false;
    return !cardinals(m_connection.get(), check.front(), m_atoms->supportingCheck, XCB_ATOM_WINDOW).empty();
}

// The title must match whole, byte for byte, and the first match wins.
std::optional<WindowId> X11WindowLink::findWindow(std::string_view title)
{
    if (!connect())
        return std::nullopt;
    xcb_connection_t* connection = m_connection.get();
    // The UTF-8 name of EWMH is preferred; the older WM_NAME is read only when that one is absent.
    const auto titled = [&](xcb_window_t window) {
        auto name = property(connection, window, m_atoms->netWmName, m_atoms->utf8);
        if (!name)
            name = property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (!name)
            return false;
        // Property values have no terminating zero, so the length comes from the reply. The view
        // points into the reply, which outlives the comparison.
        const std::string_view value(static_cast<const char*>(xcb_get_property_value(name.get())),
                                     static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
        return value == title;
    };

    // Many window managers put programs' windows inside frames of their own, so the root's
    // children would be the frames; the client list names the windows themselves.
    if (hasWindowManager()) {
        for (const std::uint32_t window : cardinals(connection, m_root, m_atoms->clientList, XCB_ATOM_WINDOW))
            if (titled(window))
                return window;
        return std::nullopt;
    }
    // Without a window manager the programs' windows are the root's mapped children.
    const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, m_root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The server lists children from bottom to top, so going backwards finds the topmost match.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        const auto attributes = owned(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        // A window can vanish after the tree was read; its reply is then null and it is passed
        // over. Windows that are not shown are left out as well.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && titled(children[i]))
            return children[i];
    }
    return std::nullopt;
}

// The message names the window it is about but is sent to the root, with the event masks a window
// manager listens for there.
void X11WindowLink::sendToRoot(WindowId window, std::uint32_t type, std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(m_connection.get(), 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// Without the flush a request could sit in xcb's buffer until a later query. Emptying the queue
// keeps unread events and errors from piling up.
void X11WindowLink::finish()
{
    xcb_flush(m_connection.get());
    // Errors about a window that has gone meanwhile are of no interest.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get()))
        std::free(event);
}

void X11WindowLink::move(WindowId window, int left, int top)
{
    if (!connect())
        return;
    // The first value packs gravity 1, bits 8 and 9 for x and y being given, and source 2 from bit
    // 12: 1 + 256 + 512 + 8192 = 8961. The bits for width and height stay clear, so the zeros sent
    // for them do not change the size.
    if (hasWindowManager()) {
        // North-west gravity: the frame's top-left corner goes to the given place.
        sendToRoot(window, m_atoms->moveResize,
                   {northWestGravity | (1u << 8) | (1u << 9) | (fromPager << 12), static_cast<std::uint32_t>(left),
                    static_cast<std::uint32_t>(top), 0, 0});
    } else {
        // The values must follow the order of the mask's bits, x before y. Negative places survive
        // the cast: -10 is sent as 4294967286, which the server reads as -10 again.
        const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top)};
        xcb_configure_window(m_connection.get(), window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    }
    finish();
}

void X11WindowLink::raise(WindowId window)
{
    if (!connect())
        return;
    if (hasWindowManager()) {
        // With no sibling named, "above" means the top of the whole stack. Only the stacking is
        // asked for, not the keyboard focus.
        sendToRoot(window, m_atoms->restack, {fromPager, XCB_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    finish();
}

void X11WindowLink::minimise(WindowId window)
{
    if (!connect())
        return;
    // Only a window manager can minimise; without one the request is simply not answered.
    sendToRoot(window, m_atoms->changeState, {iconicState, 0, 0, 0, 0});
    finish();
}

// With no window manager to take over the request, the server maps the window itself. A window
// already mapped is left as it is.
void X11WindowLink::restore(WindowId window)
{
    if (!connect())
        return;
    // Mapping a minimised window asks the window manager to show it again.
    xcb_map_window(m_connection.get(), window);
    finish();
}

// The window manager's active window decides; without a window manager, the window that has the
// input focus does.
bool X11WindowLink::isForeground(WindowId window)
{
    if (!connect())
        return false;
    if (hasWindowManager()) {
        const auto active = cardinals(m_connection.get(), m_root, m_atoms->activeWindow, XCB_ATOM_WINDOW);
        return !active.empty() && active.front() == window;
    }
    const auto focus =
        owned(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
    return focus && focus->focus == window;
}

std::optional<Bounds> X11WindowLink::outerBounds(WindowId window)
{
    if (!connect())
        return std::nullopt;
    xcb_connection_t* connection = m_connection.get();
    const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // The geometry's own position is relative to the parent, which may be a frame, so the top-left
    // corner is translated to root coordinates instead.
    const auto origin =
        owned(xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, m_root, 0, 0),
                                              nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    std::vector<std::uint32_t> frame = cardinals(connection, window, m_atoms->frameExtents, XCB_ATOM_CARDINAL);
    // Without the property all four extents are 0 and the bounds are those of the window itself.
    // With extents 5, 5, 30, 5, a window of 800 by 600 at (105, 130) gives 810 by 635 at (100,
    // 100).
    frame.resize(4, 0);  // left, right, top, bottom
    const auto extent = [&](std::size_t i) { return static_cast<int>(frame[i]); };
    return Bounds{origin->dst_x - extent(0), origin->dst_y - extent(2), geometry->width + extent(0) + extent(1),
                  geometry->height + extent(2) + extent(3)};
}

bool X11WindowLink::isMinimised(WindowId window)
{
    if (!connect())
        return false;
    // WM_STATE serves as both the property's name and its type, and its first value is the state.
    // A window without it counts as not minimised.
    const auto state = cardinals(m_connection.get(), window, m_atoms->wmState, m_atoms->wmState);
    return !state.empty() && state.front() == iconicState;
}

// The list runs from the bottom window to the top one. No value means that there is no connection
// or no window manager; an empty list means that the property gave nothing.
std::optional<std::vector<WindowId>> X11WindowLink::stackingOrder()
{
    if (!connect() || !hasWindowManager())
        return std::nullopt;
    return cardinals(m_connection.get(), m_root, m_atoms->clientListStacking, XCB_ATOM_WINDOW);
}
