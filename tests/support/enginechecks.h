#pragma once
// Checks both embedded engines share: the volume range, their own visibility, and drawing into
// the surface's window.
#include "player/playback/playbackengine.h"
#include "tests/support/citests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A shown panel of 320 x 240 that the surface fills, as the window's video panel holds an engine.
inline void showpanelwithsurface(QWidget& panel, QWidget& surface)
{
    panel.resize(320, 240);
    auto* layout = new QVBoxLayout(&panel);  // owned by the panel
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&surface);
    panel.show();
}

// Volume 0 to 100 on the port's scale; values outside are held to its ends.
template <class TEngine>
void expectvolumerange(TEngine& engine)
{
    struct TCase {
        int set, expected;
    };
    for (const TCase& c :
         {TCase{40, 40}, TCase{95, 95}, TCase{0, 0}, TCase{100, 100}, TCase{101, 100}, TCase{130, 100}, TCase{-1, 0}}) {
        engine.setVolume(c.set);
        EXPECT_EQ(engine.volume(), c.expected) << "set " << c.set;
    }
}

// Shown from the start; hiding the engine leaves the panel as it is.
template <class TEngine>
void expectownvisibility(TEngine& engine, const QWidget& panel)
{
    EXPECT_TRUE(engine.isVisible());
    engine.setVisible(false);
    EXPECT_FALSE(engine.isVisible());
    EXPECT_TRUE(panel.isVisible());
    engine.setVisible(true);
    EXPECT_TRUE(engine.isVisible());
}

// Drawing into a window needs the X11 display, while the tests run offscreen: such a test is
// written as a disabled one and run here in a child process of the same test program on X11.
inline void runonx11(const char* disabledtest)
{
    TARN_REQUIRE_COMPONENT(std::getenv("DISPLAY") != nullptr, "an X11 display");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + disabledtest});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

inline bool onx11()
{
    return QGuiApplication::platformName() == "xcb";
}

// How many colours the widget's window shows on the screen (a black window shows one).
inline int coloursshown(const QWidget& widget)
{
    const QImage image = widget.screen()->grabWindow(widget.winId()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// How playback of an address ends by itself, for the table both engines are tested with.
struct TEngineEndCase {
    const char* what;
    // A path on the test media's server, or a whole address.
    std::string address;
    // The end reports a failure (with a reason), and this HTTP status.
    bool fails;
    int httpstatus;
    // A file played to its end.
    bool complete;
};

inline const std::vector<TEngineEndCase>& engineendcases()
{
    static const std::vector<TEngineEndCase> cases{
        {"a file plays to its end", "short.mp3", false, 0, true},
        {"a live stream cut off is not complete", "paced/tone.mp3?drop=40000", false, 0, false},
        {"the server answers 404", "status/404", true, 404, false},
        {"the server refuses the connection", "http://127.0.0.1:1/live.mp3", true, 0, false},
        {"no sound in the answer", "junk.mp3", true, 0, false},
    };
    return cases;
}

// The end as the test reads it, for the failure messages.
inline std::string describe(bool fails, int httpstatus, bool complete)
{
    return std::string(fails ? "failed" : "ended") + " status " + std::to_string(httpstatus) +
        (complete ? " complete" : " incomplete");
}

// Waits for the engine's report of how playback of the case's address ended, and checks that it
// is the only one and says what the case expects, its reason on one line.
inline void expectonereportedend(const std::vector<EngineEnd>& ends, const TEngineEndCase& c, int timeoutms)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, timeoutms)) << c.what;
    QTest::qWait(300);  // a second report would come now
    ASSERT_EQ(ends.size(), 1u) << c.what;
    const EngineEnd& end = ends.front();
    EXPECT_EQ(describe(!end.error.empty(), end.httpStatus, end.complete), describe(c.fails, c.httpstatus, c.complete))
        << c.what << ": " << end.error;
    EXPECT_EQ(end.error.find_first_of("\r\n"), std::string::npos) << end.error;
}
