#include "platform/x11/windowlink/windowlink.h"

#include "tests/support/citests.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Waits for the window manager to carry out a request; it gives no other signal.
bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Another program's windows: a connection of their own, as the recorder would have.
class TOtherProgram {
public:
    TOtherProgram() : Fconnection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        Froot = xcb_setup_roots_iterator(xcb_get_setup(Fconnection.get())).data->root;
    }

    xcb_window_t open(const std::string& title, int width, int height)
    {
        xcb_connection_t* connection = Fconnection.get();
        const xcb_window_t window = xcb_generate_id(connection);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, Froot, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                          nullptr);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(title.size()), title.data());
        xcb_map_window(connection, window);
        xcb_flush(connection);
        return window;
    }

    void close(xcb_window_t window)
    {
        xcb_destroy_window(Fconnection.get(), window);
        xcb_flush(Fconnection.get());
    }

    void activate(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;
        xcb_send_event(Fconnection.get(), 0, Froot,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(Fconnection.get());
    }

    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(Fconnection.get(),
                                  xcb_intern_atom(Fconnection.get(), 0, static_cast<std::uint16_t>(std::strlen(name)),
                                                  name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> Fconnection;
    xcb_window_t Froot = 0;
};

// Titles of this test's own: other tests may show the programs' real windows on the same display.
const std::string recorder = "Tarnby's Audio Recorder (window link test " + std::to_string(getpid()) + ")";
const std::string player = "Tarnby's Duririva RO raz Evere Player (window link test " + std::to_string(getpid()) + ")";

// Two real windows under the test display's window manager, which may still be starting.
class WindowLink : public testing::Test {
protected:
    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(std::getenv("DISPLAY") && link.connected(),
                               "an X11 display (scripts/with-test-services.sh)");
        TARN_REQUIRE_COMPONENT(eventually([&] { return link.stackingOrder().has_value(); }),
                               "a window manager on the display (openbox)");
        first = other.open(player, 400, 300);
        second = other.open(recorder, 300, 200);
        ASSERT_TRUE(eventually([&] { return link.findWindow(recorder) && link.findWindow(player); }));
        // Framed: the outer bounds include the title bar from now on.
        ASSERT_TRUE(eventually([&] {
            const auto a = link.outerBounds(first);
            const auto b = link.outerBounds(second);
            return a && b && a->height > 300 && b->height > 200;
        }));
    }

    // The next test must not meet these windows on their way out.
    void TearDown() override
    {
        other.close(first);
        other.close(second);
        EXPECT_TRUE(eventually([&] { return !link.findWindow(recorder) && !link.findWindow(player); }));
    }

    X11WindowLink link;
    TOtherProgram other;
    xcb_window_t first = 0;
    xcb_window_t second = 0;
};

TEST_F(WindowLink, FindsAWindowByItsWholeTitle)
{
    // Once in some hundreds of runs beside other tests' windows coming and going, a window that
    // openbox had framed was missing from its client list just after: each is looked for until
    // found (the window manager gives no signal when its list is settled).
    EXPECT_TRUE(eventually([&] { return link.findWindow(recorder) == second; }));
    EXPECT_TRUE(eventually([&] { return link.findWindow(player) == first; }));
    EXPECT_FALSE(link.findWindow("Tarnby's Audio"));
    EXPECT_FALSE(link.findWindow(""));
}

TEST_F(WindowLink, MovesTheOuterCornerAndKeepsTheSize)
{
    const std::optional<Bounds> before = link.outerBounds(second);
    ASSERT_TRUE(before);
    for (const auto& [left, top] : {std::pair{300, 400}, std::pair{20, 700}}) {
        link.move(second, left, top);
        ASSERT_TRUE(eventually([&] {
            const auto now = link.outerBounds(second);
            return now && now->left == left && now->top == top;
        })) << left
            << "," << top;
        EXPECT_EQ(link.outerBounds(second)->width, before->width);
        EXPECT_EQ(link.outerBounds(second)->height, before->height);
    }
}

TEST_F(WindowLink, RaisesToTheTopOfTheOrder)
{
    for (const xcb_window_t window : {first, second, first}) {
        link.raise(window);
        EXPECT_TRUE(eventually([&] {
            const auto order = link.stackingOrder();
            return order && !order->empty() && order->back() == window;
        })) << window;
    }
}

TEST_F(WindowLink, MinimisesAndRestores)
{
    link.minimise(second);
    ASSERT_TRUE(eventually([&] { return link.isMinimised(second); }));
    EXPECT_FALSE(link.isMinimised(first));
    link.restore(second);
    EXPECT_TRUE(eventually([&] { return !link.isMinimised(second); }));
}

TEST_F(WindowLink, TellsWhichWindowHasTheKeyboard)
{
    // The window manager may still be giving the newest window the keyboard: each activation is
    // waited for until it alone holds.
    for (const auto& [active, inactive] : {std::pair{first, second}, std::pair{second, first}}) {
        other.activate(active);
        EXPECT_TRUE(eventually([&] { return link.isForeground(active) && !link.isForeground(inactive); }));
    }
}

TEST_F(WindowLink, AWindowThatHasGoneIsNoFailure)
{
    other.close(second);
    link.move(second, 10, 10);
    link.raise(second);
    link.minimise(second);
    link.restore(second);
    // The window manager forgets the window a moment after it has gone.
    EXPECT_TRUE(eventually([&] { return !link.findWindow(recorder) && !link.isForeground(second); }));
    EXPECT_EQ(link.findWindow(player), first);
}

TEST(WindowLinkWithoutDisplay, FindsNothingAndDoesNothing)
{
    X11WindowLink link(":4711");
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(link.findWindow(recorder));
    link.move(1, 0, 0);
    link.raise(1);
    link.minimise(1);
    link.restore(1);
    EXPECT_FALSE(link.isForeground(1));
    EXPECT_FALSE(link.outerBounds(1));
}

}  // namespace
