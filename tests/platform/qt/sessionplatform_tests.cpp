/*
 * Runs chooseSessionPlatform over a table of sessions and checks what it leaves in
 * QT_QPA_PLATFORM. A preset platform stays; a Wayland session gets xcb when DISPLAY is set and
 * wayland when it is not; the other sessions leave the variable unset. SessionEnvironment keeps
 * the process's real variables for the length of the test and sets all four anew for each row.
 */
#include "platform/qt/sessionplatform.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace {
// The session's variables as one case sets them; the test run's own values come back after.
class SessionEnvironment {
public:
    // An unset variable is saved as nullopt and not as an empty value, because the destructor must
    // unset it again.
    SessionEnvironment()
    {
        for (const char* name : names)
            m_saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    ~SessionEnvironment()
    {
        for (std::size_t i = 0; i < std::size(names); ++i)
            m_saved[i] ? qputenv(names[i], *m_saved[i]) : qunsetenv(names[i]);
    }
    SessionEnvironment(const SessionEnvironment&) = delete;
    SessionEnvironment& operator=(const SessionEnvironment&) = delete;

    // nullptr unsets a variable, while "" sets it to an empty value, a case of its own in the
    // table.
    void set(const char* platform, const char* wayland, const char* sessionType, const char* display)
    {
        const char* values[] = {platform, wayland, sessionType, display};
        for (std::size_t i = 0; i < std::size(names); ++i)
            values[i] ? qputenv(names[i], values[i]) : qunsetenv(names[i]);
    }

    // set() pairs its parameters with these names by index, so the two orders must agree.
    static constexpr const char* names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};

private:
    std::vector<std::optional<QByteArray>> m_saved;
};
}  // namespace

TEST(SessionPlatformChoice, TheEnvironmentDecidesQtsPlatform)
{
    const struct {
        const char* platform;
        const char* wayland;
        const char* sessionType;
        const char* display;
        const char* chosen;  // QT_QPA_PLATFORM after the choice; nullptr: unset
    } cases[] = {
        {nullptr, "wayland-0", nullptr, ":1", "xcb"},
        {nullptr, nullptr, "wayland", ":1", "xcb"},
        {nullptr, "wayland-0", "wayland", nullptr, "wayland"},
        {nullptr, nullptr, "x11", ":1", nullptr},
        {nullptr, "", "tty", ":1", nullptr},
        {"wayland", "wayland-0", nullptr, ":1", "wayland"},
        {"offscreen", "wayland-0", "wayland", ":1", "offscreen"},
    };
    SessionEnvironment environment;
    for (const auto& c : cases) {
        // The choice is written to the same variable that holds a preset, so without this the
        // first row's xcb would pass for a preset platform in the second.
        environment.set(c.platform, c.wayland, c.sessionType, c.display);
        chooseSessionPlatform();
        if (c.chosen)
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen)) << c.wayland << " " << c.sessionType;
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) << c.sessionType;
    }
}
